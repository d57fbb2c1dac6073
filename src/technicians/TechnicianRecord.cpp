/*
 * Reads what the technicians window shows about a record beyond its widgets: the code proposed for
 * a new technician from the codes in the technicians view, the supplier kept in the configuration
 * and its account's description, and the Baja and OcultarCliente values as flags. The database and
 * configuration reads give an empty optional when they fail, so a failed read is kept apart from
 * an empty result.
 */
#include "technicians/TechnicianRecord.h"

#include "app/Configuration.h"
#include "data/DB_Dll.h"
#include "platform/support/ValueConversions.h"
#include "technicians/TextoABooleano.h"

#include <vector>

namespace vta::technicians {

QString proposedCodeAmong(const QStringList &codes) {
    // The text's own order would put "  ab" above "9999", and "5" above "  10".
    std::vector<bool> taken(kHighestCode + 1, false);
    int highest = 0;
    for (const QString &code : codes) {
        const QString digits = code.trimmed();
        bool number = !digits.isEmpty();
        for (const QChar c : digits)
            number = number && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!number || digits.size() > 4)
            continue;
        const int value = digits.toInt();
        taken[std::size_t(value)] = true;
        highest = std::max(highest, value);
    }
    // Example: codes "  3", "0005" and "ab" mark 3 and 5, so "6" is proposed; only once 9999 is
    // taken does the loop below look for the lowest gap.
    if (highest < kHighestCode)
        return QString::number(highest + 1);
    for (int value = 1; value <= kHighestCode; ++value) {
        if (!taken[std::size_t(value)])
            return QString::number(value);
    }
    return {};
}

std::optional<QString> proposedCode(data::DB_Dll &db) {
    QString sql = QStringLiteral("SELECT IDTECNICO FROM V_TA_TECNICOS");
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // A closed recordset means the query failed.
    if (rs.State() == ado::objectstate::Closed)
        return std::nullopt;
    QStringList codes;
    if (!rs.Eof()) {
        for (const Variant &code : rs.GetRows().value(0))
            codes << support::valueToText(code);
    }
    db.CierraRecordset(rs);
    return proposedCodeAmong(codes);
}

QString noFreeCodeMessage() {
    return QStringLiteral("Ya no quedan códigos numéricos libres para un técnico nuevo (del 1 al %1): "
                          "escriba un código con letras.")
        .arg(kHighestCode);
}

QString supplierKey(const QString &code) {
    return QStringLiteral("TECNICO_PROVEEDOR_") + code.trimmed();
}

std::optional<QString> supplierOf(const QString &code) {
    const QString supplier = app::Cfg(supplierKey(code)).trimmed();
    // Checked after the read, so a failed read is not taken for an empty setting.
    if (app::lastSettingReadFailed())
        return std::nullopt;
    return supplier;
}

QString supplierDescription(data::DB_Dll &db, const QString &supplier) {
    if (supplier.trimmed().isEmpty())
        return {};
    const Variant description =
        db.DatosTabla(QStringLiteral("MA_CUENTAS"), supplier.trimmed(), QStringLiteral("DESCRIPCION"),
                      QStringLiteral("CODIGO"), Variant(8), QString(), true, false);
    return support::valueToText(description).trimmed();
}

bool bajaNoticeDue(const Variant &baja) {
    // Null and empty are ruled out before the text is read as a boolean.
    if (baja.isNull() || baja.isEmpty())
        return false;
    return TextoABooleano(support::valueToText(baja), true);
}

bool hidesCustomer(const Variant &ocultarCliente) {
    return !ocultarCliente.isNull() && !ocultarCliente.isEmpty() && ocultarCliente.toBool();
}

} // namespace vta::technicians
