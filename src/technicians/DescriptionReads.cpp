#include "technicians/DescriptionReads.h"

#include <QStringList>

namespace vta::technicians {

DescriptionReads::Pass::Pass(DescriptionReads &reads)
    : m_reads(reads) {
    ++m_reads.m_openPasses;
}

DescriptionReads::Pass::~Pass() {
    if (--m_reads.m_openPasses == 0)
        m_reads.m_read.clear();
}

QString DescriptionReads::read(const QString &table, const QString &keyColumn, const QString &returnedColumn,
                               const QString &code, const std::function<QString()> &readNow) {
    if (m_openPasses == 0)
        return readNow();
    // A line break cannot be part of a table's or a column's name: the key is unambiguous.
    const QString key = QStringList{table, keyColumn, returnedColumn, code}.join(QLatin1Char('\n'));
    const auto kept = m_read.constFind(key);
    if (kept != m_read.cend())
        return *kept;
    const QString description = readNow();
    if (!description.isEmpty())
        m_read.insert(key, description);
    return description;
}

} // namespace vta::technicians
