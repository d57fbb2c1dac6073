#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace vta::replication {

// The company's rows one replication call has read, by the statement that read them, as
// the columns' names and the literals a target is sent. Every target of the call takes
// the row as the call first read it, and the company's session answers each statement
// once instead of once per target. A statement that failed or found no row is not kept:
// the next target reads it again, as it always did.
class SourceRows {
public:
    struct Column {
        QString name;
        QString literal;
    };
    using Row = QList<Column>;

    std::optional<Row> find(const QString &statement) const;
    void keep(const QString &statement, const Row &row);

private:
    QHash<QString, Row> m_rows;
};

} // namespace vta::replication
