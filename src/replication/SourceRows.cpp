/*
 * Keeps rows under their exact statement text; keeping a second row under the same statement
 * replaces the first.
 */
#include "replication/SourceRows.h"

namespace vta::replication {

std::optional<SourceRows::Row> SourceRows::find(const QString &statement) const {
    const auto found = m_rows.constFind(statement);
    if (found == m_rows.constEnd())
        return std::nullopt;
    return *found;
}

void SourceRows::keep(const QString &statement, const Row &row) {
    m_rows.insert(statement, row);
}

} // namespace vta::replication
