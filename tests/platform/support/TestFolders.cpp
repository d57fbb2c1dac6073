/*
 * Tests check the folder and workstation helpers. normalizeFolder turns backslashes into slashes
 * and ends a non-empty folder with one slash. applicationFolder prefers a folder set at start-up,
 * then the VTA_APP_DIR variable, then the executable's folder, and resolves relative names against
 * the current directory. Other cases read the workstation name, the user name and the temporary
 * folder from the environment. These cases change process-wide state, so the environment and the
 * chosen folder are reset after each one.
 */
#include "platform/support/AppFolder.h"
#include "platform/support/SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vta::support;

class TestFolders : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void normalize_data();
    void normalize();
    void applicationFolderPrecedence();
    void workstationNames();
    void tempFolder();
};

void TestFolders::cleanup() {
    qunsetenv("VTA_APP_DIR");
    // An empty folder clears the start-up choice, so applicationFolder falls back to the variable
    // or the executable's folder.
    setApplicationFolder({});
}

void TestFolders::normalize_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty stays empty") << ""
                                       << "";
    // A trailing slash is added only when missing, so normalising twice changes nothing.
    QTest::newRow("slash appended") << "/opt/vta"
                                    << "/opt/vta/";
    QTest::newRow("already ending") << "/opt/vta/"
                                    << "/opt/vta/";
    QTest::newRow("Windows relative folder") << "Imagenes\\ImagenesWeb\\"
                                             << "Imagenes/ImagenesWeb/";
    QTest::newRow("Windows folder without the last separator") << "Imagenes\\DEMO"
                                                               << "Imagenes/DEMO/";
    QTest::newRow("mixed separators") << "/datos\\fotos/TECNICOS"
                                      << "/datos/fotos/TECNICOS/";
    // The root already ends in a slash and is kept; a lone backslash becomes that same root.
    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("backslash alone") << "\\"
                                     << "/";
}

void TestFolders::normalize() {
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(normalizeFolder(folder), expected);
    QCOMPARE(normalizeFolder(expected), expected); // normalising twice changes nothing
}

void TestFolders::applicationFolderPrecedence() {
    // Without anything else: the executable's folder.
    qunsetenv("VTA_APP_DIR");
    QCOMPARE(applicationFolder(), QCoreApplication::applicationDirPath() + "/");

    QTemporaryDir fromEnvironment;
    // When the variable is set, it replaces the executable's folder.
    qputenv("VTA_APP_DIR", fromEnvironment.path().toUtf8());
    QCOMPARE(applicationFolder(), fromEnvironment.path() + "/");

    QTemporaryDir chosen;
    // A chosen folder beats the variable, and clearing it brings the variable back.
    setApplicationFolder(chosen.path() + "/");
    QCOMPARE(applicationFolder(), chosen.path() + "/");

    setApplicationFolder({});
    QCOMPARE(applicationFolder(), fromEnvironment.path() + "/");

    // A relative value, even one with backslashes, is resolved against the current directory and
    // normalised.
    qputenv("VTA_APP_DIR", "demo\\app");
    QCOMPARE(applicationFolder(), QDir::currentPath() + "/demo/app/");
    setApplicationFolder("otra");
    QCOMPARE(applicationFolder(), QDir::currentPath() + "/otra/");
    setApplicationFolder({});

    // A value made only of blanks counts as unset.
    qputenv("VTA_APP_DIR", "   ");
    QCOMPARE(applicationFolder(), QCoreApplication::applicationDirPath() + "/");
}

void TestFolders::workstationNames() {
    QVERIFY(!workstationName().isEmpty());
    // The workstation name is the host name Qt reports.
    QCOMPARE(workstationName(), QSysInfo::machineHostName());

    const QByteArray savedUser = qgetenv("USER");
    // USER is read when set; with USER and LOGNAME both unset, a name still comes from the
    // process's account.
    qputenv("USER", "operador");
    QCOMPARE(workstationUserName(), QString("operador"));
    qunsetenv("USER");
    const QByteArray savedLogname = qgetenv("LOGNAME");
    qunsetenv("LOGNAME");
    QVERIFY(!workstationUserName().isEmpty()); // the process's own account
    // Variables are put back only when they had a value, since an empty saved value cannot be told
    // apart from an unset one.
    if (!savedLogname.isEmpty())
        qputenv("LOGNAME", savedLogname);
    if (!savedUser.isEmpty())
        qputenv("USER", savedUser);
}

void TestFolders::tempFolder() {
    const QByteArray saved = qgetenv("TMPDIR");

    QTemporaryDir writable;
    qputenv("TMPDIR", writable.path().toUtf8());
    // TMPDIR is used when it names an existing folder, with a slash added.
    QCOMPARE(systemTempFolder(), writable.path() + "/");

    // A TMPDIR naming a folder that does not exist falls back to /tmp/, as an unset one does.
    qputenv("TMPDIR", QByteArray(writable.path().toUtf8() + "/no-existe"));
    QCOMPARE(systemTempFolder(), QString("/tmp/"));

    qunsetenv("TMPDIR");
    QCOMPARE(systemTempFolder(), QString("/tmp/"));
    QVERIFY(QFileInfo(systemTempFolder()).isWritable());

    if (!saved.isEmpty())
        qputenv("TMPDIR", saved);
}

QTEST_GUILESS_MAIN(TestFolders)
#include "TestFolders.moc"
