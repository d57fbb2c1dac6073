#pragma once

// What the walk compares after every step: the technicians' rows in the company database,
// its two terminals and its group database, and the technicians' supplier settings, read
// through connections of their own (not the window's).

#include <QMap>
#include <QString>
#include <QStringList>

class DemoSession;

namespace vta::test::walk {

// A row by column name, as an operator would compare it: text trimmed, Null as empty,
// amounts with two decimals, flags as 0 or 1.
using Row = QMap<QString, QString>;

struct TableSnapshot {
    // database -> trimmed code -> row
    QMap<QString, QMap<QString, Row>> rows;
    // trimmed code, upper-cased as the settings' keys are -> supplier setting ("" when absent)
    QMap<QString, QString> suppliers;

    static TableSnapshot read(DemoSession &demo);

    bool has(const QString &code) const { return rows.value(companyDatabase()).contains(code); }
    Row company(const QString &code) const { return rows.value(companyDatabase()).value(code); }
    QString supplier(const QString &code) const { return suppliers.value(code.toUpper()); }

    // "DEMO", "DEMO_PV1 7", "suppliers 7": what differs from `before`.
    QStringList changesSince(const TableSnapshot &before) const;
    // The places of changesSince() that are not technician `code`'s.
    QStringList changesOtherThan(const TableSnapshot &before, const QString &code) const;

    static QString companyDatabase() { return QStringLiteral("DEMO"); }
    static QStringList databases(); // the company first, then the terminals and the group
    static QStringList columns();   // as the table names them, IdTecnico first
};

// "Nombre: «a» → «b»; Baja: «0» → «1»": the columns where two rows differ.
QString rowDifference(const Row &expected, const Row &actual, const QStringList &columns);

} // namespace vta::test::walk
