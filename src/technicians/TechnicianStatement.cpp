/*
 * Turns values typed in the technicians window into SQL literals and builds INSERT or UPDATE
 * statements from them. AgregarCampoSegunTipo looks up the saved column's type and size in an open
 * recordset, shapes the value for that type and hands it to AgregarCampo, which appends the column
 * and its literal to the shared field list. ArmarSentencia then joins a field list into one
 * statement and appends it to a script.
 */
#include "technicians/TechnicianStatement.h"

#include "data/DataContext.h"
#include "data/SqlLiterals.h"
#include "platform/ado/Recordset.h"
#include "platform/support/CodeFormat.h"
#include "platform/support/ValueConversions.h"
#include "technicians/TextoABooleano.h"

#include <QDateTime>

namespace vta::technicians {

namespace {

// A text column this wide or narrower holds codes, kept in their fixed-width form.
constexpr qint64 kWidestCodeColumn = 29;

Variant columnType(const ado::Recordset &rs, const QString &column, qint64 *definedSize) {
    // The declared size comes back through the out parameter, the type as a Variant for the ADO
    // type tests.
    const ado::Field field = rs.Fields()[column];
    *definedSize = field.DefinedSize();
    return Variant(field.Type());
}

} // namespace

QString columnaGuardada(const QString &columna, const QString &programa) {
    // Example: "[RutaImagen]" for program V_TA_Tecnicos becomes "Fotografia"; any other name only
    // loses its brackets.
    QString name = columna;
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    if (name.compare(QLatin1String("RutaImagen"), Qt::CaseInsensitive) == 0 &&
        programa.compare(QLatin1String("V_TA_Tecnicos"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Fotografia");
    return name;
}

void AgregarCampo(const QString &campo, const QString &valor, const QString &marcador, bool reiniciar) {
    data::ListaCampos &campos = data::gCampos();
    // reiniciar starts a new list, dropping pairs left from an earlier statement.
    if (reiniciar)
        campos.clear();
    QString value = valor;
    value.remove(QLatin1Char('\''));
    // No engine takes a NUL inside a statement, and the operator cannot see one in a box
    // (a paste brings it): it goes the way of the apostrophe instead of failing the save
    // with the engine's words.
    value.remove(QChar(0));
    // Compared after the apostrophes are gone, so "'null'" also becomes the Null keyword rather
    // than a quoted text.
    const QString literal = value.toUpper() == QLatin1String("NULL")
                                ? QStringLiteral("Null")
                                : data::SQLValue(Variant(value), marcador).toString();
    campos.append({campo, literal});
}

void AgregarCampoSegunTipo(const ado::Recordset &rs, const QString &campo, const QString &valor,
                           bool reiniciar) {
    const QString column = columnaGuardada(campo, data::dataContext().executableName);
    qint64 size = 0;
    const Variant type = columnType(rs, column, &size);
    const QString trimmed = valor.trimmed();
    QString value = valor;
    QString marker = kMarcaTexto;
    // Text columns: blank becomes Null, a column wider than 29 gets the trimmed text, and a
    // narrower code column gets it in fixedWidthCode's form for the column's size.
    if (data::ADOText(type)) {
        if (trimmed.isEmpty())
            value = QStringLiteral("Null");
        else if (size > kWidestCodeColumn)
            value = trimmed;
        else
            value = support::fixedWidthCode(trimmed, int(size));
    } else if (data::ADONumeric(type) || data::ADOCurrency(type)) {
        // SQLValue reads what is no number as 0: letters must stop the save instead.
        if (!trimmed.isEmpty() && trimmed.toUpper() != QLatin1String("NULL") &&
            !support::parseNumberText(QString(valor).remove(QLatin1Char('\''))))
            throw RuntimeError(
                kErrorTipoDeDato,
                QStringLiteral("«%1» no es un número válido para el campo %2.").arg(valor, column),
                QStringLiteral("AgregarCampoSegunTipo"));
        marker = kMarcaNumero;
    } else if (data::ADOBoolean(type)) {
        // Any text is reduced to 1 or 0 as TextoABooleano reads it.
        value = TextoABooleano(valor, true) ? QStringLiteral("1") : QStringLiteral("0");
    } else if (data::adodate(type)) {
        // A date isDateText rejects becomes Null; an accepted one goes as typed.
        if (!isDateText(valor))
            value = QStringLiteral("Null");
    }
    AgregarCampo(column, value, marker, reiniciar);
}

void ArmarSentencia(data::ListaCampos &campos, QStringList &script, const QString &tabla, bool actualiza,
                    const QString &condicion, bool conservar) {
    QString sentencia;
    if (actualiza) {
        QStringList assignments;
        for (const data::CampoValor &pair : std::as_const(campos))
            assignments << pair.campo + QStringLiteral(" = ") + pair.valor;
        QString condition = condicion;
        // WHERE is added only when the condition has none, in any case; example: "IDTECNICO = 5"
        // gives "UPDATE T SET A = 1,B = 2  WHERE IDTECNICO = 5".
        if (!condition.contains(QLatin1String("WHERE"), Qt::CaseInsensitive))
            condition.prepend(QStringLiteral(" WHERE "));
        sentencia = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") +
                    assignments.join(QLatin1Char(',')) + QLatin1Char(' ') + condition;
    } else {
        sentencia = QStringLiteral("INSERT INTO ") + tabla + QLatin1Char(' ');
        data::ArmarInsert(sentencia, campos, false);
    }
    // An empty entry follows each statement in the script.
    script << sentencia << QString();
    // conservar keeps the pairs for a further statement.
    if (!conservar)
        campos.clear();
}

bool isDateText(const QString &text) {
    const QString value = text.trimmed();
    if (value.isEmpty())
        return false;
    static const QStringList dateFormats = {QStringLiteral("d/M/yyyy"), QStringLiteral("d/M/yy"),
                                            QStringLiteral("d-M-yyyy"), QStringLiteral("d-M-yy"),
                                            QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-M-d"),
                                            QStringLiteral("yyyy/M/d")};
    // The empty time format lets a date stand alone; hours take one or two digits, minutes two.
    static const QStringList timeFormats = {QString(), QStringLiteral(" H:mm"), QStringLiteral(" H:mm:ss")};
    for (const QString &date : dateFormats) {
        for (const QString &time : timeFormats) {
            if (QDateTime::fromString(value, date + time).isValid())
                return true;
        }
    }
    return false;
}

} // namespace vta::technicians
