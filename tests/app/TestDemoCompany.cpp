// The demo company made in an application folder, as the login dialog and the demo tool
// make it: on real SQLite files from the scripts of db/, read back through the data layer.
// What the folder already holds is never replaced, and a demo that cannot be made leaves
// the folder exactly as it was.
#include "app/DemoSession.h"
#include "app/login/ConnectionsFile.h"
#include "app/login/DemoCompany.h"
#include "platform/support/AppFolder.h"
#include "platform/support/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace vta;

namespace {

// Every file under `folder` with its content ("<dir>" for a folder), to compare a folder
// before and after.
QMap<QString, QByteArray> contentsUnder(const QString &folder) {
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        contents.insert(QDir(folder).relativeFilePath(path), it.fileInfo().isDir() ? QByteArray("<dir>")
                                                             : file.open(QIODevice::ReadOnly)
                                                                 ? file.readAll()
                                                                 : QByteArray("<ilegible>"));
    }
    return contents;
}

bool writeFile(const QString &path, const QByteArray &content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The first column of every row `sql` gives in a database of the demo's server, as text.
QStringList firstColumn(const QString &database, const QString &sql) {
    QStringList values;
    for (const QList<Variant> &row : demoRows(sql, database))
        values << row.value(0).toString().trimmed();
    return values;
}

// Sets a folder's last change `seconds` in the past, as time would have.
bool ageFolder(const QString &folder, int seconds) {
    const timespec then{QDateTime::currentSecsSinceEpoch() - seconds, 0};
    const timespec times[2] = {then, then};
    return ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0) == 0;
}

} // namespace

class TestDemoCompany : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void madeInAFolderThatDoesNotExistYet();
    void keepsTheSettingsAndConnectionsAlreadyThere();
    void leftoversOfAnInterruptedCreationGo();
    void whatTheFolderHoldsIsNeverReplaced_data();
    void whatTheFolderHoldsIsNeverReplaced();

private:
    QString scriptsWithBrokenDemo();

    std::unique_ptr<QTemporaryDir> m_place;
};

void TestDemoCompany::init() {
    m_place = std::make_unique<QTemporaryDir>();
    QVERIFY(m_place->isValid());
}

void TestDemoCompany::cleanup() {
    support::setApplicationFolder({});
    m_place.reset();
}

QString TestDemoCompany::scriptsWithBrokenDemo() {
    const QString folder = m_place->filePath(QStringLiteral("db roto"));
    for (const char *name : {"schema.sql", "demo.sql", "schema_estadisticas.sql", "demo_estadisticas.sql"}) {
        QFile source(QDir(QStringLiteral(VTA_DB_DIR)).filePath(QLatin1String(name)));
        if (!source.open(QIODevice::ReadOnly))
            return {};
        QByteArray content = source.readAll();
        // Fails once the company's database was made and most of it loaded.
        if (qstrcmp(name, "demo.sql") == 0)
            content += "\nGO\nINSERT INTO TablaQueNoExiste (Codigo) VALUES (1);\nGO\n";
        if (!writeFile(QDir(folder).filePath(QLatin1String(name)), content))
            return {};
    }
    return folder;
}

void TestDemoCompany::madeInAFolderThatDoesNotExistYet() {
    const QString folder = m_place->filePath(QStringLiteral("usuario/datos de José"));
    QString why;
    QVERIFY2(app::makeDemoCompany(folder, QStringLiteral(VTA_DB_DIR), &why), qPrintable(why));

    const QString data = QDir(folder).filePath(QStringLiteral("datos"));
    QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             (QStringList{"DEMO.sqlite", "DEMO_GRUPO.sqlite", "DEMO_PV1.sqlite", "DEMO_PV2.sqlite",
                          "QX_ESTADISTICAS.sqlite"}));
    // Nothing but the company: the folder it was made in went away with its move.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             (QStringList{"BASES.TXT", "KD000pr.INI", "datos"}));
    QCOMPARE(support::readIni(QDir(folder).filePath(QStringLiteral("KD000pr.INI")),
                              QStringLiteral("Servidores"), QStringLiteral("DEMO")),
             QStringLiteral("sqlite:") + data);
    const auto registered = app::readConnections(QDir(folder).filePath(QStringLiteral("BASES.TXT")));
    QVERIFY(registered);
    QCOMPARE(registered->size(), 1);
    QCOMPARE(registered->first().name, QStringLiteral("DEMO / DEMO"));
    QCOMPARE(registered->first().database, QStringLiteral("DEMO"));
    QCOMPARE(registered->first().password, QStringLiteral("DEMO"));

    // The databases are the demo's, loaded and reachable through the alias.
    support::setApplicationFolder(folder);
    QCOMPARE(firstColumn(QStringLiteral("DEMO"),
                         QStringLiteral("SELECT NOMBRE FROM TA_USUARIOS WHERE NOMBRE = 'demo'")),
             QStringList{QStringLiteral("demo")});
    QCOMPARE(firstColumn(QStringLiteral("DEMO"), QStringLiteral("SELECT COUNT(*) FROM V_TA_TECNICOS")),
             QStringList{QStringLiteral("30")});
    QCOMPARE(firstColumn(QStringLiteral("QX_ESTADISTICAS"),
                         QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'")),
             QStringList{QStringLiteral("90")});
    for (const QString &target :
         {QStringLiteral("DEMO_PV1"), QStringLiteral("DEMO_PV2"), QStringLiteral("DEMO_GRUPO")})
        QCOMPARE(firstColumn(target, QStringLiteral("SELECT COUNT(*) FROM V_TA_TECNICOS")),
                 QStringList{QStringLiteral("0")});
}

void TestDemoCompany::keepsTheSettingsAndConnectionsAlreadyThere() {
    const QString folder = m_place->filePath(QStringLiteral("empresa"));
    // The user's own settings in a file named as Windows left it, an empty datos/ made by
    // hand, another connection and the demo's own line already registered.
    QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("kd000pr.ini")),
                      "[Servidores]\r\nPG1=postgresql:127.0.0.1:5432\r\n[PUESTO1]\r\nFlatToolbars=1\r\n"));
    QVERIFY(QDir().mkpath(QDir(folder).filePath(QStringLiteral("datos"))));
    const QString bases = QDir(folder).filePath(QStringLiteral("BASES.TXT"));
    QVERIFY(app::appendConnection(bases, QStringLiteral("EMPRESA1"), QStringLiteral("PG1")));
    QVERIFY(app::appendConnection(bases, QStringLiteral("DEMO"), QStringLiteral("DEMO")));

    QString why;
    QVERIFY2(app::makeDemoCompany(folder, QStringLiteral(VTA_DB_DIR), &why), qPrintable(why));

    const QString ini = QDir(folder).filePath(QStringLiteral("kd000pr.ini"));
    // The file the user had is the one written, under its own name.
    QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("KD000pr.INI"))));
    QCOMPARE(support::readIni(ini, QStringLiteral("Servidores"), QStringLiteral("PG1")),
             QStringLiteral("postgresql:127.0.0.1:5432"));
    QCOMPARE(support::readIni(ini, QStringLiteral("PUESTO1"), QStringLiteral("FlatToolbars")),
             QStringLiteral("1"));
    QCOMPARE(support::readIni(ini, QStringLiteral("Servidores"), QStringLiteral("DEMO")),
             QStringLiteral("sqlite:") + QDir(folder).filePath(QStringLiteral("datos")));
    const auto registered = app::readConnections(bases);
    QVERIFY(registered);
    QStringList names;
    for (const app::RegisteredConnection &connection : *registered)
        names << connection.name;
    QCOMPARE(names, (QStringList{"EMPRESA1 / PG1", "DEMO / DEMO"}));
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("datos/DEMO.sqlite"))));
}

void TestDemoCompany::whatTheFolderHoldsIsNeverReplaced_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("toldContains");
    QTest::newRow("a company in datos/") << "datos"
                                         << "ya tiene datos";
    QTest::newRow("DEMO is another server") << "alias"
                                            << "ya está definido";
    QTest::newRow("no scripts") << "no scripts"
                                << "la instalación está incompleta";
    QTest::newRow("a script fails half way") << "broken script"
                                             << "demo.sql";
    QTest::newRow("BASES.TXT cannot be written") << "bases"
                                                 << "BASES.TXT";
    QTest::newRow("folder under a file") << "under a file"
                                         << "No se pudo crear la carpeta";
}

// A creation cut off half way (killed, the power gone) leaves its hidden folder behind: the
// next creation removes it, but not one still changing (another window making it now), nor
// the user's own hidden folders.
void TestDemoCompany::leftoversOfAnInterruptedCreationGo() {
    const QString folder = m_place->filePath(QStringLiteral("empresa"));
    const QString abandoned = QDir(folder).filePath(QStringLiteral(".demo-Ab12Cd"));
    const QString recent = QDir(folder).filePath(QStringLiteral(".demo-Xy34Zw"));
    const QString users = QDir(folder).filePath(QStringLiteral(".config"));
    QVERIFY(writeFile(QDir(abandoned).filePath(QStringLiteral("datos/DEMO.sqlite")), "a medio hacer"));
    QVERIFY(writeFile(QDir(recent).filePath(QStringLiteral("datos/DEMO.sqlite")), "haciéndose"));
    QVERIFY(writeFile(QDir(users).filePath(QStringLiteral("ajustes")), "del usuario"));
    QVERIFY(ageFolder(abandoned, 2 * 3600));
    QVERIFY(ageFolder(users, 2 * 3600));
    QVERIFY(ageFolder(recent, 10 * 60));

    QString why;
    QVERIFY2(app::makeDemoCompany(folder, QStringLiteral(VTA_DB_DIR), &why), qPrintable(why));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             (QStringList{".config", ".demo-Xy34Zw", "BASES.TXT", "KD000pr.INI", "datos"}));
    QVERIFY(QFile::exists(QDir(recent).filePath(QStringLiteral("datos/DEMO.sqlite"))));
    QVERIFY(QFile::exists(QDir(users).filePath(QStringLiteral("ajustes"))));
}

void TestDemoCompany::whatTheFolderHoldsIsNeverReplaced() {
    QFETCH(QString, situation);
    QFETCH(QString, toldContains);
    QString folder = m_place->filePath(QStringLiteral("empresa"));
    QString scripts = QStringLiteral(VTA_DB_DIR);
    QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("KD000pr.INI")), "[PUESTO1]\nFlatToolbars=0\n"));
    if (situation == QLatin1String("datos")) {
        QVERIFY(
            writeFile(QDir(folder).filePath(QStringLiteral("datos/DEMO.sqlite")), "la empresa del usuario"));
    } else if (situation == QLatin1String("alias")) {
        QVERIFY(support::writeIni(QDir(folder).filePath(QStringLiteral("KD000pr.INI")),
                                  QStringLiteral("Servidores"), QStringLiteral("DEMO"),
                                  QStringLiteral("postgresql:servidor:5432")));
    } else if (situation == QLatin1String("no scripts")) {
        scripts = m_place->filePath(QStringLiteral("no hay db"));
    } else if (situation == QLatin1String("broken script")) {
        scripts = scriptsWithBrokenDemo();
        QVERIFY(!scripts.isEmpty());
    } else if (situation == QLatin1String("bases")) {
        // A folder where the file should be: it cannot be appended to, even by root.
        QVERIFY(QDir().mkpath(QDir(folder).filePath(QStringLiteral("BASES.TXT"))));
    } else if (situation == QLatin1String("under a file")) {
        QVERIFY(writeFile(m_place->filePath(QStringLiteral("archivo")), "no es una carpeta"));
        folder = m_place->filePath(QStringLiteral("archivo/empresa"));
    }
    const QMap<QString, QByteArray> before = contentsUnder(m_place->path());

    QString why;
    QVERIFY(!app::makeDemoCompany(folder, scripts, &why));
    QVERIFY2(why.contains(toldContains), qPrintable(why));
    QCOMPARE(contentsUnder(m_place->path()), before);
}

QTEST_GUILESS_MAIN(TestDemoCompany)
#include "TestDemoCompany.moc"
