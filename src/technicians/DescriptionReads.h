#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace vta::technicians {

// The descriptions of coded values read during one check of all the fields. Checking every
// field before a save shows the coded fields' descriptions again at each field that has a
// related table: within that pass each description is read once. Outside a pass nothing
// is kept, so a field the operator leaves always shows what the table holds now.
class DescriptionReads {
public:
    // Open while it lives; passes may nest, the outermost one forgets what was read.
    class Pass {
    public:
        explicit Pass(DescriptionReads &reads);
        ~Pass();
        Pass(const Pass &) = delete;
        Pass &operator=(const Pass &) = delete;

    private:
        DescriptionReads &m_reads;
    };

    // The description of `code` in `table` (its `returnedColumn` where `keyColumn` matches):
    // read with `readNow`, or as read earlier in the open pass. An empty description is
    // never kept: it is read again.
    QString read(const QString &table, const QString &keyColumn, const QString &returnedColumn,
                 const QString &code, const std::function<QString()> &readNow);

private:
    int m_openPasses = 0;
    QHash<QString, QString> m_read;
};

} // namespace vta::technicians
