// The tree lookup window on a fresh demo company, logged in as a non-administrator (the
// families are then read through the shared synonyms): the families and the automatic
// trees, the search as typed, F5, checked subtrees, accept and cancel, driven by real keys
// and clicks. Built once for SQLite files and once for the private PostgreSQL server.

#include "app/DemoSession.h"

#include "common/EngineOfRun.h"
#include "common/RecordingUi.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "platform/core/Answers.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/ValueConversions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace vta;
using vta::lookup::Lib_FrmCons3Tree;
using vta::test::RecordingUi;

namespace {

// Read once at start-up, and every test opens its demo session on this engine.
const DemoSession::Engine kEngine = test::engineOfRun<DemoSession::Engine>();

// Connection lines for a non-administrator and for an administrator of the demo company.
const QString kOperador =
    QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=operador; @Password=operador;");
const QString kAdministrator = QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;");

// The statements handed to the window, whose first column supplies the node codes.
const QString kFamilies =
    QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS ORDER BY IdFamilia");
const QString kCostCentres = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO");
const QString kPositions =
    QStringLiteral("SELECT IDPOSICION, DESCRIPCION FROM MA_POSICIONES ORDER BY IDPOSICION");
const QString kAccounts = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO");

// The root's key is "A", and every other node's key is "A" followed by its code, as the expected
// shapes show.
QString keyOf(const QTreeWidgetItem *node) {
    return node->data(0, Qt::UserRole).toString();
}

// Every node that has children, with their keys: "A[A01 A02] A01[A0101]"; a root alone
// gives "A[]".
QString shapeOf(const QTreeWidgetItem *node) {
    // A null root gives "<no root>", so a missing tree fails the comparison instead of crashing. A
    // node's own bracket comes first, then the shapes of those children that have children, depth
    // first.
    if (!node)
        return QStringLiteral("<no root>");
    QStringList children;
    QStringList below;
    for (int i = 0; i < node->childCount(); ++i) {
        children << keyOf(node->child(i));
        if (node->child(i)->childCount() > 0)
            below << shapeOf(node->child(i));
    }
    return (QStringList{keyOf(node) + QLatin1Char('[') + children.join(QLatin1Char(' ')) + QLatin1Char(']')} +
            below)
        .join(QLatin1Char(' '));
}

// Turns returned values into text so they can be compared with a QStringList.
QStringList texts(const QList<Variant> &values) {
    QStringList list;
    for (const Variant &value : values)
        list << support::valueToText(value);
    return list;
}

} // namespace

class TestTreeWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void familiesTree_data();
    void familiesTree();
    void automaticTree_data();
    void automaticTree();
    void searchOpensTheCollapsedBranch_data();
    void searchOpensTheCollapsedBranch();
    void checkingTicksTheSubtreeSixLevelsDown();
    void accept_data();
    void accept();
    void doubleClickAccepts();
    void cancelReturnsNothing_data();
    void cancelReturnsNothing();
    void f5_data();
    void f5();
    void quoteInF5_data();
    void quoteInF5();
    void arrowKeysMoveToTheTree_data();
    void arrowKeysMoveToTheTree();
    void newSearchRebuildsTheTree();
    void searchBoxIsCyanWhileFocused();
    void aStatementThatFailsIsReportedOnce();

private:
    void login(const QString &line);
    Lib_FrmCons3Tree &openTree(const QString &sql, const QString &campo = {}, bool checks = false);
    QTreeWidgetItem *node(const QString &key) const;
    QString shape() const { return shapeOf(m_window->TreeV->topLevelItem(0)); }
    QLineEdit *searchBox() const { return m_window->CmbSearch.first()->lineEdit(); }
    // The operator's way: the search box's text selected and the text typed over it.
    void typeSearch(const QString &text);
    // Types the code to bring the node into view and clicks it.
    void clickNode(const QString &key);
    void clickCheckBox(const QString &key);
    qint64 count(const QString &table);

    // Reset in cleanup in this order: window, then UI recorder, then demo session.
    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<RecordingUi> m_ui;
    std::unique_ptr<Lib_FrmCons3Tree> m_window;
    // Set by login, so openTree logs in as the operator only when the test has not logged in
    // itself.
    bool m_loggedIn = false;
};

// Each test gets a fresh demo company, so rows inserted by one test never reach another.
void TestTreeWindow::init() {
    m_demo = std::make_unique<DemoSession>(kEngine);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    m_ui = std::make_unique<RecordingUi>();
}

// The window is closed and destroyed before the recorder is verified, so anything it reports while
// closing is included. The login flag is cleared for the next test.
void TestTreeWindow::cleanup() {
    if (m_window)
        m_window->close();
    m_window.reset();
    if (m_ui) {
        VTA_VERIFY_UI(*m_ui);
    }
    m_ui.reset();
    m_demo.reset();
    m_loggedIn = false;
}

// A recorded exit means the start-up refused the line. QVERIFY returns early, so m_loggedIn is set
// only after that check passes.
void TestTreeWindow::login(const QString &line) {
    m_demo->start(line);
    QVERIFY(m_demo->exits.isEmpty());
    m_loggedIn = true;
}

// SQL, CampoDevuelto and CheckBoxes are set before Form_Load, which fills the tree. Whether the
// window became active is ignored, and processEvents then runs what showing it queued.
Lib_FrmCons3Tree &TestTreeWindow::openTree(const QString &sql, const QString &campo, bool checks) {
    if (!m_loggedIn)
        login(kOperador);
    m_window = std::make_unique<Lib_FrmCons3Tree>();
    m_window->SQL = sql;
    m_window->CampoDevuelto = campo;
    m_window->CheckBoxes = checks;
    m_window->Form_Load();
    m_window->show();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(m_window.get());
    QCoreApplication::processEvents();
    return *m_window;
}

// Walks every item in the tree, open branch or not, and returns nullptr when no key matches.
QTreeWidgetItem *TestTreeWindow::node(const QString &key) const {
    for (QTreeWidgetItemIterator it(m_window->TreeV); *it; ++it) {
        if (keyOf(*it) == key)
            return *it;
    }
    return nullptr;
}

// An empty text would type nothing, so Delete clears the selected text instead.
void TestTreeWindow::typeSearch(const QString &text) {
    searchBox()->setFocus();
    searchBox()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(searchBox(), Qt::Key_Delete);
    else
        QTest::keyClicks(searchBox(), text);
}

// The key without its leading "A" is the code, which the search selects and scrolls to. An invalid
// rectangle means the node is still hidden in a closed branch.
void TestTreeWindow::clickNode(const QString &key) {
    typeSearch(key.mid(1));
    QTreeWidgetItem *item = node(key);
    QVERIFY2(item, qPrintable(key));
    const QRect rect = m_window->TreeV->visualItemRect(item);
    QVERIFY2(rect.isValid(), qPrintable(key + " is not in view"));
    QTest::mouseClick(m_window->TreeV->viewport(), Qt::LeftButton, {}, rect.center());
}

// The click must land on the check indicator itself. Its rectangle is worked out from the style
// with the check-indicator and display features set, after scrollToItem has brought the item on
// screen.
void TestTreeWindow::clickCheckBox(const QString &key) {
    QTreeWidgetItem *item = node(key);
    QVERIFY2(item, qPrintable(key));
    QTreeWidget *tree = m_window->TreeV;
    tree->scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QVERIFY2(box.isValid(), qPrintable(key + " shows no check box"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
}

// Reads the row count straight from the database, apart from the window.
qint64 TestTreeWindow::count(const QString &table) {
    return m_demo->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

// An empty family code is inserted but never shows as a node. A code whose direct parent is
// missing hangs on the nearest shorter code: 010101 under 01, 020101 under 0201.
void TestTreeWindow::familiesTree_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("shape");
    const QStringList twoLevels = {"01", "0101", "0102", "02", "0201", ""};
    const QString twoLevelsShape = "A[A01 A02] A01[A0101 A0102] A02[A0201]";
    QTest::newRow("two levels, an empty code left out") << kOperador << twoLevels << twoLevelsShape;
    QTest::newRow("the same as administrator") << kAdministrator << twoLevels << twoLevelsShape;
    QTest::newRow("a missing level hangs on the nearest shorter code")
        << kOperador << QStringList{"01", "010101", "02", "0201", "020101"}
        << "A[A01 A02] A01[A010101] A02[A0201] A0201[A020101]";
}

// The families are replaced wholesale through the view before the window opens, so the tree holds
// exactly the row's list.
void TestTreeWindow::familiesTree() {
    QFETCH(QString, user);
    QFETCH(QStringList, families);
    QFETCH(QString, shape);
    login(user);
    m_demo->execute("DELETE FROM V_TA_FAMILIAS");
    for (const QString &family : families)
        m_demo->execute(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES (%1, %2)")
                            .arg(sql::textLiteral(family), sql::textLiteral("Familia " + family)));
    Lib_FrmCons3Tree &window = openTree(kFamilies);
    QCOMPARE(this->shape(), shape);
    QTreeWidgetItem *root = window.TreeV->topLevelItem(0);
    // The root reads "Consulta...", starts expanded, and the window title matches it. Other nodes
    // read "code - description".
    QCOMPARE(root->text(0), QStringLiteral("Consulta..."));
    QVERIFY(root->isExpanded());
    QCOMPARE(node("A0201")->text(0), QStringLiteral("0201 - Familia 0201"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Consulta..."));
}

void TestTreeWindow::automaticTree_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("shape");
    QTest::newRow("cost centres") << kCostCentres << "A[A01 A02 A03] A02[A0201 A0202]";
    // A position code with a dot hangs under the code before the dot by prefix, as 8415.10 does
    // under 8415.
    QTest::newRow("positions") << kPositions << "A[A8415 A8418 A8544] A8415[A8415.10] A8544[A8544.49]";
}

void TestTreeWindow::automaticTree() {
    QFETCH(QString, sql);
    QFETCH(QString, shape);
    openTree(sql);
    QCOMPARE(this->shape(), shape);
}

// Each expected node sits in a branch that is closed when the window opens.
void TestTreeWindow::searchOpensTheCollapsedBranch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::newRow("description three levels down") << "placas"
                                                   << "A020302";
    QTest::newRow("description in capitals") << "CAPAC"
                                             << "A020301";
    QTest::newRow("code") << "0203"
                          << "A0203";
    QTest::newRow("a letter finds a node, never the root") << "c"
                                                           << "A0101";
}

void TestTreeWindow::searchOpensTheCollapsedBranch() {
    QFETCH(QString, typed);
    QFETCH(QString, key);
    Lib_FrmCons3Tree &window = openTree(kFamilies);
    QTreeWidgetItem *found = node(key);
    QVERIFY(found);
    // Stops before the root, which is open from the start, so only the levels between must be
    // closed.
    for (QTreeWidgetItem *above = found->parent(); above && above->parent(); above = above->parent())
        QVERIFY2(!above->isExpanded(), qPrintable(keyOf(above) + " open before the search"));

    typeSearch(typed);
    QCOMPARE(keyOf(window.TreeV->currentItem()), key);
    QVERIFY(found->isSelected());
    // After the search, every ancestor including the root is open, and the node's rectangle lies
    // inside the viewport.
    for (QTreeWidgetItem *above = found->parent(); above; above = above->parent())
        QVERIFY2(above->isExpanded(), qPrintable(keyOf(above) + " still closed"));
    QVERIFY(window.TreeV->viewport()->rect().intersects(window.TreeV->visualItemRect(found)));
}

// Eight codes, each one character longer than the last, form an eight-level chain under the root
// by longest prefix.
void TestTreeWindow::checkingTicksTheSubtreeSixLevelsDown() {
    login(kOperador);
    const QStringList chain = {"1", "12", "123", "1234", "12345", "123456", "1234567", "12345678"};
    for (const QString &code : chain)
        m_demo->execute(QStringLiteral("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES (%1, 'Nivel')")
                            .arg(sql::textLiteral(code)));
    openTree(kCostCentres, "CODIGO", true);
    QCOMPARE(node("A12345678")->parent(), node("A1234567"));

    // Checking a node ticks it and six levels beneath it, which is seven of the eight codes. It
    // never ticks the eighth or an unrelated branch.
    clickCheckBox("A1");
    for (const QString &code : chain.mid(0, 7))
        QVERIFY2(node("A" + code)->checkState(0) == Qt::Checked, qPrintable(code));
    QCOMPARE(node("A12345678")->checkState(0), Qt::Unchecked); // seven levels below
    QCOMPARE(node("A02")->checkState(0), Qt::Unchecked);

    // Unchecking clears the whole chain, the eighth level included, though checking never reached
    // it.
    clickCheckBox("A1");
    for (const QString &code : chain)
        QVERIFY2(node("A" + code)->checkState(0) == Qt::Unchecked, qPrintable(code));
}

// Valores holds the returned column of each chosen node, either the clicked one or every checked
// one in tree order. ValorDevuelto holds the last of them.
void TestTreeWindow::accept_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("checks");
    QTest::addColumn<QString>("key"); // clicked, or checked with check boxes on
    QTest::addColumn<QStringList>("values");
    QTest::newRow("family") << kFamilies << "IDFAMILIA" << false << "A0201" << QStringList{"0201"};
    QTest::newRow("cost centre") << kCostCentres << "CODIGO" << false << "A0202" << QStringList{"0202"};
    QTest::newRow("position, read from its table")
        << kPositions << "IDPOSICION" << false << "A8415.10" << QStringList{"8415.10"};
    // The tree's statement has no NOMBRE column, so nothing comes back.
    QTest::newRow("a column the tree does not return")
        << kCostCentres << "NOMBRE" << false << "A0202" << QStringList{};
    QTest::newRow("checked families") << kFamilies << "IDFAMILIA" << true << "A02"
                                      << QStringList{"02", "0201", "0202", "0203", "020301", "020302"};
    QTest::newRow("checked cost centres")
        << kCostCentres << "CODIGO" << true << "A02" << QStringList{"02", "0201", "0202"};
    // The key is "A" plus the code, so account C0003 has key AC0003.
    QTest::newRow("checked account") << kAccounts << "CODIGO" << true << "AC0003" << QStringList{"C0003"};
    QTest::newRow("checked positions")
        << kPositions << "IDPOSICION" << true << "A8415" << QStringList{"8415", "8415.10"};
}

void TestTreeWindow::accept() {
    QFETCH(QString, sql);
    QFETCH(QString, campo);
    QFETCH(bool, checks);
    QFETCH(QString, key);
    QFETCH(QStringList, values);
    Lib_FrmCons3Tree &window = openTree(sql, campo, checks);
    if (checks)
        clickCheckBox(key);
    else
        clickNode(key);
    QTest::mouseClick(window.CmdAceptar, Qt::LeftButton);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(window.isHidden());
    QCOMPARE(texts(window.Valores), values);
    // With no values, index −1 makes value() return an empty string, so ValorDevuelto must then
    // read as empty text.
    QCOMPARE(support::valueToText(window.ValorDevuelto), values.value(values.size() - 1));
}

void TestTreeWindow::doubleClickAccepts() {
    Lib_FrmCons3Tree &window = openTree(kFamilies, "IDFAMILIA");
    // Typing the code brings A0301 into view before its rectangle is taken.
    typeSearch("0301");
    const QRect rect = window.TreeV->visualItemRect(node("A0301"));
    // A double click is a click and then the double-click event, as the system delivers it.
    QTest::mouseClick(window.TreeV->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(window.TreeV->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(texts(window.Valores), QStringList{"0301"});
    QCOMPARE(support::valueToText(window.ValorDevuelto), QStringLiteral("0301"));
}

void TestTreeWindow::cancelReturnsNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("Escape") << true;
}

void TestTreeWindow::cancelReturnsNothing() {
    QFETCH(bool, escape);
    Lib_FrmCons3Tree &window = openTree(kFamilies, "IDFAMILIA");
    clickNode("A0201");
    // Seeding both results first shows that cancelling empties them instead of just leaving them
    // as they were.
    window.ValorDevuelto = Variant(QStringLiteral("0201")); // what an earlier accept could leave
    window.Valores = {Variant(QStringLiteral("0201"))};
    if (escape)
        QTest::keyClick(window.TreeV, Qt::Key_Escape);
    else
        QTest::mouseClick(window.CmdCancelar, Qt::LeftButton);
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QVERIFY(window.isHidden());
    QVERIFY(window.ValorDevuelto.isEmpty());
    QVERIFY(window.Valores.isEmpty());
}

// An empty expected shape means F5 must leave the tree exactly as it was.
void TestTreeWindow::f5_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shape"); // empty: the tree as before F5
    QTest::newRow("narrows the automatic tree") << kCostCentres << "taller"
                                                << "A[A0201 A0202]";
    // The typed text may sit anywhere in a description, not only at its start.
    QTest::newRow("contains, not begins with") << kCostCentres << "rosa"
                                               << "A[A0201]";
    QTest::newRow("does not narrow the families") << kFamilies << "placas"
                                                  << "";
}

void TestTreeWindow::f5() {
    QFETCH(QString, sql);
    QFETCH(QString, typed);
    QFETCH(QString, shape);
    openTree(sql);
    const QString before = this->shape();
    typeSearch(typed);
    QTest::keyClick(searchBox(), Qt::Key_F5);
    QCOMPARE(this->shape(), shape.isEmpty() ? before : shape);
    // F5 empties the search box in every row.
    QCOMPARE(searchBox()->text(), QString());
}

void TestTreeWindow::quoteInF5_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shape");
    QTest::newRow("a quote in the text") << "D'Angelo"
                                         << "A[A04]";
    // This text, like the next row's, must match only a description holding it literally, and none
    // does, so the root stands alone.
    QTest::newRow("an always-true condition") << "' OR '1'='1"
                                              << "A[]";
    QTest::newRow("a second statement") << "x'; DELETE FROM TA_CCOSTO; --"
                                        << "A[]";
}

// The inserted D'Angelo centre has code 04. Comparing the table's row count before and after shows
// that no second statement ran.
void TestTreeWindow::quoteInF5() {
    QFETCH(QString, typed);
    QFETCH(QString, shape);
    login(kOperador);
    m_demo->execute("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('04', 'Depósito D''Angelo')");
    const qint64 before = count("TA_CCOSTO");
    openTree(kCostCentres);
    typeSearch(typed);
    QTest::keyClick(searchBox(), Qt::Key_F5);
    QCOMPARE(this->shape(), shape);
    QCOMPARE(count("TA_CCOSTO"), before);
}

void TestTreeWindow::arrowKeysMoveToTheTree_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Up") << int(Qt::Key_Up);
    QTest::newRow("Page Down") << int(Qt::Key_PageDown);
    QTest::newRow("Page Up") << int(Qt::Key_PageUp);
}

void TestTreeWindow::arrowKeysMoveToTheTree() {
    QFETCH(int, key);
    Lib_FrmCons3Tree &window = openTree(kFamilies);
    typeSearch("0203");
    QVERIFY(searchBox()->hasFocus());
    QTest::keyClick(searchBox(), Qt::Key(key));
    QVERIFY(window.TreeV->hasFocus());
    // Leaving the box must not touch what was typed, and the tree must have a current item to move
    // from.
    QCOMPARE(searchBox()->text(), QStringLiteral("0203"));
    QVERIFY(window.TreeV->currentItem());
}

// CmdNueva reads the table again, so the row inserted while the window was open appears, the
// expanded branch closes, and focus returns to the search box.
void TestTreeWindow::newSearchRebuildsTheTree() {
    Lib_FrmCons3Tree &window = openTree(kCostCentres);
    typeSearch("0202");
    QVERIFY(node("A02")->isExpanded());
    // The table changes beneath the open window.
    m_demo->execute("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('0203', 'Taller Roldán')");
    QTest::mouseClick(window.CmdNueva, Qt::LeftButton);
    QCOMPARE(shape(), QStringLiteral("A[A01 A02 A03] A02[A0201 A0202 A0203]"));
    QVERIFY(!node("A02")->isExpanded());
    QVERIFY(searchBox()->hasFocus());
}

// The box's Base palette colour turns cyan while it has focus and back to white once focus moves
// to the tree.
void TestTreeWindow::searchBoxIsCyanWhileFocused() {
    Lib_FrmCons3Tree &window = openTree(kFamilies);
    const auto base = [&] { return searchBox()->palette().color(QPalette::Base); };
    QTest::mouseClick(searchBox(), Qt::LeftButton);
    QVERIFY(searchBox()->hasFocus());
    QCOMPARE(base(), QColor(0, 255, 255));
    // A click near the viewport's top-left corner lands inside the tree and gives it focus.
    QTest::mouseClick(window.TreeV->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(window.TreeV->hasFocus());
    QCOMPARE(base(), QColor(Qt::white));
}

void TestTreeWindow::aStatementThatFailsIsReportedOnce() {
    login(kOperador);
    // The data layer reports the failure; the builder then finds no rows to read and
    // reports nothing more.
    m_ui->expectMessage(answer::Abort, {}, QStringLiteral("AbrirRecordset"));
    openTree(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_NO_EXISTE ORDER BY CODIGO"));
    // With no rows read, the tree is its root alone.
    QCOMPARE(shape(), QStringLiteral("A[]"));
    QCOMPARE(m_ui->messages().size(), 1);
}

QTEST_MAIN(TestTreeWindow)
#include "TestTreeWindow.moc"
