/*
 * Builds a tree of coded rows from a statement, then lets the operator find nodes, tick them and
 * accept them. Form_Load remembers the first statement, clears Valores and picks a builder. Both
 * builders go through buildTree. It reads every row, hangs each row under its parent while the
 * tree is still off screen, then inserts the root once. m_nodes and m_nodeTexts are parallel lists
 * in row order: searchAsTyped scans the texts, and acceptChosen turns the ticked or current nodes
 * into Valores and ValorDevuelto through valueOf. An event filter on the search box sends arrow
 * and page keys to the tree, runs F5 against the server and recolours the box on focus changes.
 */
#include "lookup/Lib_FrmCons3Tree.h"

#include "lookup/CodeTree.h"
#include "lookup/SubtreeCheck.h"
#include "lookup/TreeSearch.h"
#include "lookup/TreeStatements.h"

#include "app/ErrorReport.h"
#include "data/DB_Dll.h"
#include "platform/ado/Recordset.h"
#include "platform/core/StepRunner.h"
#include "platform/support/ValueConversions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vta::lookup {

namespace {

// Every node's key is this prefix plus its code, so a row with code "0102" gets "A0102".
// acceptChosen strips kRootKey.size() characters to get the code back.
const QString kRootKey = QStringLiteral("A");
const QString kRootText = QStringLiteral("Consulta...");
// The code is kept apart from the shown text, in column 0's user role.
constexpr int kKeyRole = Qt::UserRole;

// The search box shows cyan while it has the focus, white otherwise.
void paintSearchBox(QComboBox *box, bool focused) {
    QPalette palette = box->palette();
    // The editable combo draws its text through its line edit, so the line edit gets the same
    // palette below.
    palette.setColor(QPalette::Base, focused ? QColor(0, 255, 255) : QColor(Qt::white));
    box->setPalette(palette);
    // A non-editable combo has no line edit, and lineEdit() then returns null.
    if (box->lineEdit())
        box->lineEdit()->setPalette(palette);
}

QString keyOf(const QTreeWidgetItem *node) {
    return node->data(0, kKeyRole).toString();
}

// Setting an explicit Unchecked state is what makes the check box appear. The item has no owner
// until it is added to a parent or to the tree.
QTreeWidgetItem *newNode(const QString &key, const QString &text, bool checkable) {
    auto *node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, kKeyRole, key);
    if (checkable)
        node->setCheckState(0, Qt::Unchecked);
    return node;
}

// The value of `column` in the row of `table` whose `column` is `code`; Empty when none.
Variant lookedUp(const QString &table, const QString &column, const QString &code) {
    // The recordset is closed whether or not the code was found.
    ado::Recordset found;
    Variant value;
    if (data::mainDb().ExisteEnTabla(table, code, column, &found))
        value = Variant(support::valueToText(found.Fields()[column].Value()).trimmed());
    data::mainDb().CierraRecordset(found);
    return value;
}

} // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Lib_FrmCons3Tree"));
    setWindowTitle(kRootText);
    resize(520, 560);

    picFields = new QWidget(this);
    picFields->setObjectName(QStringLiteral("picFields"));
    lblFieldName = new QLabel(QStringLiteral("Buscar:"), picFields);
    lblFieldName->setObjectName(QStringLiteral("lblFieldName"));
    auto *searchBox = new QComboBox(picFields);
    searchBox->setObjectName(QStringLiteral("CmbSearch"));
    searchBox->setEditable(true);
    searchBox->setInsertPolicy(QComboBox::NoInsert);
    searchBox->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    searchBox->setProperty("index", 0);
    // The list holds this one box, and every other method reaches it as CmbSearch.first().
    CmbSearch.append(searchBox);
    TreeV = new QTreeWidget(picFields);
    TreeV->setObjectName(QStringLiteral("TreeV"));
    TreeV->setHeaderHidden(true);
    TreeV->setRootIsDecorated(true);
    TreeV->setUniformRowHeights(true); // keeps a tree of many thousand nodes quick to lay out
    TreeV->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *fields = new QGridLayout(picFields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(lblFieldName, 0, 0);
    fields->addWidget(searchBox, 0, 1);
    fields->addWidget(TreeV, 1, 0, 1, 2);
    fields->setColumnStretch(1, 1);

    auto *commands = new QFrame(this);
    commands->setObjectName(QStringLiteral("Frame1"));
    CmdNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), commands);
    CmdNueva->setObjectName(QStringLiteral("CmdNueva"));
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), commands);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), commands);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    auto *buttons = new QHBoxLayout(commands);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(CmdNueva);
    buttons->addStretch();
    buttons->addWidget(CmdCancelar);
    buttons->addWidget(CmdAceptar);
    // Enter belongs to the search box and the tree, never to a default button.
    for (QPushButton *button : {CmdNueva, CmdCancelar, CmdAceptar})
        button->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picFields, 1);
    layout->addWidget(commands);

    MNU_Emergente = new QMenu(this);
    MNU_Emergente->setObjectName(QStringLiteral("MNU_Emergente"));
    QAction *fill = MNU_Emergente->addAction(QStringLiteral("Llenar Con Posibles Valores"));
    fill->setObjectName(QStringLiteral("MNU_Llena"));
    MNU_Emergente->addSeparator();
    MNU_Emergente->addAction(QStringLiteral("Cancelar"));
    connect(fill, &QAction::triggered, this, [this] { m_fillMarker = QStringLiteral("-1"); });
    connect(TreeV, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { MNU_Emergente->popup(TreeV->viewport()->mapToGlobal(at)); });

    connect(CmdAceptar, &QPushButton::clicked, this, &Lib_FrmCons3Tree::acceptChosen);
    connect(CmdCancelar, &QPushButton::clicked, this, &Lib_FrmCons3Tree::reject);
    connect(CmdNueva, &QPushButton::clicked, this, &Lib_FrmCons3Tree::newSearch);
    connect(TreeV, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node) {
        if (node)
            acceptChosen();
    });
    // itemChanged also fires for text and data changes. Only column 0 carries the tick, and
    // propagateCheck ignores the changes it causes itself.
    connect(TreeV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node, int column) {
        if (column == 0)
            propagateCheck(node);
    });
    // Each keystroke searches the nodes already loaded. The database is reached only through F5.
    connect(searchBox, &QComboBox::editTextChanged, this, [this] { searchAsTyped(); });

    // Keys and focus reach the line edit, not the combo, so both objects are watched. eventFilter
    // does not tell them apart.
    for (QObject *watched :
         {static_cast<QObject *>(searchBox), static_cast<QObject *>(searchBox->lineEdit())})
        watched->installEventFilter(this);
    paintSearchBox(searchBox, false);
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

void Lib_FrmCons3Tree::Form_Load() {
    const std::vector<Step> steps = {
        [&] {
            // Set only on the first load, so later calls keep the original statement even after F5
            // has narrowed SQL. newSearch uses it to pick the builder again.
            if (m_openedWith.isEmpty())
                m_openedWith = SQL;
            Valores.clear();
        },
        [&] {
            // The families always come from their own statement, whatever narrowed SQL.
            if (readsFamilies(SQL))
                ArmarTreeVFamilias();
            else
                ArmarTreeVAutomatico();
        },
    };
    runSteps(steps, app::reportaErrorHandler(QStringLiteral("FORM_LOAD")));
}

void Lib_FrmCons3Tree::ArmarTreeVFamilias() {
    // Families are linked by their relative, and their rows come from familiesTreeStatement()
    // rather than SQL.
    buildTree(familiesTreeStatement(), true);
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico() {
    // Any other statement is read as given, and each row is linked to the longest code that
    // prefixes it.
    buildTree(SQL, false);
}

// Both builders: the rows are read at once and hung under their parents while the root is
// still outside the tree, so that the view takes the whole tree in one insertion.
void Lib_FrmCons3Tree::buildTree(const QString &statement, bool byRelative) {
    ado::Recordset recordset;
    QList<QList<Variant>> columns;
    QList<CodeRow> rows;
    // clear() deletes the old items, including the old root. The pointer lists are emptied with it
    // so that no deleted node stays reachable.
    TreeV->clear();
    m_nodes.clear();
    m_nodeTexts.clear();
    // The root is made before reading, so even a failed read leaves a "Consulta..." root to show.
    m_root = newNode(kRootKey, kRootText, CheckBoxes);
    const std::vector<Step> steps = {
        [&] {
            QString sql = statement;
            data::mainDb().AbrirRecordset(sql, recordset, nullptr, ado::cursortype::ForwardOnly,
                                          ado::locktype::ReadOnly, -1, true);
        },
        [&] {
            // A statement the data layer could not open has been reported there already.
            if (recordset.State() == ado::objectstate::Closed || recordset.Eof())
                return;
            recordset.MoveFirst();
            // The whole result is taken in one GetRows call.
            columns = recordset.GetRows();
        },
        [&] {
            rows = codeRowsFrom(columns);
            const QList<qsizetype> parents =
                byRelative ? parentsByRelative(rows) : parentsByLongestPrefix(rows);
            m_nodes.reserve(rows.size());
            m_nodeTexts.reserve(rows.size());
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const QString text = nodeText(rows[i]);
                // m_nodes[parents[i]] must already exist, so every parent index has to be smaller
                // than its child's index. The parent functions must list parents before their
                // children.
                QTreeWidgetItem *node = newNode(kRootKey + rows[i].code, text, CheckBoxes);
                (parents[i] == kUnderRoot ? m_root : m_nodes[parents[i]])->addChild(node);
                m_nodes.append(node);
                m_nodeTexts.append(text);
            }
        },
        [&] { data::mainDb().CierraRecordset(recordset); },
    };
    runSteps(steps, app::reportaErrorHandler(QStringLiteral("ArmarTreeVAutomatico")));
    // Whatever the operator answered, the nodes built so far are shown (and owned by the tree).
    const bool blocked = TreeV->blockSignals(true);
    TreeV->addTopLevelItem(m_root);
    TreeV->blockSignals(blocked);
    // Expansion only takes effect once the item is in a tree, so this must follow the insertion.
    m_root->setExpanded(true);
}

void Lib_FrmCons3Tree::searchAsTyped() {
    // An index into m_nodeTexts is also an index into m_nodes, because both are filled together in
    // row order.
    const qsizetype found = firstMatchingNode(m_nodeTexts, CmbSearch.first()->currentText().trimmed());
    // With no match, the current node and the scroll position stay as they were.
    if (found < 0)
        return;
    QTreeWidgetItem *node = m_nodes[found];
    // Every closed ancestor up to the root is opened so that the found node can be shown.
    for (QTreeWidgetItem *above = node->parent(); above; above = above->parent())
        above->setExpanded(true);
    TreeV->setCurrentItem(node);
    TreeV->scrollToItem(node);
}

void Lib_FrmCons3Tree::searchOnServer() {
    QComboBox *box = CmbSearch.first();
    box->setProperty("tag", QStringLiteral("Descripcion"));
    // The narrowing starts from the current SQL, not from m_openedWith.
    SQL = narrowedToDescription(SQL, box->currentText());
    {
        // Without the blocker, clearing the text would emit editTextChanged and start a local
        // search on an empty text.
        const QSignalBlocker quiet(box); // clearing the box is no search
        box->setEditText({});
    }
    // m_openedWith is already set, so reloading keeps the original statement for newSearch.
    Form_Load();
}

void Lib_FrmCons3Tree::newSearch() {
    // The builder is picked by the statement first loaded, not by the narrowed one.
    if (readsFamilies(m_openedWith))
        ArmarTreeVFamilias();
    else
        ArmarTreeVAutomatico();
    CmbSearch.first()->setFocus();
}

Variant Lib_FrmCons3Tree::valueOf(const QString &code) const {
    // Trimmed and upper-cased, so " idFamilia" matches "IDFAMILIA".
    const QString field = CampoDevuelto.trimmed().toUpper();
    if (field == QLatin1String("IDPOSICION"))
        return lookedUp(QStringLiteral("MA_POSICIONES"), QStringLiteral("IDPOSICION"), code);
    // Without check boxes, families and codes return the node's own code with no database read,
    // and positions are still looked up.
    if (!CheckBoxes) {
        if (field == QLatin1String("IDFAMILIA") || field == QLatin1String("CODIGO"))
            return Variant(code.trimmed());
        return {};
    }
    if (field == QLatin1String("IDFAMILIA"))
        return lookedUp(QStringLiteral("@admin_V_TA_FAMILIAS"), QStringLiteral("IDFAMILIA"), code);
    // Example: with CheckBoxes on and code "110", TA_CCOSTO is asked first. MA_CUENTAS is asked
    // only when that gives Empty. Any other field name gives Empty, and acceptChosen then drops
    // the node.
    if (field == QLatin1String("CODIGO")) {
        // Cost centres first; accounts share the column name.
        const Variant centre = lookedUp(QStringLiteral("TA_CCOSTO"), QStringLiteral("CODIGO"), code);
        return centre.isEmpty() ? lookedUp(QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO"), code)
                                : centre;
    }
    return {};
}

void Lib_FrmCons3Tree::acceptChosen() {
    // Both results are cleared first, so a second accept does not add to the first one's values.
    Valores.clear();
    ValorDevuelto = {};
    QList<QTreeWidgetItem *> chosen;
    if (CheckBoxes) {
        // Ticked nodes are collected in statement order. The root is not in m_nodes, so its tick
        // is never returned.
        for (QTreeWidgetItem *node : std::as_const(m_nodes)) {
            if (node->checkState(0) == Qt::Checked)
                chosen.append(node);
        }
    } else if (QTreeWidgetItem *node = TreeV->currentItem(); node && node != m_root && node->isSelected()) {
        chosen.append(node);
    }
    for (const QTreeWidgetItem *node : std::as_const(chosen)) {
        // Removes the root-key prefix, so "A0102" is looked up as "0102".
        const Variant value = valueOf(keyOf(node).mid(kRootKey.size()));
        if (!value.isEmpty())
            Valores.append(value);
    }
    if (!Valores.isEmpty())
        ValorDevuelto = Valores.last();
    // The dialog is accepted even when nothing yielded a value, and the caller then finds Valores
    // empty.
    accept();
}

void Lib_FrmCons3Tree::reject() {
    ValorDevuelto = {};
    Valores.clear();
    QDialog::reject();
}

void Lib_FrmCons3Tree::propagateCheck(QTreeWidgetItem *node) {
    // Copying a tick to the children changes their check states, and each change emits itemChanged
    // back into this method. The flag makes those calls return at once, so only the node the
    // operator ticked drives the copy.
    if (m_copyingChecks || !CheckBoxes || !node)
        return;
    m_copyingChecks = true;
    copyCheckToSubtree(node);
    m_copyingChecks = false;
}

bool Lib_FrmCons3Tree::searchBoxKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        TreeV->setFocus();
        // The key is replayed to the tree after it takes the focus. sendEvent delivers it at once,
        // so the first key already moves the tree's current item. Returning true keeps the combo
        // from also stepping through its own items.
        QKeyEvent moved(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(TreeV, &moved);
        return true;
    }
    case Qt::Key_F5:
        searchOnServer();
        return true;
    // Returning false lets the box handle typing and every other key.
    default:
        return false;
    }
}

bool Lib_FrmCons3Tree::eventFilter(QObject *watched, QEvent *event) {
    QComboBox *box = CmbSearch.first();
    switch (event->type()) {
    case QEvent::KeyPress:
        // Every key press on the box or its line edit is decided here and never reaches the base
        // filter.
        return searchBoxKey(static_cast<QKeyEvent *>(event)->key());
    case QEvent::FocusIn:
        paintSearchBox(box, true);
        break;
    case QEvent::FocusOut:
        paintSearchBox(box, false);
        break;
    case QEvent::MouseButtonRelease:
        // Clicking in the box runs the search again on its current text.
        searchAsTyped();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void Lib_FrmCons3Tree::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The operator starts typing at once: the cursor waits in the search box.
    if (!CmbSearch.isEmpty() && !isAncestorOf(focusWidget()))
        CmbSearch.first()->setFocus();
}

} // namespace vta::lookup
