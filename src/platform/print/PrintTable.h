#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

namespace vta::print {

// One column of a printed table: its heading and its share of the page's width.
struct PrintColumn {
    QString title;
    double width = 1;
    bool alignRight = false; // numbers
};

// A table as it is printed: what each page's header says and the rows, as text. Building
// one reads nothing from a screen: a report and a sheet both describe their rows here, and
// the document lays them out on pages.
struct PrintTable {
    QString company;  // the header's first line
    QString title;    // the report's name
    QString subtitle; // what the rows are (their order, which of them)
    QDateTime printedAt;
    QList<PrintColumn> columns;
    QList<QStringList> rows;
    // A small picture for a row, drawn in pictureColumn's cell; a row without one (or a null
    // picture) leaves that cell empty. Rows with a picture are taller.
    QList<QImage> pictures;
    int pictureColumn = -1;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
};

} // namespace vta::print
