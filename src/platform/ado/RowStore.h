#pragma once

#include "platform/core/Variant.h"

#include <QList>

#include <memory>
#include <vector>

namespace vta::ado {

using Row = QList<Variant>;

// One value of a stored row: a Variant, or a text kept as the UTF-8 bytes the engine
// handed out (utf8 set), which becomes a QString only when it is read.
struct StoredCell {
    Variant value;
    const char *utf8 = nullptr;
    int utf8Size = 0;
};

// The rows of a result, all of one width. Rows are kept in a few large blocks instead of
// one block per row and one per text: reading a thousand rows and dropping them costs a
// few dozen allocations rather than thousands. Every value handed out owns its data, so
// it outlives the store.
class RowStore {
public:
    RowStore() = default;
    RowStore(RowStore &&other) noexcept = default;
    RowStore &operator=(RowStore &&other) noexcept = default;
    RowStore(const RowStore &other);
    RowStore &operator=(const RowStore &other);

    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    Variant value(qsizetype row, int column) const {
        const StoredCell &cell = m_rows[std::size_t(row)][column];
        if (cell.utf8)
            return Variant(QString::fromUtf8(cell.utf8, cell.utf8Size));
        return cell.value;
    }
    Row row(qsizetype row) const;

    void append(const Row &values);
    void append(Row &&values);
    void setRow(qsizetype row, const Row &values);
    void setValue(qsizetype row, int column, Variant value);

    // For the engines' readers: a new row of width cells, each holding Empty, to be filled
    // in place. Every row of a store has the width of its first.
    StoredCell *appendRow(int width);
    // Keeps a copy of the text's bytes in the store and makes the cell that text.
    void keepText(StoredCell &cell, const char *utf8, int bytes);

private:
    int m_width = -1;
    std::vector<StoredCell *> m_rows;
    // Cells in chunks that never grow past the room reserved for them, so the rows'
    // pointers stay valid; the first chunks are small, since most results hold one row.
    std::vector<std::vector<StoredCell>> m_chunks;
    std::vector<std::unique_ptr<char[]>> m_texts;
    char *m_textFree = nullptr;
    qsizetype m_textLeft = 0;
    qsizetype m_lastTextBlock = 0;
};

} // namespace vta::ado
