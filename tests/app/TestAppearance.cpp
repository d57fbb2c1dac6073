// The suite's look on a window: the workstation user's skin read from the INI file, the
// program's icon and the toolbar's flat style, and the status bar's panels with the
// cash register looked up (and created when missing) on the demo company's SQLite files.

#include "AppearanceCases.h"
#include "DemoSession.h"
#include "SkinSampleWindow.h"

#include "app/Appearance.h"
#include "app/ProgramIcon.h"
#include "app/Session.h"
#include "app/SkinTable.h"
#include "app/login/DesktopShortcut.h"
#include "common/RecordingUi.h"
#include "data/DB_Dll.h"
#include "platform/support/AppFolder.h"
#include "platform/support/IniFile.h"
#include "platform/support/SystemInfo.h"
#include "platform/toolbar/CommandToolbar.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace vta;
using namespace vta::app;
using vta::test::RecordingUi;

namespace {

// Name given to the test's main database in init; skin entries written under it are the ones
// CargaSkin reads, while an entry under another name leaves the default skin 4.
const QString kDatabase = QStringLiteral("DEMO");

// An application folder holding the skins exactly as the program ships them.
bool copyShippedSkins(const QString &folder) {
    // VTA_STYLES_DIR is the source tree's skin folder; walking subdirectories keeps nested files
    // such as iTunes/Normalitunes.ini at the same relative path under Styles/ in the copy.
    const QDir source(QStringLiteral(VTA_STYLES_DIR));
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    // Stays false when the source folder holds no file, so an empty or missing skin folder fails
    // init instead of letting every later comparison run against nothing.
    bool any = false;
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = folder + QStringLiteral("/Styles/") + source.relativeFilePath(from);
        if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(from, to))
            return false;
        any = true;
    }
    return any;
}

// Reads the reference text from the source tree rather than from the copy, so a test that damages
// a skin cannot change what is compared; an unreadable file gives an empty string.
QString shippedText(const QString &relativePath) {
    QFile file(QStringLiteral(VTA_STYLES_DIR "/") + relativePath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeSkinEntry(const QString &database, const QString &value) {
    QVERIFY(support::writeIni(QLatin1String(support::kIniFileName),
                              skinIniSection(support::workstationUserName(), database),
                              QStringLiteral("Styles"), value));
}

// ensurePolished applies any style sheet first, and grab paints the widget off screen, so two
// renders of the same window can be compared pixel for pixel.
QImage render(QWidget &window) {
    window.ensurePolished();
    return window.grab().toImage();
}

// Panels are found by object name; a missing one yields a marker text naming the key, so QCOMPARE
// reports which panel is absent instead of dereferencing null.
QString panelText(QStatusBar &bar, const char *key) {
    auto *label = bar.findChild<QLabel *>(QLatin1String(key));
    return label ? label->text() : QStringLiteral("<no panel %1>").arg(QLatin1String(key));
}

} // namespace

// A class of the suite's MDI frame name: the icon is set, the toolbars are left alone.
class frmMDI : public QWidget {
    Q_OBJECT
};

// Each test function runs between init and cleanup, which give it a fresh application folder with
// the shipped skins, its own main database named DEMO, a reset session and a RecordingUi checked
// at the end.
class TestAppearance : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void skinNumberPicksItsFile_data();
    void skinNumberPicksItsFile();
    void brokenSkinKeepsTheDefaultLook_data();
    void brokenSkinKeepsTheDefaultLook();
    void everyShippedSkinChangesTheLookItsOwnWay();

    void iconAndFlatToolbar_data();
    void iconAndFlatToolbar();
    void mdiFrameGetsOnlyTheIcon();

    void launcherNamesTheProgramIcon_data();
    void launcherNamesTheProgramIcon();

    void statusBarPanelsAreFilledOnce();
    void cashRegisterIsCreatedWhenMissing_data();
    void cashRegisterIsCreatedWhenMissing();
    void noCashRegisterAfterAFailedRead();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<data::DB_Dll> m_db;
    // Whatever main database was installed before init; cleanup puts it back before m_db is
    // destroyed so the global never points at a freed object.
    data::DB_Dll *m_previousDb = nullptr;
    RecordingUi *m_ui = nullptr;
};

void TestAppearance::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(copyShippedSkins(m_folder->path()));
    support::setApplicationFolder(m_folder->path());
    m_db = std::make_unique<data::DB_Dll>();
    m_db->gDBName = kDatabase;
    m_previousDb = data::installMainDb(m_db.get());
    resetSession();
    m_ui = new RecordingUi;
}

void TestAppearance::cleanup() {
    VTA_VERIFY_UI(*m_ui);
    delete m_ui;
    m_ui = nullptr;
    data::installMainDb(m_previousDb);
    m_db.reset();
    support::setApplicationFolder({});
    m_folder.reset();
}

// Rows map the Styles value to the shipped file: 1 to 5 pick their own skins, while 0, negative
// numbers and text fall to the Office2007 file used by 5; with no entry, or one only under another
// database, skin 4 applies.
void TestAppearance::skinNumberPicksItsFile_data() {
    QTest::addColumn<QString>("database"); // where the entry is written; empty: none
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expectedFile");

    const QString itunes = QStringLiteral("iTunes/Normalitunes.ini");
    const QString office = QStringLiteral("Office2007.cjstyles");
    QTest::newRow("no entry: skin 4") << QString() << QString() << itunes;
    QTest::newRow("entry of another database") << QStringLiteral("OTRA") << QStringLiteral("1") << itunes;
    // The lower-case name still reaches the DEMO entry, so the lookup does not depend on letter
    // case; the text 3,0 further down still selects skin 3.
    QTest::newRow("database name in lower case")
        << QStringLiteral("demo") << QStringLiteral("2") << QStringLiteral("WinXP.Luna.cjstyles");
    QTest::newRow("1") << kDatabase << QStringLiteral("1") << QStringLiteral("Vista.cjstyles");
    QTest::newRow("2") << kDatabase << QStringLiteral("2") << QStringLiteral("WinXP.Luna.cjstyles");
    QTest::newRow("3") << kDatabase << QStringLiteral("3") << QStringLiteral("WinXP.Royale.cjstyles");
    QTest::newRow("4") << kDatabase << QStringLiteral("4") << itunes;
    QTest::newRow("5") << kDatabase << QStringLiteral("5") << office;
    QTest::newRow("0") << kDatabase << QStringLiteral("0") << office;
    QTest::newRow("negative") << kDatabase << QStringLiteral("-1") << office;
    QTest::newRow("not a number") << kDatabase << QStringLiteral("azul") << office;
    QTest::newRow("number with decimals")
        << kDatabase << QStringLiteral("3,0") << QStringLiteral("WinXP.Royale.cjstyles");
}

void TestAppearance::skinNumberPicksItsFile() {
    QFETCH(QString, database);
    QFETCH(QString, value);
    QFETCH(QString, expectedFile);
    if (!database.isEmpty())
        writeSkinEntry(database, value);
    const QString expected = shippedText(expectedFile);
    // Without this guard an unreadable reference file would give an empty string, which would
    // match a CargaSkin that applied nothing.
    QVERIFY(!expected.isEmpty());

    SkinSampleWindow window;
    CargaSkin(window);
    QCOMPARE(window.styleSheet(), expected);
}

// Each row damages the skin 1 file in the temporary copy; in every case CargaSkin must leave the
// window unstyled and show no message.
void TestAppearance::brokenSkinKeepsTheDefaultLook_data() {
    QTest::addColumn<QByteArray>("content"); // empty with `remove`: the file is missing
    QTest::addColumn<bool>("remove");

    QTest::newRow("missing file") << QByteArray() << true;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("only blanks") << QByteArray(" \n\t ") << false;
    QTest::newRow("unclosed rule") << QByteArray("QWidget { background: red; ") << false;
    QTest::newRow("closing brace first") << QByteArray("} QWidget { color: red; }") << false;
    QTest::newRow("no rule at all") << QByteArray("just some words") << false;
    QTest::newRow("unclosed comment") << QByteArray("QWidget { color: red; } /* half") << false;
    QTest::newRow("not UTF-8") << QByteArray("QLabel { color: r\xe9\xff; }") << false;
    // The length 12 is given because the constructor from a plain char pointer would stop at the
    // first NUL: 8 characters of text, 3 NULs and the closing brace.
    QTest::newRow("binary") << QByteArray("QLabel {\0\0\0}", 12) << false;
}

void TestAppearance::brokenSkinKeepsTheDefaultLook() {
    QFETCH(QByteArray, content);
    QFETCH(bool, remove);
    // The entry chooses skin 1, whose file in the temporary folder is then removed or overwritten;
    // the shipped original is untouched.
    writeSkinEntry(kDatabase, QStringLiteral("1"));
    const QString path = skinStyleSheetPath(skinEntry(1), support::applicationFolder());
    if (remove) {
        QVERIFY(QFile::remove(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    SkinSampleWindow window;
    // The picture is taken before CargaSkin runs; comparing it afterwards catches a look that
    // changed even though styleSheet() reads empty.
    const QImage before = render(window);
    CargaSkin(window); // no message: the RecordingUi fails on any
    QCOMPARE(window.styleSheet(), QString());
    QCOMPARE(render(window), before);
}

// Qt drops a style sheet it cannot parse without a word, which would show the default
// look: each shipped skin must change the picture, and no two may look the same.
void TestAppearance::everyShippedSkinChangesTheLookItsOwnWay() {
    SkinSampleWindow plain;
    const QImage defaultLook = render(plain);
    QList<QImage> looks;
    for (const int skin : {1, 2, 3, 4, 5}) {
        const QString path = skinStyleSheetPath(skinEntry(skin), support::applicationFolder());
        const std::optional<QString> sheet = readSkinStyleSheet(path);
        QVERIFY2(sheet.has_value(), qPrintable(path));
        SkinSampleWindow window;
        window.setStyleSheet(*sheet);
        const QImage look = render(window);
        QVERIFY2(look != defaultLook, qPrintable(path));
        for (const QImage &other : std::as_const(looks))
            QVERIFY2(look != other, qPrintable(path));
        looks << look;
    }
}

void TestAppearance::iconAndFlatToolbar_data() {
    QTest::addColumn<int>("flatToolbars");
    QTest::addColumn<bool>("expectedFlat");
    QTest::newRow("0: raised") << 0 << false;
    QTest::newRow("1: flat") << 1 << true;
    QTest::newRow("2: flat") << 2 << true;
}

void TestAppearance::iconAndFlatToolbar() {
    QFETCH(int, flatToolbars);
    QFETCH(bool, expectedFlat);
    session().gFlatToolbars = flatToolbars;

    SkinSampleWindow window;
    // The sample window holds a toolbar named UtilKov1; two more are added, one named TBarRep1 and
    // one with some other name.
    auto *main = window.findChild<toolbar::CommandToolbar *>(QStringLiteral("UtilKov1"));
    auto *report = new toolbar::CommandToolbar(&window);
    report->setObjectName(QStringLiteral("TBarRep1"));
    auto *other = new toolbar::CommandToolbar(&window);
    other->setObjectName(QStringLiteral("OtraBarra"));
    // Each toolbar starts in the opposite of the expected state, so a pass proves
    // AplicaIconoYBarra changed it.
    for (auto *bar : {main, report, other})
        bar->setStyleBar(!expectedFlat);

    AplicaIconoYBarra(window, main);

    QVERIFY(!window.windowIcon().isNull());
    const QList<QSize> sizes = programIcon().availableSizes();
    // The program icon must offer at least the 16 and 256 pixel sizes, and the window icon must
    // carry exactly the same list.
    QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(256, 256)), "icon sizes");
    QCOMPARE(window.windowIcon().availableSizes(), sizes);
    QCOMPARE(main->styleBar(), expectedFlat);
    QCOMPARE(report->styleBar(), expectedFlat); // found by its name
    QCOMPARE(other->styleBar(), !expectedFlat); // not one of the suite's toolbar names
}

// With flat toolbars switched on, a window of class frmMDI still keeps even the toolbar passed to
// it raised; only its icon is set.
void TestAppearance::mdiFrameGetsOnlyTheIcon() {
    session().gFlatToolbars = 1;
    frmMDI frame;
    auto *bar = new toolbar::CommandToolbar(&frame);
    bar->setObjectName(QStringLiteral("UtilKov1"));
    bar->setStyleBar(false);
    AplicaIconoYBarra(frame, bar);
    QVERIFY(!frame.windowIcon().isNull());
    QCOMPARE(bar->styleBar(), false);
}

void TestAppearance::launcherNamesTheProgramIcon_data() {
    QTest::addColumn<QString>("iconAt"); // relative to the program's folder; empty for none
    QTest::newRow("icon next to the executable") << QString(kProgramIconFile);
    QTest::newRow("installed in the icon theme") << QStringLiteral(VTA_INSTALLED_ICON_FROM_BIN);
    QTest::newRow("no icon there") << QString();
}

void TestAppearance::launcherNamesTheProgramIcon() {
    QFETCH(QString, iconAt);
    // The folder name holds a space, and the expected Icon= value is the raw path, so the entry
    // must carry it without quoting.
    const QString programFolder = m_folder->path() + QStringLiteral("/con espacio/bin");
    QVERIFY(QDir().mkpath(programFolder));
    // cleanPath resolves any .. parts of the theme path, so the entry is expected to hold the
    // resolved path.
    const QString icon = QDir::cleanPath(programFolder + QLatin1Char('/') + iconAt);
    if (!iconAt.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(icon).absolutePath()));
        QVERIFY(QFile::copy(QStringLiteral(VTA_ICON_SVG), icon));
    }
    const QString entry = desktopEntryText(QStringLiteral("V_TA_Tecnicos"),
                                           programFolder + QStringLiteral("/V_TA_Tecnicos"), {});
    const QString expected = iconAt.isEmpty() ? QStringLiteral("application-x-executable") : icon;
    // Splitting on newlines and comparing whole lines requires Icon= to be a line of its own with
    // exactly this value.
    QVERIFY2(entry.split(QLatin1Char('\n')).contains(QStringLiteral("Icon=") + expected), qPrintable(entry));
}

void TestAppearance::statusBarPanelsAreFilledOnce() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // Logs the demo company in with register 2; the panels below then show the server, user,
    // database and that register's name from the data.
    demo.start(
        QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=super2026; @Caja=2;"));
    QVERIFY(demo.exits.isEmpty());

    SkinSampleWindow window;
    QStatusBar &bar = *window.bar;
    // The first call on a bar fills every panel from the session and the main database, besides
    // the message.
    LlenaBarraEstado(bar, QStringLiteral("Listo"));
    QCOMPARE(panelText(bar, "MENSAJE"), QString("Listo"));
    QCOMPARE(panelText(bar, "SERVER"), QString("Srv: DEMO"));
    QCOMPARE(panelText(bar, "USUARIO"), QString("Uid: supervisor"));
    QCOMPARE(panelText(bar, "BASEDEDATOS"), QString("Db: DEMO"));
    QCOMPARE(bar.findChild<QLabel *>("BASEDEDATOS")->toolTip(), QString("Db: DEMO"));
    QCOMPARE(panelText(bar, "CAJA"), QString("2 Caja taller"));
    // The version panel must read V. followed by three dot-separated numbers and begin with the
    // project's version.
    QVERIFY2(QRegularExpression("^V\\.\\d+\\.\\d+\\.\\d+$").match(panelText(bar, "VERSION")).hasMatch(),
             qPrintable(panelText(bar, "VERSION")));
    QVERIFY(panelText(bar, "VERSION").startsWith(QStringLiteral("V.") + QStringLiteral(VTA_PROJECT_VERSION)));

    // A second call only changes the message, whatever the session says now.
    const QStringList keys = {"SERVER", "USUARIO", "BASEDEDATOS", "CAJA", "VERSION"};
    QStringList before;
    for (const QString &key : keys)
        before << panelText(bar, qPrintable(key));
    // The session and the database change after the first fill; the second call must still leave
    // every panel except the message as it was.
    session().gUsuarioSistema = QStringLiteral("otro");
    session().gCaja = QStringLiteral("3");
    data::mainDb().gServidor = QStringLiteral("OTRO");
    LlenaBarraEstado(bar, QStringLiteral("Grabando..."));
    QCOMPARE(panelText(bar, "MENSAJE"), QString("Grabando..."));
    QStringList after;
    for (const QString &key : keys)
        after << panelText(bar, qPrintable(key));
    QCOMPARE(after, before);

    // A new bar is a first call again.
    QStatusBar *second = makeStatusBar(&window);
    LlenaBarraEstado(*second, QString());
    QCOMPARE(panelText(*second, "SERVER"), QString("Srv: OTRO"));
    QCOMPARE(panelText(*second, "CAJA"), QString("3 Caja administración"));
}

void TestAppearance::cashRegisterIsCreatedWhenMissing_data() {
    // The rows come from AppearanceCases, shared with the PostgreSQL suite so both engines run the
    // same cases.
    addCashRegisterCases();
}

void TestAppearance::cashRegisterIsCreatedWhenMissing() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    checkCashRegisterCase(demo);
}

void TestAppearance::noCashRegisterAfterAFailedRead() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    checkNoCashRegisterAfterAFailedRead(demo);
}

QTEST_MAIN(TestAppearance)
#include "TestAppearance.moc"
