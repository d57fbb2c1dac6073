// The program as built, started for the first time on a folder with nothing in it, as a
// newcomer starts the installed program from the menu: no connection is registered, so the
// login dialog offers the demo company. Pressed with real keys, the program makes the company
// in its folder from the scripts it ships, the operator logs in as the demo user and works on
// it. A demo that cannot be made is told, and leaves the folder as it was.
#include "Deadline.h"
#include "DemoCompany.h"
#include "PrivateDisplay.h"
#include "ProgramUnderTest.h"
#include "ScreenOperator.h"

#include "app/login/ConnectionsFile.h"
#include "platform/support/Codec.h"
#include "platform/support/IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <memory>

namespace {

const QString kMainWindow = QStringLiteral("Técnicos");
const QString kLoginDialog = QStringLiteral("Control de Acceso");
const QString kAttention = QStringLiteral("Atencion");
// The offer's button, by its mnemonic: "Crear empresa de &demostración".
const QString kMakeDemo = QStringLiteral("alt+d");

// Every file and folder under `folder`, relative to it, sorted.
QStringList entriesUnder(const QString &folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// The built executable laid out in `folder` without its build beside it, as a package laid
// out without its scripts would be. A hard link where the disk allows it: the program finds
// its files from the path it was started by.
bool placeProgram(const QString &folder, QString *path) {
    *path = QDir(folder).filePath(QStringLiteral("V_TA_Tecnicos"));
    const QByteArray built = QByteArrayLiteral(VTA_PROGRAM_PATH);
    return ::link(built.constData(), QFile::encodeName(*path).constData()) == 0 ||
           QFile::copy(QString::fromLocal8Bit(built), *path);
}

bool writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// Checks one step of the operator, with the reason it could not be done.
#define VTA_STEP(step) QVERIFY2(step, qPrintable(m_screen->lastError()))

class TestFirstStart : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void demoCompanyMadeFromTheLoginDialog_data();
    void demoCompanyMadeFromTheLoginDialog();
    void demoThatCannotBeMadeLeavesNothing_data();
    void demoThatCannotBeMadeLeavesNothing();

private:
    // Starts the program with no parameter line on `folder` (VTA_APP_DIR, or the user's data
    // folder when `environment` empties it) and waits for the login dialog.
    QString startAtTheLoginDialog(const QString &folder, const QStringList &environment = {});
    // Closes the window with its key and requires the program to end by itself with code 0.
    void expectEndedCleanly();

    std::unique_ptr<PrivateDisplay> m_display;
    std::unique_ptr<ScreenOperator> m_screen;
    std::unique_ptr<ProgramUnderTest> m_program;
};

void TestFirstStart::init() {
    m_display = std::make_unique<PrivateDisplay>();
    QString why;
    QVERIFY2(m_display->start(&why), qPrintable(why));
    m_screen = std::make_unique<ScreenOperator>(m_display->name());
    m_program = std::make_unique<ProgramUnderTest>();
}

void TestFirstStart::cleanup() {
    if (QTest::currentTestFailed() && m_screen)
        m_program->reportFailure(
            *m_screen, QStringLiteral("first-start-%1.png").arg(QLatin1String(QTest::currentTestFunction())));
    m_program.reset();
    m_screen.reset();
    m_display.reset();
}

QString TestFirstStart::startAtTheLoginDialog(const QString &folder, const QStringList &environment) {
    QString why;
    if (!m_program->start(folder, m_display->name(), {}, environment, &why)) {
        qWarning("%s", qPrintable(why));
        return {};
    }
    const QString login = m_screen->waitForWindow(kLoginDialog);
    if (login.isEmpty() || !m_screen->focus(login))
        return {};
    return login;
}

void TestFirstStart::expectEndedCleanly() {
    int exitCode = -1;
    QString why;
    QVERIFY2(m_program->waitForExit(&exitCode, &why), qPrintable(why));
    QCOMPARE(exitCode, 0);
}

void TestFirstStart::demoCompanyMadeFromTheLoginDialog_data() {
    QTest::addColumn<bool>("installed");
    // The folder named by VTA_APP_DIR; the scripts in db/ beside the executable.
    QTest::newRow("run from its build") << false;
    // As the package lays the program out, with the scripts under share/ and no VTA_APP_DIR:
    // the user's data folder, which does not exist yet.
    QTest::newRow("installed, started from the menu") << true;
}

void TestFirstStart::demoCompanyMadeFromTheLoginDialog() {
    QFETCH(bool, installed);
    DemoCompany demo(DemoCompany::Engine::None);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    QVERIFY(entriesUnder(demo.folder()).isEmpty());
    QTemporaryDir place(QDir::current().filePath(QStringLiteral("instalado-XXXXXX")));
    QStringList environment;
    if (installed) {
        QVERIFY(place.isValid());
        const QDir bin(place.filePath(QStringLiteral("usr/bin")));
        QVERIFY(QDir().mkpath(bin.path()));
        QString program;
        QVERIFY(placeProgram(bin.path(), &program));
        m_program->setProgram(program);
        const QDir shared(bin.filePath(QStringLiteral(VTA_INSTALLED_DATA_FROM_BIN "/db")));
        QVERIFY(QDir().mkpath(shared.path()));
        for (const QString &name : QDir(QStringLiteral(VTA_DB_DIR)).entryList({QStringLiteral("*.sql")}))
            QVERIFY(QFile::copy(QDir(QStringLiteral(VTA_DB_DIR)).filePath(name), shared.filePath(name)));
        // The user's data folder is <XDG_DATA_HOME>/V_TA_Tecnicos, made by the program.
        QVERIFY(QDir().rmdir(demo.folder()));
        environment = {QStringLiteral("VTA_APP_DIR="),
                       QStringLiteral("XDG_DATA_HOME=") + QFileInfo(demo.folder()).absolutePath()};
    }

    const QString login = startAtTheLoginDialog(demo.folder(), environment);
    VTA_STEP(!login.isEmpty());
    VTA_STEP(m_screen->press({kMakeDemo}));
    // The program registers the company once every database is in place; the boxes then hold
    // the demo's connection and user, and "Conectar" has the keyboard.
    const QString bases = QDir(demo.folder()).filePath(QStringLiteral("BASES.TXT"));
    const Deadline made(kPatientWaitMs);
    while (!QFile::exists(bases) && !made.passed())
        QTest::qWait(100);
    QVERIFY2(QFile::exists(bases), qPrintable(m_program->output()));
    VTA_STEP(m_screen->focus(login));
    VTA_STEP(m_screen->press({QStringLiteral("Return")}));
    const QString window = m_screen->waitForWindow(kMainWindow);
    VTA_STEP(!window.isEmpty());

    // What the folder holds: the alias, the registered connection, and the five databases.
    const QString data = QDir(demo.folder()).filePath(QStringLiteral("datos"));
    QCOMPARE(vta::support::readIni(QDir(demo.folder()).filePath(QStringLiteral("KD000pr.INI")),
                                   QStringLiteral("Servidores"), QStringLiteral("DEMO")),
             QStringLiteral("sqlite:") + data);
    const auto registered = vta::app::readConnections(bases);
    QVERIFY(registered);
    QCOMPARE(registered->size(), 1);
    QCOMPARE(registered->first().name, QStringLiteral("DEMO / DEMO"));
    QCOMPARE(registered->first().server, QStringLiteral("DEMO"));
    const QStringList databases = QDir(data).entryList({QStringLiteral("*.sqlite")}, QDir::Files, QDir::Name);
    QCOMPARE(databases, (QStringList{"DEMO.sqlite", "DEMO_GRUPO.sqlite", "DEMO_PV1.sqlite", "DEMO_PV2.sqlite",
                                     "QX_ESTADISTICAS.sqlite"}));
    for (const QString &entry : entriesUnder(demo.folder()))
        QVERIFY2(!entry.contains(QStringLiteral(".demo-")),
                 qPrintable(entry + QStringLiteral(" quedó a medias")));

    // The demo's data, logged in as its user.
    QCOMPARE(demo.rows(QStringLiteral("SELECT Nombre FROM V_TA_TECNICOS WHERE IdTecnico = '   3'")),
             (QList<QStringList>{{QStringLiteral("Romero, Diego")}}));
    QCOMPARE(demo.rows(QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'"),
                       QStringLiteral("QX_ESTADISTICAS")),
             (QList<QStringList>{{QStringLiteral("90")}}));
    QCOMPARE(demo.rows(QStringLiteral("SELECT NombreUsuario FROM Control_Acceso")),
             (QList<QStringList>{{QStringLiteral("demo")}}));

    // The window works on it: technician 2 renamed and saved reaches the company, its two
    // terminals and its group database, all made by the offer.
    VTA_STEP(m_screen->focus(window));
    VTA_STEP(m_screen->pressAtOnce(
        {"2", "Return", "ctrl+a", "G", "o", "m", "e", "z", "space", "N", "u", "e", "v", "o", "F3"}));
    for (const QString &database : {QStringLiteral("DEMO"), QStringLiteral("DEMO_PV1"),
                                    QStringLiteral("DEMO_PV2"), QStringLiteral("DEMO_GRUPO")}) {
        QList<QStringList> found;
        const Deadline deadline(kPatientWaitMs);
        while ((found = demo.rows(QStringLiteral("SELECT Nombre FROM V_TA_TECNICOS WHERE IdTecnico = '   2'"),
                                  database)) != QList<QStringList>{{QStringLiteral("Gomez Nuevo")}} &&
               !deadline.passed())
            QTest::qWait(100);
        QVERIFY2(found == QList<QStringList>{{QStringLiteral("Gomez Nuevo")}},
                 qPrintable(database + QStringLiteral(": ") + demo.error()));
    }

    VTA_STEP(m_screen->pressUntil(window, QStringLiteral("F12"), [this] { return m_program->hasEnded(); }));
    expectEndedCleanly();
    QCOMPARE(demo.rows(QStringLiteral("SELECT CASE WHEN EGRESO IS NULL THEN 'abierta' ELSE 'cerrada' END "
                                      "FROM Control_Acceso")),
             (QList<QStringList>{{QStringLiteral("cerrada")}}));
}

void TestFirstStart::demoThatCannotBeMadeLeavesNothing_data() {
    QTest::addColumn<QString>("layout");
    // No db/ beside the program: a package that lost its scripts.
    QTest::newRow("scripts missing") << QStringLiteral("no scripts");
    // The company's data script stops half way, once its database was made and partly loaded.
    QTest::newRow("a script fails half way") << QStringLiteral("broken script");
    // The program's folder lies under a file: nothing can be written there.
    QTest::newRow("folder cannot be written") << QStringLiteral("folder under a file");
}

void TestFirstStart::demoThatCannotBeMadeLeavesNothing() {
    QFETCH(QString, layout);
    QTemporaryDir place(QDir::current().filePath(QStringLiteral("primer-uso-XXXXXX")));
    QVERIFY(place.isValid());
    QString folder = place.filePath(QStringLiteral("datos de José"));
    if (layout == QLatin1String("folder under a file")) {
        QVERIFY(writeFile(place.filePath(QStringLiteral("archivo")), "no es una carpeta\n"));
        folder = place.filePath(QStringLiteral("archivo/empresa"));
    } else {
        QVERIFY(QDir().mkpath(folder));
        QString program;
        QVERIFY(placeProgram(place.path(), &program));
        m_program->setProgram(program);
    }
    if (layout == QLatin1String("broken script")) {
        const QDir scripts(place.filePath(QStringLiteral("db")));
        QVERIFY(QDir().mkpath(scripts.path()));
        for (const char *name :
             {"schema.sql", "demo.sql", "schema_estadisticas.sql", "demo_estadisticas.sql"}) {
            QFile source(QDir(QStringLiteral(VTA_DB_DIR)).filePath(QLatin1String(name)));
            QVERIFY(source.open(QIODevice::ReadOnly));
            QByteArray content = source.readAll();
            if (qstrcmp(name, "demo.sql") == 0)
                content += "\nGO\nINSERT INTO TablaQueNoExiste (Codigo) VALUES (1);\nGO\n";
            QVERIFY(writeFile(scripts.filePath(QLatin1String(name)), content));
        }
    }

    const QString login = startAtTheLoginDialog(folder);
    VTA_STEP(!login.isEmpty());
    const QStringList before = entriesUnder(place.path());
    VTA_STEP(m_screen->press({kMakeDemo}));
    const QString told = m_screen->waitForWindow(kAttention);
    VTA_STEP(!told.isEmpty());
    VTA_STEP(m_screen->focus(told));
    VTA_STEP(m_screen->press({QStringLiteral("Return")}));
    VTA_STEP(m_screen->waitUntilClosed(told));

    // Nothing half made: no database, no alias, no registered connection, no work folder.
    QCOMPARE(entriesUnder(place.path()), before);
    // The dialog is still there to type a connection in, or to leave.
    VTA_STEP(!m_screen->shownWindow(kLoginDialog).isEmpty());
    VTA_STEP(m_screen->focus(login));
    VTA_STEP(m_screen->press({QStringLiteral("Escape")}));
    expectEndedCleanly();
}

QTEST_GUILESS_MAIN(TestFirstStart)
#include "TestFirstStart.moc"
