#pragma once

#include "platform/print/PrintTable.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace vta::print {

// A PrintTable laid out on pages: which rows each page holds and what its header says,
// readable as text (tests, a summary), and drawn on a printer, a PDF or the print preview
// from the same layout. The layout is in points (1/72 inch) of the page's printable area,
// so it does not depend on the device's resolution.
class PrintDocument {
public:
    explicit PrintDocument(PrintTable table);

    const PrintTable &table() const { return m_table; }

    // Splits the rows over pages of `printable` size (points). A table without rows still
    // has one page, with its header and "Sin datos".
    void layout(const QSizeF &printable);
    int pageCount() const { return int(m_pages.size()); }
    // The rows (indexes into the table's rows) on page `page` (0-based).
    QList<int> pageRows(int page) const;
    // The header of page `page`: company, date and time, title, "Página n de m", subtitle.
    QStringList pageHeader(int page) const;
    // What page `page` says, line by line: its header, the column headings, then each row,
    // the cells of a line separated by tabs.
    QStringList pageText(int page) const;

    // The page layout the table asks for: A4 in its orientation, 12 mm margins.
    QPageLayout pageLayout() const;

    // Lays the table out for `device`'s page and draws every page on it.
    void paint(QPagedPaintDevice &device);
    // The same on a printer, limited to the pages the operator chose in its dialog.
    void print(QPrinter &printer);
    // Writes the document as a PDF file. The file is replaced only once the whole document
    // is written. False, with the reason in `why`, when it could not be.
    bool writePdf(const QString &path, QString *why = nullptr);

    static constexpr double kTextRowHeight = 14;    // points
    static constexpr double kPictureRowHeight = 34; // points
    static constexpr double kHeaderHeight = 62;     // points: the header's lines and the headings

private:
    struct Page {
        QList<int> rows;
    };
    double rowHeight(int row) const;
    void paintPage(QPainter &painter, int page, double pixelsPerPoint, double width) const;
    void paintPages(QPagedPaintDevice &device, int first, int last);

    PrintTable m_table;
    QList<Page> m_pages;
};

} // namespace vta::print
