#include "technicians/EditConflict.h"

#include "data/DB_Dll.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/support/ValueConversions.h"

namespace vta::technicians {

namespace {

// A Null and an empty text are different values: the save writes a blank field as Null.
QString fingerprint(const Variant &value) {
    if (value.isNull() || value.isEmpty())
        return QStringLiteral("null");
    return QLatin1Char('=') + support::valueToText(value);
}

} // namespace

void LoadedRow::remember(const ado::Recordset &rs, const QStringList &columns) {
    forget();
    if (rs.State() == ado::objectstate::Closed || rs.Eof() || rs.Bof())
        return;
    // Every column read before anything is kept: a column the row lacks leaves nothing.
    QStringList values;
    for (const QString &column : columns)
        values << fingerprint(rs.Fields()[column].Value());
    m_columns = columns;
    m_values = values;
}

void LoadedRow::rememberStored(data::DB_Dll &db, const QString &table, const QString &keyCondition,
                               const QStringList &columns) {
    forget();
    QString sql = QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                  table + QStringLiteral(" WHERE ") + keyCondition;
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    remember(rs, columns);
    db.CierraRecordset(rs);
}

void LoadedRow::forget() {
    m_columns.clear();
    m_values.clear();
}

QStringList LoadedRow::lockAndReadStatements(const QString &table, const QString &keyCondition) const {
    if (isEmpty())
        return {};
    // Setting a column to itself changes nothing but takes the row's write lock until the
    // transaction ends, so the read after it sees what the last workstation committed.
    const QString lock = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + m_columns.constLast() +
                         QStringLiteral(" = ") + m_columns.constLast() + QStringLiteral(" WHERE ") +
                         keyCondition;
    const QString read = QStringLiteral("SELECT ") + m_columns.join(QLatin1Char(',')) +
                         QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + keyCondition;
    return {lock, read};
}

bool LoadedRow::stillHeldBy(ado::Recordset &reread) const {
    if (isEmpty() || reread.State() == ado::objectstate::Closed || reread.Eof())
        return true;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (fingerprint(reread.Fields()[i].Value()) != m_values[i])
            return false;
    }
    return true;
}

QString editConflictMessage(const QString &code) {
    return QStringLiteral("Otro puesto modificó el técnico %1 después de que usted lo cargó. No se grabó "
                          "nada, para no perder los cambios de aquel puesto; los suyos siguen en pantalla."
                          "\n\nPara grabarlos, anótelos, pulse Cancelar, vuelva a cargar el técnico %1 y "
                          "repita sus cambios sobre los datos actuales.")
        .arg(code);
}

} // namespace vta::technicians
