/*
 * Runs one SELECT and shows its rows in a modal list. Each column has an editable combo box above
 * it. Typing in a box selects the first row whose cell in that column starts with the text. F5
 * rebuilds the statement and reloads it from the server. The caller sets the public fields and
 * then calls Form_Load, which runs its steps in order: widen the statement, open it, build the
 * columns, read the rows, close, apply saved widths, size the window. Keys typed in the boxes or
 * over the list pass through one event filter into searchBoxKey or listKey. accept and reject
 * leave the chosen values in Valores, Cantidades and ValorDevuelto for the caller to read.
 */
#include "lookup/Lib_FrmCons3.h"

#include "app/Configuration.h"
#include "app/ErrorReport.h"
#include "app/ServerClock.h"
#include "app/SiblingPrograms.h"
#include "data/DB_Dll.h"
#include "lookup/DefaultTicks.h"
#include "lookup/LookupRowsModel.h"
#include "lookup/SavedColumnWidths.h"
#include "lookup/ServerSearch.h"
#include "lookup/StockColour.h"
#include "lookup/Twips.h"
#include "platform/ado/AdoTypes.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/StepRunner.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/TextFunctions.h"
#include "platform/support/ValueConversions.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WindowPreparation.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace vta::lookup {

namespace {

// Heading of the column that holds per-row quantities; IndiceColumna matches it trimmed and
// case-insensitively, asterisks included.
const QString kQuantityHeader = QStringLiteral("**Cantidad**");
const QColor kFocusedBox(0, 255, 255);     // the suite's 16776960
const QColor kUnfocusedBox(255, 255, 255); // 16777215
// Space left between two adjacent search boxes, taken off each column's width in placeSearchBoxes.
constexpr int kSearchBoxGapTwips = 50;

// The word after the first "from": the table the statement reads.
QString tableAfterFrom(const QString &statement) {
    // For "select id, nombre from clientes where x" the first "from" is found, "clientes where x"
    // remains after it, and the text before the first blank, "clientes", is returned; with no
    // "from" the result is empty.
    const qsizetype from = statement.indexOf(QLatin1String("from"), 0, Qt::CaseInsensitive);
    if (from < 0)
        return {};
    const QString rest = statement.mid(from + 4).trimmed();
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    return (blank < 0 ? rest : rest.left(blank)).trimmed();
}

// Returns the 0-based position of the field whose name equals `name` trimmed and ignoring case, or
// -1 when no field matches.
int fieldIndex(const ado::Fields &fields, const QString &name) {
    for (int i = 0; i < fields.Count(); ++i)
        if (fields.Item(i).Name().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void paintBox(QComboBox *box, const QColor &colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
    // An editable combo draws its text in its own line edit, so that widget gets the same base
    // colour or the highlight would not show.
    if (box->lineEdit())
        box->lineEdit()->setPalette(palette);
}

// One decimal place, so 3 becomes "3.0" and 2.25 becomes "2.2" or "2.3" by QString::number's
// rounding.
QString quantityText(double quantity) {
    return QString::number(quantity, 'f', 1);
}

} // namespace

Lib_FrmCons3::Lib_FrmCons3(QWidget *parent)
    : QDialog(parent)
    , m_model(new LookupRowsModel(this)) {
    setObjectName(QStringLiteral("Lib_FrmCons3"));
    setWindowTitle(QStringLiteral("Consulta..."));

    // Buttons never take Enter by themselves, so eventFilter decides whether Enter accepts a row.
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false); // Enter belongs to the list and the search boxes
        return b;
    };
    CmdTodos = button("CmdTodos", QStringLiteral("&Marcar"));
    CmdNuevo = button("CmdNuevo", QStringLiteral("N&uevo"));
    CmdNueva = button("CmdNueva", QStringLiteral("&Nueva Busqueda"));
    CmdCancelar = button("CmdCancelar", QStringLiteral("&Cancelar"));
    CmdAceptar = button("CmdAceptar", QStringLiteral("&Aceptar"));

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    picFields = new QWidget(this);
    picFields->setObjectName(QStringLiteral("picFields"));
    lblFieldName = new QLabel(picFields);
    lblFieldName->setObjectName(QStringLiteral("lblFieldName"));
    lblFieldName->hide();
    // Box 0 is created before the strip's height is fixed, because the strip is exactly as tall as
    // a box.
    searchBox(0);
    picFields->setFixedHeight(CmbSearch[0]->sizeHint().height());

    ListView1 = new QTableView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(m_model);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    ListView1->setWordWrap(false);
    ListView1->setShowGrid(false);
    ListView1->verticalHeader()->hide();
    // Rows of one height: the view never measures thousands of rows to lay them out.
    ListView1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListView1->horizontalHeader()->setSectionsClickable(true);
    ListView1->horizontalHeader()->setHighlightSections(false);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListView1->installEventFilter(this);

    MNU_Emergente = new QMenu(this);
    MNU_Emergente->setObjectName(QStringLiteral("MNU_Emergente"));
    QAction *fill = MNU_Emergente->addAction(QStringLiteral("Llenar Con Posibles Valores"));
    fill->setObjectName(QStringLiteral("MNU_Llena"));
    MNU_Emergente->addSeparator();
    MNU_Emergente->addAction(QStringLiteral("Cancelar"));
    // The menu item only records a marker; nothing in this file reads m_fillMarker.
    connect(fill, &QAction::triggered, this, [this] { m_fillMarker = QStringLiteral("-1"); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { MNU_Emergente->popup(ListView1->viewport()->mapToGlobal(at)); });

    auto *caption = new QLabel(QStringLiteral("CONSULTA"), this);
    auto *commands = new QHBoxLayout;
    commands->addWidget(CmdTodos);
    commands->addWidget(CmdNuevo);
    commands->addStretch();
    commands->addWidget(CmdNueva);
    commands->addWidget(CmdCancelar);
    commands->addWidget(CmdAceptar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(picFields);
    layout->addWidget(ListView1, 1);
    layout->addWidget(HScroll1);
    layout->addLayout(commands);

    connect(CmdAceptar, &QPushButton::clicked, this, &Lib_FrmCons3::accept);
    connect(CmdCancelar, &QPushButton::clicked, this, &Lib_FrmCons3::reject);
    connect(CmdTodos, &QPushButton::clicked, this, &Lib_FrmCons3::toggleAll);
    connect(CmdNuevo, &QPushButton::clicked, this, &Lib_FrmCons3::openMaintenance);
    connect(CmdNueva, &QPushButton::clicked, this, &Lib_FrmCons3::newSearch);
    connect(ListView1, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    connect(ListView1->horizontalHeader(), &QHeaderView::sectionClicked, this, &Lib_FrmCons3::sortByHeader);
    connect(ListView1->horizontalHeader(), &QHeaderView::sectionResized, this,
            &Lib_FrmCons3::placeSearchBoxes);
    // The strip of search boxes follows the list's columns when either scroll bar moves.
    QScrollBar *listBar = ListView1->horizontalScrollBar();
    // QScrollBar::setValue emits valueChanged only when the value really changes, so the two-way
    // link between the bars settles instead of looping.
    connect(listBar, &QScrollBar::rangeChanged, HScroll1, &QScrollBar::setRange);
    connect(listBar, &QScrollBar::valueChanged, HScroll1, &QScrollBar::setValue);
    connect(HScroll1, &QScrollBar::valueChanged, listBar, &QScrollBar::setValue);
    connect(listBar, &QScrollBar::valueChanged, this, &Lib_FrmCons3::placeSearchBoxes);

    resize(640, 440);
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

// Creates boxes lazily up to `index`; each box keeps its position in the "Index" property and in
// the lambda's copy of boxNumber, so a box's edits always search its own column. Boxes are never
// deleted, only hidden when a later statement has fewer columns.
QComboBox *Lib_FrmCons3::searchBox(int index) {
    while (CmbSearch.size() <= index) {
        auto *box = new QComboBox(picFields);
        box->setObjectName(QStringLiteral("CmbSearch"));
        box->setProperty("Index", int(CmbSearch.size()));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
        paintBox(box, kUnfocusedBox);
        box->installEventFilter(this);
        // Key presses reach the line edit, not the combo, so both are watched and boxIndex maps
        // either one back to the box.
        box->lineEdit()->installEventFilter(this);
        const int boxNumber = int(CmbSearch.size());
        connect(box, &QComboBox::editTextChanged, this, [this, boxNumber] { searchInBox(boxNumber); });
        CmbSearch << box;
    }
    return CmbSearch[index];
}

// -1 means the watched object is neither a search box nor the line edit of one.
int Lib_FrmCons3::boxIndex(const QObject *watched) const {
    for (int i = 0; i < CmbSearch.size(); ++i)
        if (watched == CmbSearch[i] || watched == CmbSearch[i]->lineEdit())
            return i;
    return -1;
}

// ---------------------------------------------------------------------------------------
// Loading

void Lib_FrmCons3::Form_Load() {
    // Every load recomputes the article mode from the current statement: it is on when the text
    // "articulos" appears anywhere in the statement, ignoring case.
    m_articles = SQL.contains(QLatin1String("articulos"), Qt::CaseInsensitive);
    Valores.clear();
    Cantidades.clear();
    m_model->clear();
    m_model->setCheckable(CheckBoxes);
    QFont listFont = ListView1->font();
    listFont.setBold(true);
    listFont.setPointSize(10);
    ListView1->setFont(listFont);
    // Row height is fixed from the bold 10-point font plus 4 pixels, to match the fixed section
    // resize mode set in the constructor.
    ListView1->verticalHeader()->setDefaultSectionSize(QFontMetrics(listFont).height() + 4);
    // A blank statement means the caller fills the rows itself through useSingleColumn and addRow.
    if (SQL.trimmed().isEmpty()) {
        ui::prepareWindow(this, 0);
        return;
    }

    // The program has one data-access object: the main session serves UsarUDBC too.
    data::DB_Dll &db = data::mainDb();
    ado::Recordset rs;
    // The caller's filter is the first search only: an F5 or a new search starts from its
    // first row, not from a row the old filter happens to find in the new list.
    const bool firstLoad = m_initialSql.isEmpty();
    runSteps({[&] {
                  // The trailing blank also ends up in m_initialSql, which newSearch restores.
                  SQL += QLatin1Char(' ');
                  m_table = tableAfterFrom(SQL);
                  if (m_initialSql.isEmpty())
                      m_initialSql = SQL;
              },
              [&] {
                  QString statement = SQL;
                  db.AbrirRecordset(statement, rs, nullptr, ado::cursortype::ForwardOnly,
                                    ado::locktype::ReadOnly, -1, true);
              },
              [&] {
                  // A statement that did not open was already reported by the data layer.
                  if (rs.State() == ado::objectstate::Closed)
                      return;
                  try {
                      Encolumnar(rs);
                  } catch (const RuntimeError &error) {
                      // The columns stop where they failed; the operator is told, with OK only.
                      ui::services().messageBox(error.description(), ui::mb::OkOnly);
                  }
                  Leer(rs, 0, 0);
                  // A fresh load shows the server's order until a header is clicked again.
                  ListView1->horizontalHeader()->setSortIndicatorShown(false);
                  if (OrdenarPorLwv)
                      m_model->sort(0, m_sortOrder);
                  if (firstLoad && !FiltroInicial.trimmed().isEmpty())
                      CmbSearch[0]->setEditText(FiltroInicial);
                  makeFirstRowCurrent();
              },
              [&] { db.CierraRecordset(rs); }, [&] { AplicarAnchosGuardados(); }, [&] { CalcularAncho(); },
              [&] { ui::prepareWindow(this, 0); }},
             app::reportaErrorHandler(QStringLiteral("FORM_LOAD")));
}

// Sets each column's width in characters from the field's defined size. Currency and numeric
// fields get 12, and the size is capped at 60. The "@10" setting adds 10 outside article mode, so
// a 100-character text field gets 60 + 10 = 70. A search box is bound to each field through its
// "Tag" property.
void Lib_FrmCons3::Encolumnar(ado::Recordset &rs) {
    const ado::Fields fields = rs.Fields();
    const bool articleTable = SQL.contains(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) ||
                              SQL.contains(QLatin1String("STK_MA_ARTICULOS"), Qt::CaseInsensitive);
    QStringList headers;
    QList<int> characters;
    try {
        for (int i = 0; i < fields.Count(); ++i) {
            const ado::Field field = fields.Item(i);
            qint64 width = field.DefinedSize();
            if (field.Type() == ado::adotype::Currency || field.Type() == ado::adotype::Numeric)
                width = 12;
            if (width >= 60)
                width = 60;
            if (ValoresDefault == QLatin1String("@10") && !m_articles)
                width += 10;

            QString header = field.Name();
            // In the article views, PRECIO1 to PRECIO8 are headed by the configured name of that
            // price class, for example NOM_PCLASE3 for PRECIO3.
            if (articleTable) {
                for (int n = 1; n <= 8; ++n) {
                    if (header.compare(QStringLiteral("PRECIO%1").arg(n), Qt::CaseInsensitive) != 0)
                        continue;
                    const QString name = app::Cfg(QStringLiteral("NOM_PCLASE%1").arg(n)).trimmed();
                    if (!name.isEmpty()) // an unnamed price class keeps the field's name
                        header = name;
                }
            }
            QComboBox *box = searchBox(i);
            box->setProperty("Tag", field.Name());
            box->show();
            characters << int(width);
            headers << header;
        }
    } catch (const RuntimeError &) {
        // The columns built before the error keep their headings and widths.
        showColumns(headers, characters);
        // Rethrown after the partial columns are shown, so Form_Load still reports the error.
        throw;
    }
    showColumns(headers, characters);
}

void Lib_FrmCons3::showColumns(const QStringList &headers, const QList<int> &characters) {
    // Boxes left over from a statement with more columns are hidden here.
    for (int i = int(headers.size()); i < CmbSearch.size(); ++i)
        CmbSearch[i]->hide();
    m_model->setHeaders(headers);
    ListView1->horizontalHeader()->setStretchLastSection(false);
    // A short code still shows its whole heading, or the operator cannot tell the columns apart.
    const QHeaderView *heading = ListView1->horizontalHeader();
    // Header margins on both sides plus room for the sort mark, so a heading still fits once a
    // sort indicator appears.
    const int headingMargins = 2 * heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading) +
                               heading->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, heading);
    for (int i = 0; i < characters.size(); ++i) {
        const int headingWidth = heading->fontMetrics().horizontalAdvance(headers[i]) + headingMargins;
        // Each column takes the wider of its character width and its heading width. The result
        // goes through twips so setColumnWidthTwips can clamp it to its range.
        setColumnWidthTwips(i,
                            pixelsToTwips(std::max(columnWidthForCharacters(characters[i]), headingWidth)));
    }
}

// GetRows returns the data column by column, so a cell is columns[field][row]. The first cell is
// only trimmed, while the others pass through fitText. All rows are handed to the model in one
// setRows call.
void Lib_FrmCons3::Leer(ado::Recordset &rs, int, int) {
    const ado::Fields fields = rs.Fields();
    // Ticks are computed only in checkbox mode, from the returned field's value checked against
    // ValoresDefault; a missing field leaves every row unticked.
    const int returnedField = CheckBoxes ? fieldIndex(fields, CampoDevuelto) : -1;
    int reorderField = -1;
    int stockField = -1;
    // Stock colours apply only in article mode with MuestraStock set to "SI", and only when both
    // PUNTOPEDIDO and Stock are present.
    const bool colourByStock =
        m_articles && MuestraStock.trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    if (colourByStock) {
        reorderField = fieldIndex(fields, QStringLiteral("PUNTOPEDIDO"));
        stockField = fieldIndex(fields, QStringLiteral("Stock"));
    }
    const QColor levels[] = {suiteColour(StkNivel1), suiteColour(StkNivel2), suiteColour(StkNivel3),
                             suiteColour(StkNivel4)};

    // Every row in one read; then one reset of the model, whatever the number of rows.
    // An empty result has no rows to read (GetRows refuses a recordset at its end).
    const QList<QList<Variant>> columns = rs.Eof() ? QList<QList<Variant>>() : rs.GetRows(-1);
    const int fieldCount = int(columns.size());
    // With no fields there are no rows; otherwise every column has the same length, so the first
    // one gives the row count.
    const qsizetype rowCount = fieldCount > 0 ? columns[0].size() : 0;
    QList<LookupRowsModel::Row> rows;
    rows.reserve(rowCount);
    for (qsizetype r = 0; r < rowCount; ++r) {
        LookupRowsModel::Row row;
        row.cells.reserve(fieldCount);
        row.cells << support::valueToText(columns[0][r]).trimmed();
        for (int j = 1; j < fieldCount; ++j)
            row.cells << support::fitText(support::valueToText(columns[j][r]));
        if (returnedField >= 0) {
            row.checked = isAmongDefaults(ValoresDefault, support::valueToText(columns[returnedField][r]));
        }
        if (reorderField >= 0 && stockField >= 0)
            row.colour = levels[stockLevel(columns[reorderField][r].toCurrency(),
                                           columns[stockField][r].toCurrency()) -
                                1];
        rows << std::move(row);
    }
    m_model->setRows(std::move(rows));
}

// ---------------------------------------------------------------------------------------
// Widths and layout

void Lib_FrmCons3::setColumnWidthTwips(int column, int twips) {
    // The clamp is done in twips, so saved and computed widths share one range.
    ListView1->setColumnWidth(column, twipsToPixels(std::clamp(twips, kMinColumnTwips, kMaxColumnTwips)));
}

int Lib_FrmCons3::columnWidthForCharacters(int characters) const {
    // Measured in the list's own (bold) font, with room for the cell's margins, so that a
    // column of n characters shows n characters rather than an ellipsis.
    const int margins =
        2 * (ListView1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ListView1) + 1);
    // The width of n copies of 'X' in the list's own font, plus the focus-frame margins and one
    // pixel on each side.
    return QFontMetrics(ListView1->font()).horizontalAdvance(QString(characters, QLatin1Char('X'))) + margins;
}

int Lib_FrmCons3::columnWidthTwips(int column) const {
    return pixelsToTwips(ListView1->columnWidth(column));
}

void Lib_FrmCons3::AplicarAnchosGuardados() {
    QString table = m_table;
    // Saved widths for Stk_ma_articulos are looked up under VT_MA_ARTICULOS.
    if (table.compare(QLatin1String("Stk_ma_articulos"), Qt::CaseInsensitive) == 0)
        table = QStringLiteral("VT_MA_ARTICULOS");
    const auto widths = readSavedWidths(savedWidthsPath(), table);
    // With nothing saved, the computed widths stay; CalcularAncho places the boxes afterwards in
    // any case.
    if (!widths)
        return;
    // Only columns that exist and have a saved entry change. An empty entry keeps the width that
    // Encolumnar computed.
    for (int i = 0; i < std::min(int(widths->size()), m_model->columnCount()); ++i)
        if (const std::optional<int> width = widths->at(i))
            setColumnWidthTwips(i, *width);
    placeSearchBoxes();
}

void Lib_FrmCons3::GuardarAnchos() {
    QList<int> widths;
    for (int i = 0; i < m_model->columnCount(); ++i)
        widths << columnWidthTwips(i);
    // Widths are stored in twips under the statement's table name, one entry per model column.
    if (!writeSavedWidths(savedWidthsPath(), m_table, widths))
        ui::services().messageBox(QStringLiteral("No se pudieron guardar los anchos de las columnas en ") +
                                      savedWidthsPath(),
                                  ui::mb::Critical, QStringLiteral("Aviso al Operador"));
}

// The window is as wide as all columns plus 360 + 280 twips of margin. If the columns plus 360
// twips already reach the available screen width, the window becomes the screen width minus 480
// twips. Either way it is never narrower than the layout's minimum. Without a screen, 1024 pixels
// stands in as the screen width.
void Lib_FrmCons3::CalcularAncho() {
    int sum = 0;
    for (int i = 0; i < m_model->columnCount(); ++i)
        sum += ListView1->columnWidth(i);
    placeSearchBoxes();
    const int listWidth = sum + twipsToPixels(360);
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int width = listWidth + twipsToPixels(360) >= screenWidth ? screenWidth - twipsToPixels(480)
                                                                    : listWidth + twipsToPixels(280);
    resize(std::max(width, minimumSizeHint().width()), height());
}

void Lib_FrmCons3::placeSearchBoxes() {
    const QHeaderView *header = ListView1->horizontalHeader();
    // The horizontal offset of the list's viewport inside the box strip, so a box lines up with
    // its column's left edge.
    const int left =
        ListView1->viewport()->mapTo(this, QPoint(0, 0)).x() - picFields->mapTo(this, QPoint(0, 0)).x();
    for (int i = 0; i < CmbSearch.size(); ++i) {
        QComboBox *box = CmbSearch[i];
        if (i >= m_model->columnCount()) {
            box->hide();
            continue;
        }
        // sectionViewportPosition turns negative as the list scrolls right, so boxes slide along
        // with their columns; a very narrow column still gets a 1-pixel box.
        const int width = std::max(header->sectionSize(i) - twipsToPixels(kSearchBoxGapTwips), 1);
        box->setGeometry(left + header->sectionViewportPosition(i), 0, width, picFields->height());
        box->show();
    }
}

void Lib_FrmCons3::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    placeSearchBoxes();
}

// Stretching the last section keeps the single column as wide as the list when the window is
// resized.
void Lib_FrmCons3::useSingleColumn(const QString &titulo) {
    m_model->setHeaders({titulo});
    ListView1->horizontalHeader()->setStretchLastSection(true);
    ListView1->setColumnWidth(0, ListView1->viewport()->width());
    searchBox(0)->setProperty("Tag", titulo);
    placeSearchBoxes();
}

void Lib_FrmCons3::addRow(const QString &text, bool checked) {
    // Reapplied on each row because the caller may set CheckBoxes after construction.
    m_model->setCheckable(CheckBoxes);
    // One cell, the given tick, and no stock colour.
    m_model->appendRow({{text}, checked, {}});
    makeFirstRowCurrent();
}

void Lib_FrmCons3::hideNewSearch() {
    CmdNueva->hide();
}

void Lib_FrmCons3::uncheckAll() {
    m_model->setAllChecked(false);
}

void Lib_FrmCons3::fitWidthToCharacters(int longestChars) {
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    // For example, 40 characters give 4800 twips; the result is capped at the screen width and
    // never falls below the minimum size.
    const int width = twipsToPixels(longestChars * 120);
    resize(width >= screenWidth ? screenWidth : std::max(width, minimumSizeHint().width()), height());
}

// ---------------------------------------------------------------------------------------
// Searching and sorting

int Lib_FrmCons3::IndiceColumna(const QString &Columna) const {
    const QStringList &headers = m_model->headers();
    for (int i = 0; i < headers.size(); ++i)
        if (headers[i].trimmed().compare(Columna.trimmed(), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

int Lib_FrmCons3::Busqueda(int Clave, const QString &QueValor) {
    const int row = m_model->findPrefix(Clave, QueValor);
    if (row >= 0)
        selectRow(row);
    // findPrefix's -1 becomes 0, and any row found becomes 1-based.
    return row + 1;
}

void Lib_FrmCons3::selectRow(int row) {
    const QModelIndex index = m_model->index(row, 0);
    // Sets the current index and the row selection together, replacing any previous selection.
    ListView1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    ListView1->scrollTo(index);
}

void Lib_FrmCons3::makeFirstRowCurrent() {
    // Enter takes a row at once and Down moves from the first one, as in any list.
    if (selectedRow() < 0 && m_model->rowCount() > 0)
        selectRow(0);
}

int Lib_FrmCons3::selectedRow() const {
    const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void Lib_FrmCons3::searchInBox(int index) {
    // A box left from a wider earlier statement has no column to search.
    if (index < m_model->columnCount())
        Busqueda(index, CmbSearch[index]->currentText().trimmed());
}

// serverSearchStatement builds a new statement from the current one, the box's field name in
// "Tag", the typed text and the LIKE setting. The reload keeps m_initialSql, so newSearch can
// return to the caller's statement.
void Lib_FrmCons3::serverSearch(int index) {
    QComboBox *box = CmbSearch[index];
    const ServerSearch search =
        serverSearchStatement(SQL, box->property("Tag").toString(), box->currentText(), CfgUsaConsultaLIKE);
    box->setEditText(search.boxText);
    box->clearEditText();
    SQL = search.statement;
    Form_Load();
}

void Lib_FrmCons3::newSearch() {
    // Restores the first statement, trailing blank included; FiltroInicial is not reapplied
    // because firstLoad is false from then on.
    SQL = m_initialSql;
    Form_Load();
    CmbSearch[0]->setFocus();
}

void Lib_FrmCons3::sortByHeader(int column) {
    // The order flips on every header click, even when a different column is clicked.
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_model->sort(column, m_sortOrder);
    ListView1->horizontalHeader()->setSortIndicatorShown(true);
    ListView1->horizontalHeader()->setSortIndicator(column, m_sortOrder);
    // After reordering, the view scrolls back to the selected row so it stays in sight.
    if (const int row = selectedRow(); row >= 0)
        ListView1->scrollTo(m_model->index(row, 0));
}

// ---------------------------------------------------------------------------------------
// Keys

bool Lib_FrmCons3::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ListView1) {
        // All list keys go to listKey; keys it does not handle return false and reach the list's
        // own handling.
        if (event->type() == QEvent::KeyPress)
            return listKey(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::Resize)
            placeSearchBoxes();
        return QDialog::eventFilter(watched, event);
    }
    const int index = boxIndex(watched);
    if (index < 0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // The focused box becomes the column that typing over the list continues in.
        m_currentColumn = index;
        paintBox(CmbSearch[index], kFocusedBox);
        break;
    case QEvent::FocusOut:
        paintBox(CmbSearch[index], kUnfocusedBox);
        break;
    case QEvent::MouseButtonPress:
        // Clicking a box searches again with its current text, so the selection follows the column
        // that was just clicked.
        searchInBox(index);
        break;
    case QEvent::KeyPress:
        return searchBoxKey(index, static_cast<QKeyEvent *>(event));
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool Lib_FrmCons3::searchBoxKey(int index, QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        // A row the box's text found stays the operator's choice: only the focus moves. With
        // nothing typed (a fresh list, or the one an F5 brought) the key moves in the list too.
        if (CmbSearch[index]->currentText().trimmed().isEmpty()) {
            // A copy of the key is sent rather than the event itself, because the original still
            // belongs to the box's line edit.
            QKeyEvent moved(event->type(), event->key(), event->modifiers());
            QCoreApplication::sendEvent(ListView1, &moved);
        }
        ListView1->setFocus();
        return true;
    case Qt::Key_F5:
        serverSearch(index);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // "&Aceptar" is the window's default button: the row the typing found is taken.
        accept();
        return true;
    // F12 reports a shortage only in article mode; elsewhere the key is left to the box.
    case Qt::Key_F12:
        if (!m_articles)
            return false;
        reportShortage();
        return true;
    default:
        // Returning false lets the line edit handle normal typing, which then searches through
        // editTextChanged.
        return false;
    }
}

bool Lib_FrmCons3::listKey(QKeyEvent *event) {
    bool handled = false;
    runSteps({[&] {
                 const int key = event->key();
                 const bool shift = event->modifiers() & Qt::ShiftModifier;
                 const int row = selectedRow();
                 handled = true;
                 // Space toggles the selected row's tick only in checkbox mode; otherwise Space
                 // falls through to the printable-text branch and goes into the search box.
                 if (key == Qt::Key_Space && CheckBoxes) {
                     if (row >= 0)
                         m_model->setChecked(row, !m_model->isChecked(row));
                 } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                     accept();
                 } else if (key == Qt::Key_Insert && UsaCantidades) {
                     if (row >= 0)
                         shift ? askQuantity(row) : changeQuantity(row, 1);
                 } else if (key == Qt::Key_Delete && UsaCantidades && !shift) {
                     if (row >= 0)
                         changeQuantity(row, -1);
                 } else if (key == Qt::Key_F12 && m_articles) {
                     reportShortage();
                 } else if (key == Qt::Key_Backspace) {
                     // Backspace moves to the current column's box and removes its last character;
                     // the new text searches again at once.
                     QComboBox *box = searchBox(std::min(m_currentColumn, int(CmbSearch.size()) - 1));
                     box->setFocus();
                     QString text = box->currentText();
                     text.chop(1);
                     box->setEditText(text);
                 } else if (const QString text = event->text();
                            !text.isEmpty() && text.at(0).isPrint() &&
                            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                     // What the operator types over the list goes on in the search box.
                     typeIntoCurrentBox(text);
                 } else {
                     // Any key not listed here, such as the arrow keys, is left to the list.
                     handled = false;
                 }
             }},
             app::reportaErrorHandler(QStringLiteral("ListView1_KeyDown")));
    return handled;
}

void Lib_FrmCons3::typeIntoCurrentBox(const QString &text) {
    // The column is clamped to the list's columns; with no columns box 0 is used.
    QComboBox *box = searchBox(std::clamp(m_currentColumn, 0, std::max(m_model->columnCount(), 1) - 1));
    box->setFocus();
    box->setEditText(box->currentText() + text);
}

// ---------------------------------------------------------------------------------------
// Quantities

void Lib_FrmCons3::changeQuantity(int row, int step) {
    // Does nothing when the list has no quantity column.
    const int column = IndiceColumna(kQuantityHeader) - 1;
    if (column < 0)
        return;
    // The cell is read as an integer count of ten-thousandths and divided back, so "2.5" becomes
    // 2.5 before the step is added.
    const double quantity =
        double(support::textToTenThousandths(m_model->text(row, column))) / 10000.0 + step;
    // Adding always ticks the row. Subtracting from 2.5 gives 1.5 and keeps the tick. Subtracting
    // from 1.0 or 0.5 gives a result of zero or less, which unticks the row and writes zero.
    if (step > 0) {
        m_model->setText(row, column, quantityText(quantity));
        m_model->setChecked(row, true);
    } else if (quantity > 0) {
        m_model->setText(row, column, quantityText(quantity));
    } else {
        m_model->setChecked(row, false);
        m_model->setText(row, column, QStringLiteral("0.00"));
    }
}

void Lib_FrmCons3::askQuantity(int row) {
    const int column = IndiceColumna(kQuantityHeader) - 1;
    if (column < 0)
        return;
    const std::optional<QString> answer =
        ui::services().inputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."),
                                QStringLiteral("Carga de Datos"), m_model->text(row, column).trimmed());
    if (!answer)
        return;
    const std::optional<qint64> quantity = support::parseNumberText(*answer);
    if (!quantity)
        return; // not a number: the quantity stays as it was
    // The parsed number is also in ten-thousandths; zero or a negative quantity unticks the row.
    m_model->setText(row, column, quantityText(double(*quantity) / 10000.0));
    m_model->setChecked(row, *quantity > 0);
}

Variant Lib_FrmCons3::quantityOf(int row) const {
    const int column = IndiceColumna(kQuantityHeader) - 1;
    // Without a quantity column, an empty text is converted instead.
    return support::textToNumber(column < 0 ? QString() : m_model->text(row, column));
}

// ---------------------------------------------------------------------------------------
// Commands

QString Lib_FrmCons3::cell(int row, const QString &column) const {
    const int index = IndiceColumna(column);
    // An empty text when the column does not exist.
    return index == 0 ? QString() : m_model->text(row, index - 1);
}

void Lib_FrmCons3::accept() {
    Valores.clear();
    Cantidades.clear();
    if (CheckBoxes) {
        // The first heading becomes the returned field and stays in CampoDevuelto for later calls.
        if (CampoDevuelto.isEmpty())
            CampoDevuelto = m_model->headers().value(0);
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (!m_model->isChecked(row))
                continue;
            // In checkbox mode, each ticked row adds one value and, with quantities on, one
            // quantity at the same position. ValorDevuelto is not set in this mode.
            Valores << Variant(cell(row, CampoDevuelto));
            if (UsaCantidades)
                Cantidades << quantityOf(row);
        }
    } else {
        const int row = selectedRow();
        if (row >= 0) {
            // A single row gives one value per requested column, and a quantity next to each one,
            // so Valores and Cantidades keep the same length.
            for (const QString &column : CmpsDevueltos) {
                Valores << Variant(cell(row, column));
                if (UsaCantidades)
                    Cantidades << quantityOf(row);
            }
            // ValorDevuelto comes from CampoDevuelto when one is named, otherwise from the last
            // requested column. With no selected row, it keeps whatever it held before.
            if (!CampoDevuelto.trimmed().isEmpty())
                ValorDevuelto = Variant(cell(row, CampoDevuelto));
            else
                ValorDevuelto = Valores.isEmpty() ? Variant() : Valores.last();
        }
    }
    QDialog::accept();
}

// Cancelling leaves every result empty, so the caller can tell that nothing was chosen.
void Lib_FrmCons3::reject() {
    ValorDevuelto = Variant();
    Valores.clear();
    Cantidades.clear();
    QDialog::reject();
}

void Lib_FrmCons3::toggleAll() {
    m_model->toggleAllChecked();
}

void Lib_FrmCons3::openMaintenance() {
    // The technicians are this very program; every other table has its own program in the
    // suite, started by the table's name (the launcher tells the operator when it is not
    // installed here).
    const QString program = m_table.compare(QLatin1String("V_TA_TECNICOS"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("SHELL:V_TA_Tecnicos")
                                : QStringLiteral("SHELL:") + m_table;
    qint64 processId = 0;
    app::MenuExes(program, QString(), processId);
}

void Lib_FrmCons3::reportShortage() {
    // Needs a selected row; the article code and description come from the columns headed
    // idarticulo and Descripcion.
    const int row = selectedRow();
    if (row < 0)
        return;
    const QString code = cell(row, QStringLiteral("idarticulo"));
    const QString description = cell(row, QStringLiteral("Descripcion"));
    const int answer =
        ui::services().messageBox(QStringLiteral("Desea informar el articulo ") + code + QLatin1Char(' ') +
                                      description + QStringLiteral("\ncomo un faltante de stock?"),
                                  ui::mb::YesNo | ui::mb::Question, QStringLiteral("Atención!"));
    if (answer != answer::Yes)
        return;
    // Every value goes through textLiteral for quoting. The code is fitted to 25 characters and
    // stamped with the workstation time and the session's user.
    QString statement =
        QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values(") +
        sql::textLiteral(app::workstationNow().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))) +
        QLatin1Char(',') + sql::textLiteral(support::fitText(code, 25)) + QLatin1Char(',') +
        sql::textLiteral(description.trimmed()) + QLatin1Char(',') +
        sql::textLiteral(data::mainDb().gUsuario) + QLatin1Char(')');
    data::mainDb().EjecutaConsultaSQL(statement);
}

void Lib_FrmCons3::Form_Unload() {
    // The flag is reset on unload, so the next use of the window starts without it.
    UsarUDBC = false;
    if (GrabarCfg)
        GuardarAnchos();
    m_model->clear();
}

void Lib_FrmCons3::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The operator starts typing at once: the cursor waits in the search box.
    if (!CmbSearch.isEmpty() && !isAncestorOf(focusWidget()))
        searchBox(m_currentColumn)->setFocus();
}

} // namespace vta::lookup
