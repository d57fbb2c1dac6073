// The real program, as an operator uses it on a screen of its own: logs in, types and looks
// up technicians, edits, saves, chooses and pastes photos, deletes and closes, with real
// key strokes and mouse clicks. After each walk the company database, its two terminals,
// the group database and the access log are read row by row from outside the program.
#include "Deadline.h"
#include "DemoCompany.h"
#include "PrivateDisplay.h"
#include "ProgramUnderTest.h"
#include "ScreenOperator.h"
#include "TechniciansWindowPlaces.h"
#include "common/EngineOfRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace {

const DemoCompany::Engine kEngine = vta::test::engineOfRun<DemoCompany::Engine>();

// Window titles, as regular expressions.
const QString kMainWindow = QStringLiteral("Técnicos");
const QString kLoginDialog = QStringLiteral("Control de Acceso");
const QString kLookup = QStringLiteral("Consulta\\.\\.\\.");
const QString kFileDialog = QStringLiteral("Buscar Archivos");
const QString kConfirmation = QStringLiteral("Atención!");
// The window's notices, such as F4's answer for a technician not yet stored.
const QString kNotice = QStringLiteral("Aviso al operador\\.\\.\\.");
// The report program's print preview.
const QString kReport = QStringLiteral("Reporte de Técnicos");

// Every database a saved technician must reach: the company's, its terminals', its group's.
const QStringList kCompanyDatabases = {QStringLiteral("DEMO"), QStringLiteral("DEMO_PV1"),
                                       QStringLiteral("DEMO_PV2"), QStringLiteral("DEMO_GRUPO")};

// A picture of a given size and colour, as the operator's camera or another program makes it.
QImage samplePicture(const QSize &size, const QColor &colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

} // namespace

// Checks one step of the operator, with the reason it could not be done.
#define VTA_STEP(step) QVERIFY2(step, qPrintable(m_screen->lastError()))

class TestOperatorWalks : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newTechnicianThroughTheLoginDialog();
    void editLookUpPasteAndDelete();
    void typingWhileATechnicianLoadsIsKept();
    void reportOpensFromTheToolbarWithTheSession();

private:
    void startOnScreen(const QStringList &arguments);
    // Gives `window` the keyboard and presses `keys` there.
    bool pressIn(const QString &window, const QStringList &keys);
    // Waits until the technician's row satisfies `ready` in the company database, then in
    // each of the others, and requires their rows to equal the company's.
    void expectTechnicianEverywhere(const QString &code,
                                    const std::function<bool(const QStringList &)> &ready, QStringList *row);
    // Presses `key` in the main window until a window titled `title` shows; its id.
    QString pressForWindow(const QString &key, const QString &title, int patienceMs = kPatientWaitMs);
    // Waits until the window has loaded the technician and is in its editing state: only then
    // does it ask to confirm a delete, which the operator answers No (it changes nothing).
    void waitUntilEditing();
    // The same within `patienceMs`, without failing the test.
    bool isEditing(int patienceMs);
    // Opens the technicians' list from the code field, types `typed` in its search box and
    // takes the row it finds with Enter; waits until the window shows that technician.
    void pickInTechniciansList(const QString &typed);
    // Closes the window with its key, and requires the program to end and its session in the
    // access log to have its exit time.
    void closeAndExpectSessionEnded(const QString &user);

    std::unique_ptr<DemoCompany> m_demo;
    std::unique_ptr<PrivateDisplay> m_display;
    std::unique_ptr<ScreenOperator> m_screen;
    std::unique_ptr<ProgramUnderTest> m_program;
    QString m_mainWindow;
};

void TestOperatorWalks::init() {
    m_demo = std::make_unique<DemoCompany>(kEngine);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    m_display = std::make_unique<PrivateDisplay>();
    QString why;
    QVERIFY2(m_display->start(&why), qPrintable(why));
    m_screen = std::make_unique<ScreenOperator>(m_display->name());
    m_program = std::make_unique<ProgramUnderTest>();
    m_mainWindow.clear();
}

void TestOperatorWalks::cleanup() {
    if (QTest::currentTestFailed() && m_screen) {
        // What the operator would have seen, to look at after a failed run.
        m_program->reportFailure(*m_screen, QStringLiteral("e2e-%1-%2.png")
                                                .arg(QLatin1String(QTest::currentTestFunction()),
                                                     kEngine == DemoCompany::Engine::Sqlite
                                                         ? QStringLiteral("sqlite")
                                                         : QStringLiteral("postgres")));
    }
    m_program.reset();
    m_screen.reset();
    m_display.reset();
    m_demo.reset();
}

void TestOperatorWalks::startOnScreen(const QStringList &arguments) {
    QString why;
    QVERIFY2(m_program->start(m_demo->folder(), m_display->name(), arguments, {}, &why), qPrintable(why));
}

bool TestOperatorWalks::pressIn(const QString &window, const QStringList &keys) {
    return m_screen->focus(window) && m_screen->press(keys);
}

void TestOperatorWalks::expectTechnicianEverywhere(const QString &code,
                                                   const std::function<bool(const QStringList &)> &ready,
                                                   QStringList *row) {
    // The company's row is committed first; the copies follow it one database after another.
    const QString query = technicianRowQuery(code);
    for (const QString &database : kCompanyDatabases) {
        QList<QStringList> found;
        const Deadline deadline(kPatientWaitMs);
        for (;;) {
            found = m_demo->rows(query, database);
            if (found.size() == 1 && ready(found.first()))
                break;
            QVERIFY2(
                !deadline.passed(),
                qPrintable(QStringLiteral("El técnico «%1» no llegó a %2 como se esperaba: %3 %4")
                               .arg(code, database, found.value(0).join(QLatin1Char('|')), m_demo->error())));
            QTest::qWait(100);
        }
        if (database == kCompanyDatabases.first())
            *row = found.first();
        else
            QCOMPARE(found.first(), *row);
    }
}

QString TestOperatorWalks::pressForWindow(const QString &key, const QString &title, int patienceMs) {
    QString shown;
    if (!m_screen->pressUntil(
            m_mainWindow, key, [&] { return !(shown = m_screen->shownWindow(title)).isEmpty(); }, patienceMs))
        return {};
    return shown;
}

void TestOperatorWalks::waitUntilEditing() {
    VTA_STEP(isEditing(kPatientWaitMs));
}

bool TestOperatorWalks::isEditing(int patienceMs) {
    // F4 answers only in the editing state: it asks to confirm the delete of a loaded
    // technician, and says that a new one has nothing to delete yet.
    QString shown;
    const bool answered = m_screen->pressUntil(
        m_mainWindow, QStringLiteral("F4"),
        [&] {
            shown = m_screen->shownWindow(kConfirmation);
            if (shown.isEmpty())
                shown = m_screen->shownWindow(kNotice);
            return !shown.isEmpty();
        },
        patienceMs);
    return answered && pressIn(shown, {QStringLiteral("Escape")}) && m_screen->waitUntilClosed(shown) &&
           m_screen->focus(m_mainWindow);
}

void TestOperatorWalks::pickInTechniciansList(const QString &typed) {
    // Right after a save the window is still going back to the code: an F5 taken before it
    // is there may open no list, or a list that leaves the window at the code, and the
    // operator tries again.
    constexpr int kAttempts = 3;
    constexpr int kEditingPatienceMs = 8000;
    for (int attempt = 1;; ++attempt) {
        const QString lookup = pressForWindow(QStringLiteral("F5"), kLookup);
        VTA_STEP(!lookup.isEmpty());
        VTA_STEP(m_screen->focus(lookup));
        VTA_STEP(m_screen->type(typed));
        VTA_STEP(m_screen->press({QStringLiteral("Return")}));
        VTA_STEP(m_screen->waitUntilClosed(lookup));
        if (isEditing(kEditingPatienceMs))
            return;
        QVERIFY2(
            attempt < kAttempts,
            qPrintable(QStringLiteral("La lista no cargó a «%1»: %2").arg(typed, m_screen->lastError())));
    }
}

void TestOperatorWalks::closeAndExpectSessionEnded(const QString &user) {
    // "Cerrar" answers once the window is back at the code after the last save.
    VTA_STEP(
        m_screen->pressUntil(m_mainWindow, QStringLiteral("F12"), [this] { return m_program->hasEnded(); }));
    int exitCode = -1;
    QString why;
    QVERIFY2(m_program->waitForExit(&exitCode, &why), qPrintable(why));
    QCOMPARE(exitCode, 0);
    const QList<QStringList> sessions = m_demo->rows(
        QStringLiteral("SELECT NombreUsuario, Formulario, CASE WHEN EGRESO IS NULL THEN 'abierta' "
                       "ELSE 'cerrada' END FROM Control_Acceso"));
    QVERIFY2(m_demo->error().isEmpty(), qPrintable(m_demo->error()));
    QCOMPARE(sessions,
             (QList<QStringList>{{user, QStringLiteral("V_TA_TECNICOS"), QStringLiteral("cerrada")}}));
}

void TestOperatorWalks::newTechnicianThroughTheLoginDialog() {
    // Started from a menu without connection data: the login dialog asks for them, with the
    // demo's registered connection already chosen.
    startOnScreen({});
    if (QTest::currentTestFailed())
        return;
    const QString login = m_screen->waitForWindow(kLoginDialog);
    VTA_STEP(!login.isEmpty());
    VTA_STEP(m_screen->focus(login));
    VTA_STEP(m_screen->type(QStringLiteral("supervisor")));
    VTA_STEP(m_screen->press({QStringLiteral("Return")}));
    VTA_STEP(m_screen->type(QStringLiteral("super2026")));
    // Enter goes on through the database and server boxes to "Conectar", and presses it.
    VTA_STEP(m_screen->press({QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("Return"),
                              QStringLiteral("Return")}));
    // The window shows once the start-up, the user's check included, is over.
    m_mainWindow = m_screen->waitForWindow(kMainWindow);
    VTA_STEP(!m_mainWindow.isEmpty());

    // A code nobody has: the form opens empty for a new technician, the cursor in the name;
    // Tab goes from field to field (Enter would check each against the database first).
    VTA_STEP(m_screen->focus(m_mainWindow));
    VTA_STEP(m_screen->type(QStringLiteral("40")));
    VTA_STEP(m_screen->press({QStringLiteral("Return")}));
    waitUntilEditing();
    if (QTest::currentTestFailed())
        return;
    const QStringList typed = {QStringLiteral("Núñez, Bruno"), QStringLiteral("Gasista matriculado"),
                               QStringLiteral("Mitre 100"),    QStringLiteral("Rosario"),
                               QStringLiteral("21"),           QStringLiteral("(0341) 15-555-0101"),
                               QStringLiteral("15000")};
    for (const QString &text : typed) {
        VTA_STEP(m_screen->type(text));
        VTA_STEP(m_screen->press({QStringLiteral("Tab")}));
    }

    // "Buscar" under the photo opens the file dialog; the operator types the picture's path.
    const QString chosen =
        QDir(m_demo->folder()).filePath(QStringLiteral("fotos del operador/bruno nuñez.bmp"));
    QVERIFY(QDir().mkpath(QFileInfo(chosen).absolutePath()));
    QVERIFY(samplePicture(QSize(120, 160), Qt::darkCyan).save(chosen));
    const QRect window = m_screen->geometry(m_mainWindow);
    VTA_STEP(window.isValid());
    VTA_STEP(m_screen->click(m_mainWindow, places::buscarFoto(window)));
    const QString fileDialog = m_screen->waitForWindow(kFileDialog);
    VTA_STEP(!fileDialog.isEmpty());
    VTA_STEP(m_screen->focus(fileDialog));
    VTA_STEP(m_screen->type(chosen));
    VTA_STEP(m_screen->press({QStringLiteral("Return")}));
    VTA_STEP(m_screen->waitUntilClosed(fileDialog));

    // Saved with the toolbar's button.
    VTA_STEP(m_screen->focus(m_mainWindow));
    VTA_STEP(m_screen->click(m_mainWindow, places::grabar(window)));
    QStringList row;
    expectTechnicianEverywhere(
        QStringLiteral("  40"), [](const QStringList &) { return true; }, &row);
    if (QTest::currentTestFailed())
        return;
    // The picture from the operator's own folder is copied into the shared photo folder, and
    // the row names the copy as every workstation finds it: under the program folder.
    QFile chosenFile(chosen);
    QVERIFY(chosenFile.open(QIODevice::ReadOnly));
    const QString copy =
        QStringLiteral("40-") +
        QString::fromLatin1(
            QCryptographicHash::hash(chosenFile.readAll(), QCryptographicHash::Sha1).toHex().left(12)) +
        QStringLiteral(".bmp");
    QCOMPARE(row, (QStringList{QStringLiteral("40"), QStringLiteral("Núñez, Bruno"),
                               QStringLiteral("Gasista matriculado"), QStringLiteral("Mitre 100"),
                               QStringLiteral("Rosario"), QStringLiteral("21"), QStringLiteral("15000.00"),
                               QStringLiteral("Imagenes\\ImagenesWeb\\DEMO\\TECNICOS\\") + copy,
                               QStringLiteral("KD000PR"), QStringLiteral("0"), QStringLiteral("0")}));
    QCOMPARE(QImage(QDir(m_demo->photoFolder()).filePath(copy)).size(), QSize(120, 160));
    // The operator's own file is left as it was.
    QCOMPARE(QImage(chosen).size(), QSize(120, 160));

    closeAndExpectSessionEnded(QStringLiteral("supervisor"));
}

// An operator who knows the window does not wait for it: the code, Enter, the new name and
// F3 typed in one go, faster than the technician loads. What is typed meanwhile reaches the
// name field once the load has put the cursor there; nothing is lost to the load.
void TestOperatorWalks::typingWhileATechnicianLoadsIsKept() {
    startOnScreen({QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;")});
    if (QTest::currentTestFailed())
        return;
    m_mainWindow = m_screen->waitForWindow(kMainWindow);
    VTA_STEP(!m_mainWindow.isEmpty());
    VTA_STEP(m_screen->focus(m_mainWindow));
    VTA_STEP(m_screen->pressAtOnce(
        {"2", "Return", "ctrl+a", "G", "o", "m", "e", "z", "space", "R", "a", "p", "i", "d", "o", "F3"}));
    QStringList row;
    expectTechnicianEverywhere(
        QStringLiteral("   2"),
        [](const QStringList &r) { return r[Name] != QStringLiteral("Benítez, Laura"); }, &row);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(row[Name], QStringLiteral("Gomez Rapido"));
    QCOMPARE(row[Deleted], QStringLiteral("0"));
    closeAndExpectSessionEnded(QStringLiteral("demo"));
}

// "Reporte" starts the report program, which logs in with the session it is handed (the
// supervisor's password is not the database's name: without it there is no login), shows
// its preview and leaves its own entry in the access log when Escape closes it.
void TestOperatorWalks::reportOpensFromTheToolbarWithTheSession() {
    startOnScreen({QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=super2026;")});
    if (QTest::currentTestFailed())
        return;
    m_mainWindow = m_screen->waitForWindow(kMainWindow);
    VTA_STEP(!m_mainWindow.isEmpty());
    VTA_STEP(pressIn(m_mainWindow, {QStringLiteral("F7")}));
    const QString report = m_screen->waitForWindow(kReport);
    VTA_STEP(!report.isEmpty());
    VTA_STEP(report != m_mainWindow);
    VTA_STEP(pressIn(report, {QStringLiteral("Escape")}));
    VTA_STEP(m_screen->waitUntilClosed(report));
    VTA_STEP(
        m_screen->pressUntil(m_mainWindow, QStringLiteral("F12"), [this] { return m_program->hasEnded(); }));
    // The report ends on its own: its exit time may come a moment after its window went.
    const QList<QStringList> expected = {
        {QStringLiteral("supervisor"), QStringLiteral("RP_TECNICOS"), QStringLiteral("cerrada")},
        {QStringLiteral("supervisor"), QStringLiteral("V_TA_TECNICOS"), QStringLiteral("cerrada")}};
    QList<QStringList> sessions;
    const Deadline deadline(kPatientWaitMs);
    do {
        sessions = m_demo->rows(
            QStringLiteral("SELECT NombreUsuario, Formulario, CASE WHEN EGRESO IS NULL THEN "
                           "'abierta' ELSE 'cerrada' END FROM Control_Acceso ORDER BY Formulario"));
        if (sessions == expected)
            break;
        QThread::msleep(200);
    } while (!deadline.passed());
    QVERIFY2(m_demo->error().isEmpty(), qPrintable(m_demo->error()));
    QCOMPARE(sessions, expected);
}

void TestOperatorWalks::editLookUpPasteAndDelete() {
    // Started by the suite's menu with the connection data on the parameter line.
    startOnScreen({QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;")});
    if (QTest::currentTestFailed())
        return;
    m_mainWindow = m_screen->waitForWindow(kMainWindow);
    VTA_STEP(!m_mainWindow.isEmpty());
    const QRect window = m_screen->geometry(m_mainWindow);
    VTA_STEP(window.isValid());

    // Technician 1 by its code; the name, which gets the cursor, is retyped and saved with F3.
    VTA_STEP(m_screen->focus(m_mainWindow));
    VTA_STEP(m_screen->type(QStringLiteral("1")));
    VTA_STEP(m_screen->press({QStringLiteral("Return")}));
    waitUntilEditing();
    if (QTest::currentTestFailed())
        return;
    VTA_STEP(m_screen->press({QStringLiteral("ctrl+a")}));
    VTA_STEP(m_screen->type(QStringLiteral("García Pérez, Martín")));
    VTA_STEP(m_screen->press({QStringLiteral("F3")}));
    QStringList row;
    expectTechnicianEverywhere(
        QStringLiteral("   1"),
        [](const QStringList &r) { return r[Name] == QStringLiteral("García Pérez, Martín"); }, &row);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(row[Position], QStringLiteral("Técnico electricista"));
    QCOMPARE(row[Deleted], QStringLiteral("0"));

    // Back at the code, F5 opens the technicians' list; typing finds the row, Enter takes it.
    pickInTechniciansList(QStringLiteral("Navarro"));
    if (QTest::currentTestFailed())
        return;

    // A picture copied in another program is pasted with "PEGAR": it is stored in the photo
    // folder under the code of the technician the list gave.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString copied = scratch.filePath(QStringLiteral("copiada.bmp"));
    QVERIFY(samplePicture(QSize(90, 70), Qt::darkRed).save(copied));
    QProcess clipboard;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display->name());
    clipboard.setProcessEnvironment(environment);
    clipboard.start(QStringLiteral(VTA_CLIPBOARD_OWNER_PATH), {copied});
    QVERIFY2(clipboard.waitForStarted(kPatientWaitMs), qPrintable(clipboard.errorString()));
    const Deadline ownerReady(kPatientWaitMs);
    while (!clipboard.canReadLine() && !ownerReady.passed() && clipboard.state() == QProcess::Running)
        clipboard.waitForReadyRead(200);
    QVERIFY2(clipboard.canReadLine(), qPrintable(QString::fromLocal8Bit(clipboard.readAllStandardError())));

    const QString pasted = QDir(m_demo->photoFolder()).filePath(QStringLiteral("TMP_29.bmp"));
    const QString storedPasted = QStringLiteral("Imagenes\\ImagenesWeb\\DEMO\\TECNICOS\\TMP_29.bmp");
    VTA_STEP(m_screen->focus(m_mainWindow));
    VTA_STEP(m_screen->click(m_mainWindow, places::pegarFoto(window)));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pasted), kPatientWaitMs);
    VTA_STEP(pressIn(m_mainWindow, {QStringLiteral("F3")}));
    // Stored as every workstation resolves it: under the program folder.
    expectTechnicianEverywhere(
        QStringLiteral("  29"), [&](const QStringList &r) { return r[Photo] == storedPasted; }, &row);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(row[Name], QStringLiteral("Navarro, Sofía"));
    QCOMPARE(QImage(pasted).size(), QSize(90, 70));
    clipboard.kill();
    clipboard.waitForFinished(10000);

    // The same technician deleted: F4 asks, the operator moves to "Sí" and presses it.
    pickInTechniciansList(QStringLiteral("Navarro"));
    if (QTest::currentTestFailed())
        return;
    const QString confirmation = pressForWindow(QStringLiteral("F4"), kConfirmation);
    VTA_STEP(!confirmation.isEmpty());
    VTA_STEP(pressIn(confirmation, {QStringLiteral("shift+Tab"), QStringLiteral("space")}));
    VTA_STEP(m_screen->waitUntilClosed(confirmation));
    expectTechnicianEverywhere(
        QStringLiteral("  29"), [](const QStringList &r) { return r[Deleted] == QStringLiteral("1"); }, &row);
    if (QTest::currentTestFailed())
        return;
    // The delete stores the photo the row held, untouched.
    QCOMPARE(row[Photo], storedPasted);

    closeAndExpectSessionEnded(QStringLiteral("demo"));
}

QTEST_MAIN(TestOperatorWalks)
#include "TestOperatorWalks.moc"
