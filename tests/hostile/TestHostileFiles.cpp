// The files the program reads, damaged or hostile: the registered connections (BASES.TXT)
// as the login dialog lists them, the lookup masks (consultas.qdx), the saved column
// widths (CONSULTASLEN.QDX), the workstation's INI file and a technician's photo. Each
// file is cut short, replaced by random bytes (a fixed seed), padded with NULs, given a
// line of 10 000 characters or another encoding: nothing crashes, what is whole in the file
// is still read, and writing after the damage still works.

#include "DamagedFiles.h"
#include "HostileInputs.h"

#include "app/DemoSession.h"
#include "app/ProgramExit.h"
#include "app/Session.h"
#include "app/SkinTable.h"
#include "app/StartUp.h"
#include "app/login/ConnectionsFile.h"
#include "app/login/frmAcceso.h"
#include "common/RecordingUi.h"
#include "data/DataContext.h"
#include "lookup/MascaraConsulta.h"
#include "lookup/SavedColumnWidths.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/AppFolder.h"
#include "platform/support/Codec.h"
#include "platform/support/IniFile.h"
#include "platform/support/SystemInfo.h"
#include "technicians/WindowOnDemo.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace vta;
using vta::test::RecordingUi;

namespace {

void writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

QByteArray fileContent(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void addDamageRows() {
    QTest::addColumn<int>("damage");
    const QList<test::FileDamage> damages = test::fileDamages();
    for (int i = 0; i < damages.size(); ++i)
        QTest::newRow(damages[i].name) << i;
}

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void damagedConnectionsFile_data() { addDamageRows(); }
    void damagedConnectionsFile();
    void hostileConnectionIsOnlyText_data();
    void hostileConnectionIsOnlyText();
    void damagedMaskFile_data() { addDamageRows(); }
    void damagedMaskFile();
    void damagedWidthsFile_data() { addDamageRows(); }
    void damagedWidthsFile();
    void damagedIniFile_data() { addDamageRows(); }
    void damagedIniFile();
    void hostileIniValues_data();
    void hostileIniValues();
    void damagedPhoto_data();
    void damagedPhoto();

private:
    QTemporaryDir m_folder;
    app::ProgramExitHandler m_previousExit;
    QList<int> m_exits;
};

void TestHostileFiles::init() {
    QVERIFY(m_folder.isValid());
    support::setApplicationFolder(m_folder.path());
    app::resetSession();
    m_exits.clear();
    m_previousExit = app::setProgramExitHandler([this](int code) { m_exits << code; });
}

void TestHostileFiles::cleanup() {
    app::setProgramExitHandler(m_previousExit);
    support::setApplicationFolder({});
    for (const QString &name : QDir(m_folder.path()).entryList(QDir::Files))
        QFile::remove(m_folder.filePath(name));
}

// The login dialog lists what it can read; a whole line still gives its connection, and
// registering another after the damage is read back.
void TestHostileFiles::damagedConnectionsFile() {
    QFETCH(int, damage);
    const test::FileDamage d = test::fileDamages().at(damage);
    const QString path = m_folder.filePath("BASES.TXT");
    const QByteArray good = "DEMO / SRV1,Demo,Demo," + support::encode("Demo").toUtf8() + ",srv1:1500\r\n";
    writeFile(path, d.apply(good));
    RecordingUi ui;
    {
        app::frmAcceso dialog;
        QList<QString> listed;
        for (int i = 0; i < dialog.lstBases->count(); ++i)
            listed << dialog.lstBases->item(i)->text();
        if (d.goodPartSurvives) {
            QVERIFY2(listed.contains("DEMO / SRV1"), qPrintable(listed.join(u'|').left(200)));
            dialog.lstBases->setCurrentRow(int(listed.indexOf("DEMO / SRV1")));
            QCOMPARE(dialog.TxtDbName->text(), QString("Demo"));
            QCOMPARE(dialog.TxtServidor->text(), QString("SRV1"));
            QCOMPARE(dialog.TxtPuerto->text(), QString("1500"));
        }
    }
    QVERIFY(app::appendConnection(path, "Nueva", "SRVC"));
    const auto found = app::findConnection(path, "NUEVA / SRVC");
    QVERIFY(found);
    QCOMPARE(found->database, QString("Nueva"));
    QCOMPARE(found->password, QString("Nueva"));
    QCOMPARE(found->server, QString("SRVC"));
    VTA_VERIFY_UI(ui);
    QVERIFY(m_exits.isEmpty());
}

void TestHostileFiles::hostileConnectionIsOnlyText_data() {
    QTest::addColumn<QString>("input");
    for (const test::HostileInput &input : test::hostileInputs()) {
        // A comma or a line break is the file's own structure.
        if (!input.text.contains(u',') && !input.text.contains(u'\n'))
            QTest::newRow(input.name) << input.text;
    }
}

// A line another tool wrote with hostile names is listed and selected as text: the
// boxes get the names, trimmed as every field is, and nothing else happens.
void TestHostileFiles::hostileConnectionIsOnlyText() {
    QFETCH(QString, input);
    const QString line = QStringList{input, input, input, support::encode(input), "SRV1"}.join(u',') + "\r\n";
    writeFile(m_folder.filePath("BASES.TXT"), "OTRA / SRV2,Otra,Otra,x,SRV2\r\n" + line.toUtf8());
    RecordingUi ui;
    app::frmAcceso dialog;
    QCOMPARE(dialog.lstBases->count(), 2);
    QCOMPARE(dialog.lstBases->item(1)->text(), input.trimmed());
    dialog.lstBases->setCurrentRow(1);
    QCOMPARE(dialog.TxtDbName->text(), input.trimmed());
    QCOMPARE(dialog.TxtServidor->text(), QString("SRV1"));
    QCOMPARE(dialog.entrada.password, input.trimmed());
    VTA_VERIFY_UI(ui);
    QVERIFY(m_exits.isEmpty());
}

// A record is found only whole and only for its table; a record appended after the
// damage starts at a record boundary and is found.
void TestHostileFiles::damagedMaskFile() {
    QFETCH(int, damage);
    const test::FileDamage d = test::fileDamages().at(damage);
    const QString path = m_folder.filePath("consultas.qdx");
    const lookup::MascaraConsulta good{"PROVINCIAS", "TA_ESTADOS", "|DESCRIPCION|CODIGO|", ""};
    writeFile(path, d.apply(lookup::maskRecordBytes(good)));
    const auto found = lookup::findMask(path, "TA_ESTADOS");
    if (found)
        QCOMPARE(lookup::maskFieldText(found->Campos), QString("|DESCRIPCION|CODIGO|"));
    // Nothing but the whole record, or damage after it, leaves it findable.
    QCOMPARE(bool(found), QByteArray(d.name).endsWith("after"));

    const lookup::MascaraConsulta added{"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|", ""};
    QVERIFY(lookup::appendMasks(path, {added}));
    const auto addedFound = lookup::findMask(path, "V_TA_TECNICOS");
    QVERIFY(addedFound);
    QCOMPARE(lookup::maskFieldText(addedFound->Campos), QString("|NOMBRE|IDTECNICO|"));
}

// A line that can be read gives its widths; saving another table's widths keeps it.
void TestHostileFiles::damagedWidthsFile() {
    QFETCH(int, damage);
    const test::FileDamage d = test::fileDamages().at(damage);
    const QString path = m_folder.filePath("CONSULTASLEN.QDX");
    writeFile(path, d.apply("\"V_TA_TECNICOS\",\"2880|1200|\"\r\n"));
    const QList<std::optional<int>> good = {2880, 1200};
    const auto read = lookup::readSavedWidths(path, "V_TA_TECNICOS");
    if (d.goodPartSurvives)
        QCOMPARE(read, std::optional(good));
    if (read) {
        for (const std::optional<int> &width : *read) {
            if (width)
                QVERIFY(*width >= lookup::kMinColumnTwips && *width <= lookup::kMaxColumnTwips);
        }
    }

    QVERIFY(lookup::writeSavedWidths(path, "TA_ESTADOS", {1000, 2000}));
    QCOMPARE(lookup::readSavedWidths(path, "TA_ESTADOS"),
             std::optional(QList<std::optional<int>>{1000, 2000}));
    if (d.goodPartSurvives)
        QCOMPARE(lookup::readSavedWidths(path, "V_TA_TECNICOS"), std::optional(good));
}

// A key that can be read gives its value; writing another either works and keeps it, or
// is refused and leaves the file as it was.
void TestHostileFiles::damagedIniFile() {
    QFETCH(int, damage);
    const test::FileDamage d = test::fileDamages().at(damage);
    const QString path = m_folder.filePath(support::kIniFileName);
    const QByteArray damaged = d.apply("[DEMO]\r\nClave=valor\r\n");
    writeFile(path, damaged);
    if (d.goodPartSurvives)
        QCOMPARE(support::readIni(support::kIniFileName, "DEMO", "Clave", "nada"), QString("valor"));
    else
        QVERIFY(support::readIni(support::kIniFileName, "DEMO", "Clave", "nada") != QString("otro"));

    if (support::writeIni(support::kIniFileName, "OTRA", "K", "v")) {
        QCOMPARE(support::readIni(support::kIniFileName, "OTRA", "K"), QString("v"));
        if (d.goodPartSurvives)
            QCOMPARE(support::readIni(support::kIniFileName, "DEMO", "Clave"), QString("valor"));
    } else {
        QCOMPARE(fileContent(path), damaged);
    }
}

void TestHostileFiles::hostileIniValues_data() {
    QTest::addColumn<QString>("input");
    for (const test::HostileInput &input : test::hostileInputs()) {
        // A line break is the file's own structure.
        if (!input.text.contains(u'\n') && !input.text.contains(u'\r'))
            QTest::newRow(input.name) << input.text;
    }
}

// Hostile values that another tool left in the keys the program reads from the INI file
// (toolbar style, skin, photo preference) read as no number: the program starts on the
// demo company, whose server alias lives in the same file, the window opens with the
// photo preference off, and switching it on is stored beside them.
void TestHostileFiles::hostileIniValues() {
    QFETCH(QString, input);
    support::setApplicationFolder({});
    DemoSession demo(test::kWindowEngine);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    const QString path = support::iniFilePath(support::kIniFileName);
    QFile ini(path);
    QVERIFY(ini.open(QIODevice::Append));
    const QString sections = "[" + app::seccionIniEstacion() + "]\r\nFlatToolbars=" + input + "\r\n[" +
                             app::skinIniSection(support::workstationUserName(), "DEMO") +
                             "]\r\nStyles=" + input + "\r\n[" + support::workstationName() + "|" +
                             support::workstationUserName() + "]\r\nVerFotosEnTecnicos=" + input + "\r\n";
    ini.write(sections.toUtf8());
    ini.close();
    demo.start(test::kOperatorLogin);
    QVERIFY(demo.exits.isEmpty());
    QVERIFY(data::mainDb().gOpenFlag);
    RecordingUi ui;
    auto window = test::openLoadedWindow();
    QVERIFY(!window->ChkFotos->isChecked());
    QTest::mouseClick(window->ChkFotos, Qt::LeftButton, {}, QPoint(8, window->ChkFotos->height() / 2));
    QVERIFY(window->ChkFotos->isChecked());
    QCOMPARE(support::readIni(support::kIniFileName,
                              support::workstationName() + "|" + support::workstationUserName(),
                              "VerFotosEnTecnicos"),
             QString("1"));
    window->close();
    window.reset();
    // The alias of the demo server still reads: the company opens from outside the program.
    QCOMPARE(demo.scalar("SELECT Nombre FROM V_TA_TECNICOS WHERE IdTecnico = '   3'").toString(),
             QString("Romero, Diego"));
    VTA_VERIFY_UI(ui);
}

void TestHostileFiles::damagedPhoto_data() {
    QTest::addColumn<QByteArray>("content");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG");
    }
    QTest::newRow("PNG cut in half") << png.left(png.size() / 2);
    QTest::newRow("JPEG cut in half") << jpeg.left(jpeg.size() / 2);
    QTest::newRow("random bytes") << test::randomBytes(64 * 1024);
    QTest::newRow("PNG header then random bytes") << png.left(16) + test::randomBytes(4096);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("x' OR '1'='1; DROP TABLE V_TA_TECNICOS --");
}

// A technician whose photo file is damaged is shown with its fields, and saved.
void TestHostileFiles::damagedPhoto() {
    QFETCH(QByteArray, content);
    support::setApplicationFolder({});
    DemoSession demo(test::kWindowEngine, DemoSession::Targets::Created);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    demo.start(test::kOperatorLogin);
    QVERIFY(demo.exits.isEmpty());
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    const QString photo = m_folder.filePath("foto 3.jpg");
    writeFile(photo, content);
    demo.execute("UPDATE V_TA_TECNICOS SET Fotografia = " + sql::textLiteral(photo) +
                 " WHERE IdTecnico = '   3'");
    RecordingUi ui;
    // The operator is told in words when the file holds no picture that can be shown.
    QImage readable;
    if (!readable.loadFromData(content))
        ui.expectMessage(answer::Ok, "No se pudo mostrar la imagen", "Aviso al operador");
    auto window = test::openLoadedWindow();
    QLineEdit *code = test::txtfield(window.get(), 0);
    code->setFocus();
    QTest::keyClicks(code, "3");
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(test::txtfield(window.get(), 1)->text(), QString("Romero, Diego"));
    QVERIFY(test::txtfield(window.get(), 1)->isEnabled());

    QTest::keyClick(test::txtfield(window.get(), 1), Qt::Key_F3);
    QVERIFY(!window->bError);
    QCOMPARE(demo.scalar("SELECT Nombre FROM V_TA_TECNICOS WHERE IdTecnico = '   3'").toString(),
             QString("Romero, Diego"));
    QCOMPARE(fileContent(photo), content); // the save never rewrites a file it could not read
    window->close();
    window.reset();
    VTA_VERIFY_UI(ui);
}

QTEST_MAIN(TestHostileFiles)
#include "TestHostileFiles.moc"
