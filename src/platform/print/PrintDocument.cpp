/*
 * Lays a PrintTable out on pages and draws it: layout() splits the rows over pages by their
 * heights, and paintPage() draws one page's header, headings and rows, given in points and scaled
 * to device pixels. paint(), print() and writePdf() each call layout() for the target's printable
 * area before drawing, so the page count read before one of them may differ afterwards. pageText()
 * gives the same layout as plain lines.
 */
#include "platform/print/PrintDocument.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace vta::print {

namespace {

// A cell is printed on one line: line breaks and tabs inside a value become blanks.
QString oneLine(QString text) {
    // '\r\n' is replaced first so a Windows line break becomes one blank, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (const QChar c : {QLatin1Char('\n'), QLatin1Char('\r'), QLatin1Char('\t')})
        text.replace(c, QLatin1Char(' '));
    return text;
}

QFont fontOf(double points, bool bold = false, bool italic = false) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

constexpr double kCellPadding = 3; // points on each side of a cell's text

} // namespace

PrintDocument::PrintDocument(PrintTable table)
    : m_table(std::move(table)) {
    // An invalid printedAt, as in a default PrintTable, becomes the moment the document is built,
    // and every page header shows that same time.
    if (!m_table.printedAt.isValid())
        m_table.printedAt = QDateTime::currentDateTime();
    // Even before any layout() the document has one empty page, so pageCount() is never below 1.
    m_pages.append(Page{});
}

double PrintDocument::rowHeight(int row) const {
    // A row is tall only when the table has a picture column and that row's picture is non-null;
    // rows past the end of the pictures list count as text rows.
    const bool picture = m_table.pictureColumn >= 0 && !m_table.pictures.value(row).isNull();
    return picture ? kPictureRowHeight : kTextRowHeight;
}

void PrintDocument::layout(const QSizeF &printable) {
    m_pages.clear();
    m_pages.append(Page{});
    // At least one row fits on any page, however small it is.
    const double available = std::max(printable.height() - kHeaderHeight, kPictureRowHeight);
    double used = 0;
    for (int row = 0; row < m_table.rows.size(); ++row) {
        const double height = rowHeight(row);
        // A new page starts only when the current one already holds a row, so every page gets at
        // least one row. Example: A4 portrait with 12 mm margins leaves about 774 pt; minus the
        // 62-pt header that is about 712 pt, which holds 50 text rows or 20 picture rows.
        if (used + height > available && !m_pages.last().rows.isEmpty()) {
            m_pages.append(Page{});
            used = 0;
        }
        m_pages.last().rows.append(row);
        used += height;
    }
}

QList<int> PrintDocument::pageRows(int page) const {
    // A page out of range gives an empty list.
    return m_pages.value(page).rows;
}

QStringList PrintDocument::pageHeader(int page) const {
    // The date format is fixed, not taken from the locale; the page number is 1-based, so page 0
    // of 3 reads 'Página 1 de 3'.
    return {m_table.company, m_table.printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")), m_table.title,
            QStringLiteral("Página %1 de %2").arg(page + 1).arg(pageCount()), m_table.subtitle};
}

QStringList PrintDocument::pageText(int page) const {
    if (page < 0 || page >= pageCount())
        return {};
    QStringList lines = pageHeader(page);
    QStringList headings;
    for (const PrintColumn &column : m_table.columns)
        headings << column.title;
    lines << headings.join(QLatin1Char('\t'));
    const QList<int> rows = pageRows(page);
    // 'Sin datos' appears only when the table has no rows at all; the single page then holds none.
    if (m_table.rows.isEmpty())
        lines << QStringLiteral("Sin datos");
    for (int row : rows) {
        QStringList cells;
        // Each row's own cells are joined, however many there are; the column list is not
        // consulted here.
        for (const QString &cell : m_table.rows.at(row))
            cells << oneLine(cell);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines;
}

QPageLayout PrintDocument::pageLayout() const {
    return QPageLayout(QPageSize(QPageSize::A4), m_table.orientation, QMarginsF(12, 12, 12, 12),
                       QPageLayout::Millimeter);
}

void PrintDocument::paintPage(QPainter &painter, int page, double pixelsPerPoint, double width) const {
    // r converts points to device pixels; box() scales a rectangle given in points.
    const double r = pixelsPerPoint;
    const auto box = [r](double x, double y, double w, double h) {
        return QRectF(x * r, y * r, w * r, h * r);
    };
    const QStringList header = pageHeader(page);

    painter.setPen(Qt::black);
    painter.setFont(fontOf(10, true));
    // The header's five texts sit in fixed bands: company and time in the first 14 pt, title and
    // page number in the next 18, subtitle from 33; left texts take 70% of the width, right texts
    // 30%.
    painter.drawText(box(0, 0, width * 0.7, 14), Qt::AlignLeft | Qt::AlignVCenter, header.value(0));
    painter.setFont(fontOf(8));
    painter.drawText(box(width * 0.7, 0, width * 0.3, 14), Qt::AlignRight | Qt::AlignVCenter,
                     header.value(1));
    painter.setFont(fontOf(13, true));
    painter.drawText(box(0, 15, width * 0.7, 18), Qt::AlignLeft | Qt::AlignVCenter, header.value(2));
    painter.setFont(fontOf(8));
    painter.drawText(box(width * 0.7, 15, width * 0.3, 18), Qt::AlignRight | Qt::AlignVCenter,
                     header.value(3));
    painter.setFont(fontOf(8, false, true));
    painter.drawText(box(0, 33, width, 12), Qt::AlignLeft | Qt::AlignVCenter, header.value(4));

    // The columns' share of the width.
    double total = 0;
    // Negative widths count as zero and each column gets the width in proportion: widths 1, 2, 1
    // on a 540-pt line give 135, 270 and 135 points; when all are zero every column is zero wide.
    for (const PrintColumn &column : m_table.columns)
        total += std::max(column.width, 0.0);
    QList<double> lefts, widths;
    double x = 0;
    for (const PrintColumn &column : m_table.columns) {
        const double w = total > 0 ? width * std::max(column.width, 0.0) / total : 0;
        lefts << x;
        widths << w;
        x += w;
    }

    const double headingsTop = 47;
    painter.setFont(fontOf(8, true));
    for (int c = 0; c < m_table.columns.size(); ++c) {
        const PrintColumn &column = m_table.columns.at(c);
        // Headings are inset by kCellPadding on each side and elided to fit; the metrics are taken
        // on the painter's device so elision matches the drawn size.
        const QRectF cell = box(lefts[c] + kCellPadding, headingsTop, widths[c] - 2 * kCellPadding, 13);
        painter.drawText(cell, (column.alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                         QFontMetricsF(painter.font(), painter.device())
                             .elidedText(column.title, Qt::ElideRight, cell.width()));
    }
    // The rule under the headings sits 1 pt above the end of the header band, its 0.8-pt width
    // scaled like everything else.
    painter.setPen(QPen(Qt::black, 0.8 * r));
    painter.drawLine(QPointF(0, (kHeaderHeight - 1) * r), QPointF(width * r, (kHeaderHeight - 1) * r));

    painter.setFont(fontOf(8));
    const QFontMetricsF metrics(painter.font(), painter.device());
    double y = kHeaderHeight;
    // With no rows only 'Sin datos' is drawn under the headings, and the page ends there.
    if (m_table.rows.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(box(kCellPadding, y, width, kTextRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Sin datos"));
        return;
    }
    // Shading alternates within the page, starting unshaded, so every page's second, fourth, …
    // rows are light grey.
    bool shaded = false;
    for (int row : pageRows(page)) {
        const double height = rowHeight(row);
        if (shaded)
            painter.fillRect(box(0, y, width, height), QColor(238, 238, 238));
        shaded = !shaded;
        painter.setPen(Qt::black);
        const QStringList cells = m_table.rows.at(row);
        for (int c = 0; c < m_table.columns.size(); ++c) {
            const QRectF cell = box(lefts[c] + kCellPadding, y, widths[c] - 2 * kCellPadding, height);
            // The picture column never shows text: its image is scaled, keeping its aspect ratio,
            // into the cell less 2 pt top and bottom, and drawn from the top-left; a null image
            // leaves the cell blank.
            if (c == m_table.pictureColumn) {
                const QImage picture = m_table.pictures.value(row);
                if (!picture.isNull()) {
                    const QRectF room = cell.adjusted(0, 2 * r, 0, -2 * r);
                    QSizeF size = QSizeF(picture.size()).scaled(room.size(), Qt::KeepAspectRatio);
                    painter.drawImage(QRectF(room.topLeft(), size), picture);
                }
                continue;
            }
            // Cells beyond the row's length print empty; text is flattened to one line, then
            // elided to the cell width.
            const QString text = metrics.elidedText(oneLine(cells.value(c)), Qt::ElideRight, cell.width());
            painter.drawText(
                cell, (m_table.columns.at(c).alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                text);
        }
        y += height;
    }
}

void PrintDocument::paintPages(QPagedPaintDevice &device, int first, int last) {
    QPainter painter;
    // When the painter cannot begin on the device nothing is drawn and no error is reported.
    if (!painter.begin(&device))
        return;
    // Only the printable width is used here; the heights were already accounted for by layout().
    const QRectF printable = device.pageLayout().paintRect(QPageLayout::Point);
    // A point is 1/72 inch, so logical DPI over 72 gives pixels per point: 300 dpi gives about
    // 4.17.
    const double pixelsPerPoint = device.logicalDpiY() / 72.0;
    for (int page = first; page <= last; ++page) {
        // newPage() goes only between pages, since the device starts on its first one.
        if (page > first)
            device.newPage();
        paintPage(painter, page, pixelsPerPoint, printable.width());
    }
    painter.end();
}

void PrintDocument::paint(QPagedPaintDevice &device) {
    layout(device.pageLayout().paintRect(QPageLayout::Point).size());
    paintPages(device, 0, pageCount() - 1);
}

void PrintDocument::print(QPrinter &printer) {
    layout(printer.pageLayout().paintRect(QPageLayout::Point).size());
    int first = 0;
    int last = pageCount() - 1;
    // The dialog's page numbers are 1-based; they become 0-based and are clamped into the laid-out
    // pages, with a 'to' of 0 meaning the last page. Example: 5 pages, from 2 to 9 prints 0-based
    // pages 1 to 4.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, last);
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, first, last);
    }
    paintPages(printer, first, last);
}

bool PrintDocument::writePdf(const QString &path, QString *why) {
    // QSaveFile writes aside and replaces `path` only on commit(), so a failure leaves any
    // existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (why)
            *why = file.errorString();
        return false;
    }
    {
        // The writer lives in its own scope so it is gone before the file is committed.
        QPdfWriter writer(&file);
        writer.setPageLayout(pageLayout());
        // This resolution sets the logical DPI that paintPages() turns into pixels per point.
        writer.setResolution(300);
        writer.setTitle(m_table.title);
        writer.setCreator(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        paint(writer);
    }
    if (!file.commit()) {
        if (why)
            *why = file.errorString();
        return false;
    }
    return true;
}

} // namespace vta::print
