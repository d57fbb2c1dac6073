/*
 * Shows a table in a read-only grid window with copy, CSV export and print preview. open reads the
 * whole table into a SheetModel under a wait cursor, or tells the operator why it could not. The
 * window owns the model, lets the grid fetch rows in pages and sizes the columns from a sample of
 * rows. Copying follows the grid's selection, while export and printing read every row through the
 * model whether or not the grid has fetched it.
 */
#include "platform/forms/SheetWindow.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RuntimeError.h"
#include "platform/forms/ColumnKind.h"
#include "platform/forms/PrivateConnection.h"
#include "platform/forms/SheetCsv.h"
#include "platform/forms/SheetModel.h"
#include "platform/forms/TableColumns.h"
#include "platform/forms/TableName.h"
#include "platform/print/PrintPreviewWindow.h"
#include "platform/ui/FileToWrite.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace vta::forms {

namespace {

// Restores the cursor however the read ends.
class BusyCursor {
public:
    // The wait cursor is set here and restored by the destructor, so an exception thrown during
    // the read still restores it.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// A grid whose Ctrl+C copies the whole selection with headers, not just the current cell.
class SheetTableView : public QTableView {
public:
    explicit SheetTableView(SheetWindow *sheet)
        : QTableView(sheet)
        , m_sheet(sheet) {}

    // "Select all" means the whole table, also the rows the view has not fetched yet.
    void selectAll() override {
        // The model is the SheetModel set by the window's constructor. Fetching first lets the
        // selection cover every row, since the view selects only the rows rowCount reports.
        static_cast<SheetModel *>(model())->fetchAll();
        QTableView::selectAll();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override {
        // Copy goes to copySelection before the base class can copy only the current cell.
        if (event->matches(QKeySequence::Copy)) {
            m_sheet->copySelection();
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    SheetWindow *m_sheet;
};

SheetModel *readSheet(ado::Connection &connection, const QString &table) {
    ado::Recordset recordset;
    // A static, read-only read of the whole table. A failure raises RuntimeError, which open
    // catches.
    recordset.Open(QStringLiteral("SELECT * FROM %1").arg(quotedTableName(table)), connection,
                   ado::cursortype::Static, ado::locktype::ReadOnly);
    QStringList headers;
    QList<int> types;
    for (const BoundColumn &column : columnsOf(recordset.Fields())) {
        headers << column.name;
        types << column.adoType;
    }
    // GetRows is skipped when there are no rows, which leaves one empty list per column so the
    // model still gets its headers.
    QList<QList<Variant>> values(headers.size());
    if (!recordset.Eof())
        values = recordset.GetRows();
    // The values are copied out before Close, so the model never needs the recordset or its
    // connection again.
    recordset.Close();
    return new SheetModel(headers, types, std::move(values));
}

void tellUnreadable(const QString &table, const QString &title, const QString &why) {
    ui::services().messageBox(
        QStringLiteral("No se pudo leer la tabla %1 para mostrarla como planilla.\n\n%2")
            .arg(table.trimmed(), why),
        ui::mb::OkOnly | ui::mb::Exclamation, title.isEmpty() ? QStringLiteral("Planilla") : title);
}

// Tabs and line breaks become blanks so that each cell stays a single field in the tab-separated
// clipboard text. "\r\n" is replaced first so that it becomes one blank, not two.
QString clean(QString text) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

constexpr int kSampleRows = 200;     // rows measured for the column widths
constexpr int kMaxColumnWidth = 320; // a long text column must not push the others away

} // namespace

SheetWindow::SheetWindow(SheetModel *model, const QString &title, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_model(model) {
    // Closing the window, by Escape as well, deletes it and, through parenting, the model.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Planilla"));
    setWindowTitle(title);
    model->setParent(this);

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("lblTitulo"));
    m_title->setTextFormat(Qt::PlainText);
    QFont font = m_title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    m_title->setFont(font);

    m_view = new SheetTableView(this);
    m_view->setObjectName(QStringLiteral("grdPlanilla"));
    m_view->setModel(model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setSortingEnabled(false); // no sort until the operator asks for one
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    // The indicator is set to no column before sorting is enabled, and SheetModel::sort ignores a
    // negative column, so the grid opens in the table's order.
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->setSortingEnabled(true);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows of one height mean no row is measured for its contents.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->setWordWrap(false);

    auto *copy = new QAction(QStringLiteral("Copiar"), m_view);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the grid has focus, and the action also fills the grid's
    // context menu.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &SheetWindow::copySelection);
    m_view->addAction(copy);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblEstado"));
    const int rows = model->totalRows();
    m_status->setText(rows == 1 ? QStringLiteral("1 fila")
                                : QStringLiteral("%1 filas").arg(QLocale().toString(rows)));

    auto *exportButton = new QPushButton(QStringLiteral("&Exportar…"), this);
    exportButton->setObjectName(QStringLiteral("cmdExportar"));
    // A lambda is used because exportCsv returns the path, which the button does not need.
    connect(exportButton, &QPushButton::clicked, this, [this] { exportCsv(); });
    auto *printButton = new QPushButton(QStringLiteral("&Imprimir…"), this);
    printButton->setObjectName(QStringLiteral("cmdImprimir"));
    connect(printButton, &QPushButton::clicked, this, &SheetWindow::printPreview);
    // Escape closes the sheet, as it closes the lookups and the photo viewer.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto *top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(exportButton);
    top->addWidget(printButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_status);
    // Columns are sized before the window is first shown, from the first page of rows.
    sizeColumns();
    resize(900, 600);
}

void SheetWindow::sizeColumns() {
    const QFontMetrics metrics = m_view->fontMetrics();
    const QFontMetrics headerMetrics = m_view->horizontalHeader()->fontMetrics();
    // Only the first 200 rows in view order are measured, so sizing stays quick on a large table.
    const int sample = std::min(m_model->totalRows(), kSampleRows);
    for (int column = 0; column < m_model->columnCount(); ++column) {
        // room for the header's sort arrow beside its text
        int width =
            headerMetrics.horizontalAdvance(m_model->headerData(column, Qt::Horizontal).toString()) + 28;
        for (int row = 0; row < sample; ++row)
            width = std::max(width, metrics.horizontalAdvance(m_model->cellText(row, column)) + 12);
        // Example: a header 60 pixels wide gives 88. A 400-pixel cell gives 412, which is clamped
        // to 320. A narrow, empty column still gets 48.
        m_view->setColumnWidth(column, std::clamp(width, 48, kMaxColumnWidth));
    }
}

QString SheetWindow::printName() const {
    const QString title = titleText().trimmed();
    // Serves as the suggested file name for export and the name for printing, and is "planilla"
    // when the title is blank.
    return title.isEmpty() ? QStringLiteral("planilla") : title;
}

QString SheetWindow::statusText() const {
    return m_status->text();
}

QString SheetWindow::titleText() const {
    return m_title->text();
}

QString SheetWindow::selectionText() const {
    const QItemSelectionModel *selection = m_view->selectionModel();
    const QItemSelection ranges = selection->selection();
    if (ranges.isEmpty())
        return {};
    // rows and columns from the ranges, not from every selected index: a whole table of
    // 100 000 rows is one range
    std::vector<bool> rowSelected(m_model->rowCount(), false);
    std::vector<bool> columnSelected(m_model->columnCount(), false);
    for (const QItemSelectionRange &range : ranges) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rowSelected[row] = true;
        for (int column = range.left(); column <= range.right(); ++column)
            columnSelected[column] = true;
    }
    QList<int> columns;
    for (int column = 0; column < int(columnSelected.size()); ++column) {
        if (columnSelected[column])
            columns << column;
    }
    // columns as the operator sees them, also after dragging a header elsewhere
    const QHeaderView *header = m_view->horizontalHeader();
    std::sort(columns.begin(), columns.end(),
              [header](int a, int b) { return header->visualIndex(a) < header->visualIndex(b); });
    // One range selects every cell in its rows and columns. With several ranges each cell is
    // checked, so the cells of the joined block that were not selected come out empty. Example:
    // cells (0,0) and (2,2) give a two-by-two block whose other two cells are empty.
    const bool oneRange = ranges.size() == 1;

    QStringList lines;
    QStringList headers;
    for (int column : columns)
        headers << clean(m_model->headerData(column, Qt::Horizontal).toString());
    lines << headers.join(QLatin1Char('\t'));
    for (int row = 0; row < int(rowSelected.size()); ++row) {
        if (!rowSelected[row])
            continue;
        QStringList line;
        for (int column : columns) {
            const bool selected = oneRange || selection->isSelected(m_model->index(row, column));
            line << (selected ? clean(m_model->cellText(row, column)) : QString());
        }
        lines << line.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void SheetWindow::copySelection() const {
    const QString text = selectionText();
    // With nothing selected the text is empty and the clipboard is left unchanged.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

QString SheetWindow::exportCsv() {
    const QString path =
        ui::askFileToWrite(QStringLiteral("Exportar planilla"), QStringLiteral("Archivos CSV"),
                           QStringLiteral("csv"), printName());
    // An empty path means the operator cancelled, so nothing is written or shown.
    if (path.isEmpty())
        return {};
    QString why;
    if (!writeSheetCsv(*m_model, path, CsvFormat::operatorFormat(), &why)) {
        ui::services().messageBox(
            QStringLiteral("No se pudo exportar la planilla a %1.\n\n%2").arg(path, why),
            ui::mb::OkOnly | ui::mb::Exclamation, windowTitle());
        return {};
    }
    const int rows = m_model->totalRows();
    // For many rows the first arg puts the count in %1 and leaves %2, which the second arg fills
    // with the path. For one row, the outer arg fills %1 with the path.
    m_status->setText((rows == 1 ? QStringLiteral("1 fila exportada a %1")
                                 : QStringLiteral("%1 filas exportadas a %2").arg(QLocale().toString(rows)))
                          .arg(path));
    return path;
}

void SheetWindow::printPreview() {
    // The lambda builds the printed table only when the preview calls it, from every row in the
    // current view order.
    const auto table = [this] {
        print::PrintTable printed;
        printed.company = m_printCompany;
        printed.title = titleText();
        const int rows = m_model->totalRows();
        printed.subtitle =
            rows == 1 ? QStringLiteral("1 fila") : QStringLiteral("%1 filas").arg(QLocale().toString(rows));
        printed.printedAt = QDateTime::currentDateTime();
        for (int column = 0; column < m_model->columnCount(); ++column) {
            const ColumnKind kind = columnKind(m_model->columnType(column));
            const QString heading = m_model->headerData(column, Qt::Horizontal).toString();
            // a column as wide as its widest text, within bounds, like the grid's
            printed.columns.append({heading, double(std::clamp(int(heading.size()), 4, 30)),
                                    kind == ColumnKind::Integer || kind == ColumnKind::Fractional});
        }
        for (int row = 0; row < rows; ++row) {
            QStringList cells;
            for (int column = 0; column < m_model->columnCount(); ++column) {
                cells << m_model->cellText(row, column);
                double &width = printed.columns[column].width;
                width = std::max(width, double(std::min(int(cells.last().size()), 30)));
            }
            printed.rows << cells;
        }
        return printed;
    };
    print::PrintPreviewWindow preview(table, printName(), this);
    preview.setWindowTitle(QStringLiteral("Vista previa - %1").arg(windowTitle()));
    // Shown modally, so the local preview and the lambda's captured this stay alive for as long as
    // the preview uses them.
    ui::services().showModal(&preview);
}

SheetWindow *SheetWindow::open(const QString &table, ado::Connection &connection, const QString &title,
                               QWidget *parent) {
    // The model stays in the unique_ptr until the window takes it.
    std::unique_ptr<SheetModel> model;
    try {
        // busy lives only inside the try, so the cursor is back to normal before any message box
        // appears.
        BusyCursor busy;
        model.reset(readSheet(connection, table));
    } catch (const RuntimeError &error) {
        tellUnreadable(table, title, error.description());
        return nullptr;
    }
    auto *window = new SheetWindow(model.release(), title, parent);
    window->show();
    return window;
}

SheetWindow *SheetWindow::open(const QString &table, const QString &connectionString, const QString &title,
                               QWidget *parent) {
    // A failure to connect is reported like a failure to read. The private connection lives until
    // this function returns, after the model has read all its rows.
    std::unique_ptr<ado::Connection> connection;
    try {
        BusyCursor busy;
        connection = openPrivateConnection(connectionString);
    } catch (const RuntimeError &error) {
        tellUnreadable(table, title, error.description());
        return nullptr;
    }
    return open(table, *connection, title, parent);
}

SheetWindow *showSheet(const QString &table, ado::Connection &connection, const QString &title,
                       QWidget *parent) {
    return SheetWindow::open(table, connection, title, parent);
}

SheetWindow *showSheet(const QString &table, const QString &connectionString, const QString &title,
                       QWidget *parent) {
    return SheetWindow::open(table, connectionString, title, parent);
}

} // namespace vta::forms
