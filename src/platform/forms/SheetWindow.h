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
// names, ready to paste into a spreadsheet; "Exportar…" writes the whole sheet as a CSV
// file, "Imprimir…" shows it in the print preview. Escape closes it. The window is not
// modal and deletes itself when closed.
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

    // "Exportar…": asks where (through the UI services) and writes the sheet there as CSV in
    // the operator's format, rows in the order shown. The path written, empty when cancelled
    // or when it could not be written (the operator was told why).
    QString exportCsv();
    // "Imprimir…": the sheet, in the order shown, in the print preview (shown modally
    // through the UI services).
    void printPreview();
    // The name the printed pages carry in their header (the company's).
    void setPrintCompany(const QString &company) { m_printCompany = company; }

private:
    SheetWindow(SheetModel *model, const QString &title, QWidget *parent);
    void sizeColumns();
    // The name the files it writes are proposed under: its title.
    QString printName() const;

    SheetModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_status = nullptr;
    QString m_printCompany;
};

// The support library's sheet call: shows `table` as a sheet under `title`.
SheetWindow *showSheet(const QString &table, ado::Connection &connection, const QString &title,
                       QWidget *parent = nullptr);
SheetWindow *showSheet(const QString &table, const QString &connectionString, const QString &title,
                       QWidget *parent = nullptr);

} // namespace vta::forms
