#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTableView;

namespace vta::ado {
class Connection;
}

namespace vta::forms {

class SheetModel;

// The spreadsheet view: every row of a table in a read-only grid under a title, sortable by
// clicking a column header, with the row count in a status line. Ctrl+C (or "Copiar" in
// its context menu) copies the selected cells as tab-separated text headed by the column
// names, ready to paste into a spreadsheet. The window is not modal and deletes itself
// when closed.
class SheetWindow : public QWidget {
    Q_OBJECT

public:
    // Reads the whole table on `connection` (with a busy cursor) and shows it. When the
    // table cannot be read, the operator is told why and nullptr is returned.
    static SheetWindow *open(const QString &table, ado::Connection &connection, const QString &title,
                             QWidget *parent = nullptr);
    // The same through a connection of its own, opened with the string and closed as soon
    // as the rows are read.
    static SheetWindow *open(const QString &table, const QString &connectionString, const QString &title,
                             QWidget *parent = nullptr);

    QTableView *view() const { return m_view; }
    SheetModel *model() const { return m_model; }
    QString statusText() const;
    QString titleText() const;

    // The selected cells as the clipboard receives them: a line of the selected columns'
    // headers, then one line per selected row; cells of those rows and columns that are
    // not selected are empty; tabs and line breaks inside values become blanks.
    QString selectionText() const;
    void copySelection() const;

private:
    SheetWindow(SheetModel *model, const QString &title, QWidget *parent);
    void sizeColumns();

    SheetModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_status = nullptr;
};

// The support library's sheet call: shows `table` as a sheet under `title`.
SheetWindow *showSheet(const QString &table, ado::Connection &connection, const QString &title,
                       QWidget *parent = nullptr);
SheetWindow *showSheet(const QString &table, const QString &connectionString, const QString &title,
                       QWidget *parent = nullptr);

} // namespace vta::forms
