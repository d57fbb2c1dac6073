/*
 * Reads the technicians' view in each of the four databases, plus the supplier keys in the
 * configuration table, into a snapshot of normalized text. Two snapshots are then compared to name
 * each database-and-code or supplier entry that changed. read() runs one select per database and
 * then one configuration query. changesSince() walks the union of codes seen in both snapshots.
 * changesOtherThan() filters that list down to the changes not made to one technician.
 */
#include "TableSnapshot.h"

#include "app/DemoSession.h"
#include "platform/support/ValueConversions.h"

namespace vta::test::walk {

namespace {

// CostoHora "12,5" becomes "12.5" once the comma is swapped, and then "12.50". A text that does
// not parse gives 0, so it reads "0.00". The two flags compare through toBool, and every other
// column compares as trimmed text.
QString normalized(const QString &column, const Variant &value) {
    if (value.isNull())
        return {};
    if (column == QLatin1String("CostoHora"))
        return QString::number(
            support::valueToText(value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 'f', 2);
    if (column == QLatin1String("Baja") || column == QLatin1String("OcultarCliente"))
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return support::valueToText(value).trimmed();
}

} // namespace

QStringList TableSnapshot::databases() {
    return {QStringLiteral("DEMO"), QStringLiteral("DEMO_PV1"), QStringLiteral("DEMO_PV2"),
            QStringLiteral("DEMO_GRUPO")};
}

QStringList TableSnapshot::columns() {
    return {"IdTecnico",       "Nombre",         "Cargo",     "Domicilio",  "Localidad",
            "IdProvincia",     "Telefono",       "CostoHora", "Fotografia", "UsuarioAsociado",
            "SistemaAsociado", "OcultarCliente", "Baja"};
}

// Each row is keyed by its normalized IdTecnico, so two rows with the same trimmed code leave only
// the last one read. Values past the shorter of the column list and the returned row are not
// stored.
TableSnapshot TableSnapshot::read(DemoSession &demo) {
    TableSnapshot snapshot;
    const QStringList names = columns();
    const QString select =
        QStringLiteral("SELECT %1 FROM V_TA_TECNICOS").arg(names.join(QStringLiteral(", ")));
    for (const QString &database : databases()) {
        // operator[] creates the entry first, so a database with no technicians still appears as
        // an empty map.
        QMap<QString, Row> &table = snapshot.rows[database];
        for (const QList<Variant> &values : demo.rows(select, database)) {
            Row row;
            for (int i = 0; i < names.size() && i < values.size(); ++i)
                row.insert(names[i], normalized(names[i], values[i]));
            table.insert(row.value(QStringLiteral("IdTecnico")), row);
        }
    }
    const QString prefix = QStringLiteral("TECNICO_PROVEEDOR_");
    for (const QList<Variant> &values : demo.rows(QStringLiteral(
             "SELECT Clave, Valor FROM TA_CONFIGURACION WHERE Clave LIKE 'TECNICO_PROVEEDOR%'"))) {
        const QString key = support::valueToText(values.value(0)).trimmed();
        const QString value = support::valueToText(values.value(1)).trimmed();
        // "TECNICO_PROVEEDOR_7" is stored as "7", and "tecnico_proveedor_ab" as "AB". An empty
        // value is skipped, so an empty setting reads the same as a missing one.
        if (key.startsWith(prefix, Qt::CaseInsensitive) && !value.isEmpty())
            snapshot.suppliers.insert(key.mid(prefix.size()).trimmed().toUpper(), value);
    }
    return snapshot;
}

// A code found in only one snapshot is compared with the empty Row that value() returns, so an
// inserted or vanished technician is reported too.
QStringList TableSnapshot::changesSince(const TableSnapshot &before) const {
    QStringList changes;
    for (const QString &database : databases()) {
        const QMap<QString, Row> now = rows.value(database);
        const QMap<QString, Row> then = before.rows.value(database);
        QStringList codes = now.keys() + then.keys();
        codes.removeDuplicates();
        for (const QString &code : std::as_const(codes)) {
            if (now.value(code) != then.value(code))
                changes << database + QLatin1Char(' ') + code;
        }
    }
    QStringList codes = suppliers.keys() + before.suppliers.keys();
    codes.removeDuplicates();
    for (const QString &code : std::as_const(codes)) {
        if (suppliers.value(code) != before.suppliers.value(code))
            changes << QStringLiteral("suppliers ") + code;
    }
    return changes;
}

QStringList TableSnapshot::changesOtherThan(const TableSnapshot &before, const QString &code) const {
    QStringList others;
    for (const QString &change : changesSince(before)) {
        // section() keeps everything after the first space, so "DEMO_PV1 7" and "suppliers 7" both
        // give "7". The match ignores case because supplier codes were upper-cased.
        if (change.section(QLatin1Char(' '), 1).compare(code, Qt::CaseInsensitive) != 0)
            others << change;
    }
    return others;
}

// Returns an empty string when the rows agree on every listed column. A column that is missing
// from both rows compares equal, as empty text.
QString rowDifference(const Row &expected, const Row &actual, const QStringList &columns) {
    QStringList differences;
    for (const QString &column : columns) {
        if (expected.value(column) != actual.value(column))
            differences << QStringLiteral("%1: expected \"%2\", stored \"%3\"")
                               .arg(column, expected.value(column), actual.value(column));
    }
    return differences.join(QStringLiteral("; "));
}

} // namespace vta::test::walk
