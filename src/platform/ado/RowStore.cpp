#include "platform/ado/RowStore.h"

#include <algorithm>
#include <cstring>

namespace vta::ado {

namespace {

// A chunk holds at most this many cells (~48 KiB), well below the size the allocator
// serves by mapping fresh pages.
constexpr qsizetype kCellsPerChunk = 1024;
constexpr qsizetype kFirstTextBlock = 256;
constexpr qsizetype kLargestTextBlock = 16 * 1024;

const char kNoBytes[] = "";

} // namespace

RowStore::RowStore(const RowStore &other) {
    for (qsizetype r = 0; r < other.size(); ++r)
        append(other.row(r));
}

RowStore &RowStore::operator=(const RowStore &other) {
    if (this != &other)
        *this = RowStore(other);
    return *this;
}

Row RowStore::row(qsizetype row) const {
    Row values(m_width);
    for (int c = 0; c < m_width; ++c)
        values[c] = value(row, c);
    return values;
}

StoredCell *RowStore::appendRow(int width) {
    if (m_width < 0)
        m_width = width;
    Q_ASSERT(width == m_width);
    if (m_chunks.empty() || m_chunks.back().size() + std::size_t(m_width) > m_chunks.back().capacity()) {
        const qsizetype lastRows =
            m_chunks.empty() || m_width == 0 ? 0 : qsizetype(m_chunks.back().capacity()) / m_width;
        const qsizetype mostRows = std::max<qsizetype>(1, kCellsPerChunk / std::max(1, m_width));
        const qsizetype rows = std::clamp<qsizetype>(lastRows * 2, 1, mostRows);
        m_chunks.emplace_back().reserve(std::size_t(std::max<qsizetype>(1, rows * m_width)));
    }
    std::vector<StoredCell> &chunk = m_chunks.back();
    const std::size_t first = chunk.size();
    chunk.resize(first + std::size_t(m_width));
    StoredCell *cells = chunk.data() + first;
    m_rows.push_back(cells);
    return cells;
}

void RowStore::keepText(StoredCell &cell, const char *utf8, int bytes) {
    cell.utf8Size = bytes;
    if (bytes <= 0) {
        cell.utf8 = kNoBytes;
        return;
    }
    char *kept = nullptr;
    if (bytes > kLargestTextBlock / 4) {
        // a long text gets a block of its own, leaving the current one to the short ones
        m_texts.push_back(std::make_unique_for_overwrite<char[]>(std::size_t(bytes)));
        kept = m_texts.back().get();
    } else {
        if (bytes > m_textLeft) {
            // blocks double up to the largest; a text longer than the next one sets its size
            m_lastTextBlock = std::min(kLargestTextBlock, std::max(kFirstTextBlock, m_lastTextBlock * 2));
            const qsizetype block = std::max<qsizetype>(m_lastTextBlock, bytes);
            m_texts.push_back(std::make_unique_for_overwrite<char[]>(std::size_t(block)));
            m_textFree = m_texts.back().get();
            m_textLeft = block;
        }
        kept = m_textFree;
        m_textFree += bytes;
        m_textLeft -= bytes;
    }
    std::memcpy(kept, utf8, std::size_t(bytes));
    cell.utf8 = kept;
}

void RowStore::append(const Row &values) {
    StoredCell *cells = appendRow(int(values.size()));
    for (int c = 0; c < m_width && c < values.size(); ++c)
        cells[c].value = values.at(c);
}

void RowStore::append(Row &&values) {
    StoredCell *cells = appendRow(int(values.size()));
    for (int c = 0; c < m_width && c < values.size(); ++c)
        cells[c].value = std::move(values[c]);
}

void RowStore::setRow(qsizetype row, const Row &values) {
    for (int c = 0; c < m_width && c < values.size(); ++c)
        setValue(row, c, values.at(c));
}

void RowStore::setValue(qsizetype row, int column, Variant value) {
    StoredCell &cell = m_rows[std::size_t(row)][column];
    cell.value = std::move(value);
    cell.utf8 = nullptr; // the bytes stay in the store until it goes
    cell.utf8Size = 0;
}

} // namespace vta::ado
