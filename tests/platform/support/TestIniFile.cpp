/*
 * Tests drive readIni and writeIni against a temporary folder that init makes the application
 * folder through VTA_APP_DIR, so relative names such as kIniFileName land there. Reads ignore the
 * case of section, key and file name, trim names and values, and skip comments and lines without
 * '='. They give the default for anything missing or unreadable. Writes change only the line they
 * touch, keep every other byte and add keys and sections in place. Writes refuse entries that
 * would not read back as written. PermissionBitsApply lets the unreadable-file case hold when the
 * suite runs as root.
 */
#include "platform/support/AppFolder.h"
#include "platform/support/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace vta::support;

namespace {

// Gives empty bytes when the file cannot be opened, which the permission case uses to show that
// the file really is unreadable.
QByteArray readAll(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A failed QVERIFY or QCOMPARE returns from this helper only, so the failure is recorded but the
// calling test goes on.
void writeAll(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A workstation's file as people leave it: comments, odd lines, blank lines, CRLF.
const QByteArray kSample = "; configuracion del puesto\r\n"
                           "[CAJA1|JUAN]\r\n"
                           "FlatToolbars = 0 \r\n"
                           "# comentario\r\n"
                           "linea sin igual\r\n"
                           "=valor sin clave\r\n"
                           "VerFotosEnTecnicos=1\r\n"
                           "\r\n"
                           "[CAJA1|JUANBaseDeDatos]\r\n"
                           "Servidor=SRV01\r\n"
                           "Filtro=a=b;c\r\n"
                           "Vacia=\r\n"
                           "[sin cierre\r\n"
                           "Despues=sigue en la seccion anterior\r\n";

// Root opens every file whatever its permission bits say. While this lives, the calling
// thread gives up that override, so that a file's bits stop root as they stop any user;
// for anybody else it changes nothing.
class PermissionBitsApply {
public:
    // Reads the thread's capability sets first; if capget fails, nothing changes and applied()
    // stays false.
    PermissionBitsApply() {
        // Version 3 uses two data structs, hence the two-element arrays; pid 0 means the calling
        // thread.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, m_saved) != 0)
            return;
        // Clears only the effective bits of the two overrides from a copy, leaving the permitted
        // set so the destructor can raise them again.
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            reduced[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        // True only when capset succeeded, so a test can check that the drop really took effect.
        m_applied = syscall(SYS_capset, &header, reduced) == 0;
    }
    ~PermissionBitsApply() {
        // There is nothing to undo when the constructor changed nothing.
        if (!m_applied)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        // Restores the saved sets, giving the overrides back to the effective set.
        syscall(SYS_capset, &header, m_saved);
    }
    // A copy would restore the saved sets a second time.
    PermissionBitsApply(const PermissionBitsApply &) = delete;
    PermissionBitsApply &operator=(const PermissionBitsApply &) = delete;

    bool applied() const { return m_applied; }

private:
    __user_cap_data_struct m_saved[2] = {};
    bool m_applied = false;
};

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reads_data();
    void reads();
    void missingFileGivesTheDefault();
    void unreadablePathGivesTheDefault();
    void firstWriteCreatesFileAndFolder();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void writeChangesOnlyItsLine();
    void writeAddsKeyToExistingSectionAndNewSectionAtTheEnd();
    void entriesThatCannotBeStoredAreRefused_data();
    void entriesThatCannotBeStoredAreRefused();
    void relativeNameResolvesAgainstApplicationFolder();
    void fileNameLetterCaseDoesNotMatter();
    void unreadableExistingFileIsNotReplaced();
    void utf8AndLegacyBytes();

private:
    // Absolute path inside this test's temporary folder.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Recreated in init for every test, so files from one case never reach the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIniFile::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The start-up choice is cleared because it would win over the variable.
    qputenv("VTA_APP_DIR", m_dir->path().toUtf8());
    setApplicationFolder({});
}

void TestIniFile::cleanup() {
    qunsetenv("VTA_APP_DIR");
    // Destroying the QTemporaryDir removes the folder and every file in it.
    m_dir.reset();
}

void TestIniFile::reads_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The blank after "0" in the sample is trimmed away.
    QTest::newRow("value trimmed") << "CAJA1|JUAN"
                                   << "FlatToolbars"
                                   << "0";
    QTest::newRow("section in another case") << "caja1|juan"
                                             << "VerFotosEnTecnicos"
                                             << "1";
    QTest::newRow("key in another case") << "CAJA1|JUAN"
                                         << "VERFOTOSENTECNICOS"
                                         << "1";
    // Names given with blanks around them are trimmed before matching.
    QTest::newRow("names with blanks around") << " CAJA1|JUAN "
                                              << " FlatToolbars "
                                              << "0";
    // Only the first '=' splits key from value, so later '=' and ';' belong to the value.
    QTest::newRow("value with = and ;") << "CAJA1|JUANBaseDeDatos"
                                        << "Filtro"
                                        << "a=b;c";
    // An empty value is returned as empty, not replaced by the default.
    QTest::newRow("empty value is a value") << "CAJA1|JUANBaseDeDatos"
                                            << "Vacia"
                                            << "";
    // Keys are looked up only in the named section.
    QTest::newRow("key of another section") << "CAJA1|JUAN"
                                            << "Servidor"
                                            << "<default>";
    QTest::newRow("missing key") << "CAJA1|JUAN"
                                 << "Skin"
                                 << "<default>";
    QTest::newRow("missing section") << "OTRA"
                                     << "FlatToolbars"
                                     << "<default>";
    QTest::newRow("comment is not a key") << "CAJA1|JUAN"
                                          << "# comentario"
                                          << "<default>";
    QTest::newRow("malformed line is skipped") << "CAJA1|JUAN"
                                               << "linea sin igual"
                                               << "<default>";
    // "[sin cierre" has no ']', so it opens no section and the lines after it stay in the previous
    // section.
    QTest::newRow("unclosed section header is not a section") << "sin cierre"
                                                              << "Despues"
                                                              << "<default>";
    QTest::newRow("line after unclosed header") << "CAJA1|JUANBaseDeDatos"
                                                << "Despues"
                                                << "sigue en la seccion anterior";
    // Empty names never match, even though the sample has a line with an empty key, "=valor sin
    // clave".
    QTest::newRow("empty section name") << ""
                                        << "FlatToolbars"
                                        << "<default>";
    QTest::newRow("empty key") << "CAJA1|JUAN"
                               << ""
                               << "<default>";
}

void TestIniFile::reads() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    writeAll(path(kIniFileName), kSample);
    // Each row writes the sample again, so every row reads the same bytes.
    QCOMPARE(readIni(kIniFileName, section, key, "<default>"), expected);
}

void TestIniFile::missingFileGivesTheDefault() {
    QCOMPARE(readIni(kIniFileName, "CAJA1|JUAN", "FlatToolbars", "1"), QString("1"));
    // Without a default argument the default is empty text.
    QCOMPARE(readIni(path("no/existe.ini"), "S", "K"), QString());
    QVERIFY(!QFile::exists(path(kIniFileName))); // reading never creates it
}

void TestIniFile::unreadablePathGivesTheDefault() {
    // A folder named like an INI file can be neither read nor written; an empty file name also
    // gives the default.
    QVERIFY(QDir(m_dir->path()).mkdir("carpeta.ini"));
    QCOMPARE(readIni("carpeta.ini", "S", "K", "d"), QString("d"));
    QVERIFY(!writeIni("carpeta.ini", "S", "K", "v"));
    QCOMPARE(readIni("", "S", "K", "d"), QString("d"));
}

void TestIniFile::firstWriteCreatesFileAndFolder() {
    const QString file = path("nueva/carpeta/KD000pr.INI");
    QVERIFY(writeIni(file, "CAJA1|JUAN", "FlatToolbars", "0"));
    // A new file has LF endings and no blanks around '='.
    QCOMPARE(readAll(file), QByteArray("[CAJA1|JUAN]\nFlatToolbars=0\n"));
    QCOMPARE(readIni(file, "CAJA1|JUAN", "FlatToolbars", "1"), QString("0"));
    // Hidden files are listed too, so a leftover dot-file would fail the comparison.
    const QStringList leftovers = QDir(path("nueva/carpeta")).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(leftovers, QStringList("KD000pr.INI")); // no temporary file left behind
}

void TestIniFile::valuesRoundTrip_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("plain") << "SRV01"
                           << "SRV01";
    QTest::newRow("equals signs") << "a=b==c"
                                  << "a=b==c";
    QTest::newRow("semicolons") << "x;y; z"
                                << "x;y; z";
    // A value beginning with ';', '#' or '[' stays a value, since its line begins with the key.
    QTest::newRow("starts with ;") << ";no es comentario"
                                   << ";no es comentario";
    QTest::newRow("starts with #") << "#tampoco"
                                   << "#tampoco";
    QTest::newRow("brackets") << "[NoSeccion]"
                              << "[NoSeccion]";
    QTest::newRow("vertical bar and quotes") << "a|\"b\"|'c'"
                                             << "a|\"b\"|'c'";
    QTest::newRow("accents") << "Peñalolén"
                             << "Peñalolén";
    QTest::newRow("encoded password") << "38070722DC9CF8"
                                      << "38070722DC9CF8";
    QTest::newRow("empty") << ""
                           << "";
    // Blanks around a value are lost on reading, so they do not survive the round trip.
    QTest::newRow("surrounding blanks are trimmed") << "  dos  "
                                                    << "dos";
}

void TestIniFile::valuesRoundTrip() {
    QFETCH(QString, value);
    QFETCH(QString, readBack);
    QVERIFY(writeIni(kIniFileName, "CAJA1|JUAN", "Clave", value));
    QVERIFY(writeIni(kIniFileName, "CAJA1|JUAN", "Otra", "x")); // a neighbour does not disturb it
    QCOMPARE(readIni(kIniFileName, "CAJA1|JUAN", "Clave", "<default>"), readBack);
    QCOMPARE(readIni(kIniFileName, "CAJA1|JUAN", "Otra"), QString("x"));
}

void TestIniFile::writeChangesOnlyItsLine() {
    writeAll(path(kIniFileName), kSample);
    // Section and key match ignoring case, yet the line keeps the file's spelling of the key and
    // its CRLF, while the blanks around '=' go.
    QVERIFY(writeIni(kIniFileName, "caja1|juan", "flattoolbars", "1"));
    QByteArray expected = kSample;
    expected.replace("FlatToolbars = 0 \r\n", "FlatToolbars=1\r\n"); // spelling of the key kept
    QCOMPARE(readAll(path(kIniFileName)), expected);

    // Writing the value it already has leaves the file as it is.
    QVERIFY(writeIni(kIniFileName, "CAJA1|JUAN", "FlatToolbars", "1"));
    QCOMPARE(readAll(path(kIniFileName)), expected);
}

void TestIniFile::writeAddsKeyToExistingSectionAndNewSectionAtTheEnd() {
    // The sample has section A twice, as [A] and [a], a comment and a blank line before [B], and
    // no final line break.
    writeAll(path(kIniFileName), "[A]\nuno=1\n; sobre B\n\n[B]\ndos=2\n[a]\ntres=3");
    // A new key goes after the last key of the first matching section, before the comment and
    // blank line that lead into the next section.
    QVERIFY(writeIni(kIniFileName, "a", "nueva", "n"));
    // A new section is added at the end after a blank line, and the missing final line break is
    // added first.
    QVERIFY(writeIni(kIniFileName, "C", "cuatro", "4"));
    QVERIFY(writeIni(kIniFileName, "A", "TRES", "33")); // the key of the second [a] is found
    QCOMPARE(readAll(path(kIniFileName)),
             QByteArray("[A]\nuno=1\nnueva=n\n; sobre B\n\n[B]\ndos=2\n[a]\ntres=33\n\n[C]\ncuatro=4\n"));
    QCOMPARE(readIni(kIniFileName, "A", "nueva"), QString("n"));
    QCOMPARE(readIni(kIniFileName, "c", "CUATRO"), QString("4"));
}

void TestIniFile::entriesThatCannotBeStoredAreRefused_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // A line break would let a value create a new section and key once the file is read back.
    QTest::newRow("line break in the value") << "S"
                                             << "K"
                                             << "uno\n[Otra]\nclave=mala";
    QTest::newRow("carriage return in the value") << "S"
                                                  << "K"
                                                  << "uno\rdos";
    QTest::newRow("line break in the key") << "S"
                                           << "K\nX"
                                           << "v";
    QTest::newRow("line break in the section") << "S\nX"
                                               << "K"
                                               << "v";
    // A ']' in the name would end the section header early.
    QTest::newRow("closing bracket in the section") << "S]X"
                                                    << "K"
                                                    << "v";
    // An '=' in the key would move the point where key and value split.
    QTest::newRow("equals sign in the key") << "S"
                                            << "K=X"
                                            << "v";
    // A key beginning with ';' or '[' would be read back as a comment or a section header.
    QTest::newRow("key read as a comment") << "S"
                                           << ";K"
                                           << "v";
    QTest::newRow("key read as a section") << "S"
                                           << "[K"
                                           << "v";
    // A key made only of blanks trims to empty.
    QTest::newRow("empty key") << "S"
                               << " "
                               << "v";
    QTest::newRow("empty section") << ""
                                   << "K"
                                   << "v";
}

void TestIniFile::entriesThatCannotBeStoredAreRefused() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    writeAll(path(kIniFileName), kSample);
    QVERIFY(!writeIni(kIniFileName, section, key, value));
    // A refused write leaves the file byte for byte as it was.
    QCOMPARE(readAll(path(kIniFileName)), kSample);
}

void TestIniFile::relativeNameResolvesAgainstApplicationFolder() {
    QVERIFY(writeIni(kIniFileName, "S", "K", "v"));
    QVERIFY(QFile::exists(path(kIniFileName)));
    // iniFilePath puts a relative name inside the application folder and turns backslashes into
    // slashes.
    QCOMPARE(iniFilePath(kIniFileName), path(kIniFileName));
    QCOMPARE(iniFilePath("sub\\otro.ini"), path("sub/otro.ini"));

    // The folder chosen by the start-up wins over the environment.
    QTemporaryDir chosen;
    setApplicationFolder(chosen.path());
    // The chosen folder holds no file yet, so the default comes back until the write creates one
    // there.
    QCOMPARE(readIni(kIniFileName, "S", "K", "d"), QString("d"));
    QVERIFY(writeIni(kIniFileName, "S", "K", "w"));
    QVERIFY(QFile::exists(chosen.filePath(kIniFileName)));
    setApplicationFolder({});
    // Clearing the choice brings back the file in the temporary folder, with its old value.
    QCOMPARE(readIni(kIniFileName, "S", "K"), QString("v"));
}

void TestIniFile::fileNameLetterCaseDoesNotMatter() {
    // The file on disk is spelled in a different case from kIniFileName. It is found and written
    // in place, and no second file appears.
    writeAll(path("KD000PR.ini"), "[S]\nK=copiado de Windows\n");
    QCOMPARE(readIni(kIniFileName, "S", "K"), QString("copiado de Windows"));
    QVERIFY(writeIni(kIniFileName, "S", "K2", "x"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList("KD000PR.ini"));
    QCOMPARE(readAll(path("KD000PR.ini")), QByteArray("[S]\nK=copiado de Windows\nK2=x\n"));
}

void TestIniFile::unreadableExistingFileIsNotReplaced() {
    // Something that is not a regular file is never read (a pipe would block) nor replaced.
    QVERIFY(mkfifo(QFile::encodeName(path(kIniFileName)).constData(), 0600) == 0);
    QCOMPARE(readIni(kIniFileName, "CAJA1|JUAN", "FlatToolbars", "d"), QString("d"));
    QVERIFY(!writeIni(kIniFileName, "CAJA1|JUAN", "FlatToolbars", "1"));
    // The FIFO is still there, not replaced by a regular file.
    QVERIFY(!QFileInfo(path(kIniFileName)).isFile());
    QVERIFY(QFile::remove(path(kIniFileName)));

    // A regular file its owner may write but not read; its folder stays writable, so a
    // replacement would succeed if it were tried. As root too: the test runs there in CI.
    writeAll(path(kIniFileName), kSample);
    // The owner may write but not read.
    QVERIFY(QFile::setPermissions(path(kIniFileName), QFileDevice::WriteOwner));
    {
        const PermissionBitsApply bitsApply;
        // If the overrides could not be dropped, root would read the file and the checks would
        // prove nothing.
        QVERIFY(bitsApply.applied());
        QVERIFY2(readAll(path(kIniFileName)).isEmpty(),
                 "the file can still be read: nothing would be checked");
        QCOMPARE(readIni(kIniFileName, "CAJA1|JUAN", "FlatToolbars", "d"), QString("d"));
        QVERIFY(!writeIni(kIniFileName, "CAJA1|JUAN", "FlatToolbars", "1"));
    }
    // Read permission is given back so the content can be compared: the refused write changed no
    // byte.
    QVERIFY(QFile::setPermissions(path(kIniFileName), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(readAll(path(kIniFileName)), kSample);
}

void TestIniFile::utf8AndLegacyBytes() {
    // A UTF-8 byte-order mark and a line in a single-byte code page, as Windows tools leave
    // them: both survive a write untouched.
    const QByteArray legacy = "\xEF\xBB\xBF[S]\nNota=Caf\xE9 con le\xF1\x61\n";
    writeAll(path(kIniFileName), legacy);
    // Bytes that are not valid UTF-8 read as Latin-1, and the byte-order mark before the first
    // header does not hide the section.
    QCOMPARE(readIni(kIniFileName, "S", "Nota"), QString::fromLatin1("Caf\xE9 con le\xF1\x61"));
    QVERIFY(writeIni(kIniFileName, "S", "Usuario", "Peñalolén"));
    // The new line is appended in UTF-8, and the byte-order mark and single-byte text stay exactly
    // as they were.
    QCOMPARE(readAll(path(kIniFileName)), legacy + "Usuario=" + QString("Peñalolén").toUtf8() + "\n");
    QCOMPARE(readIni(kIniFileName, "S", "Usuario"), QString("Peñalolén"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "TestIniFile.moc"
