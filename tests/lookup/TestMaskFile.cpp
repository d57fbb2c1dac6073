// The query-mask file: the default set byte for byte, the record lookup, and files that
// other tools (or a crash) left short, damaged or in another encoding.

#include "lookup/MascaraConsulta.h"
#include "lookup/Windows1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vta::lookup;

namespace {

// A file that cannot be opened reads as an empty array, so a file that was never created compares
// like an empty one.
QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates before writing and reports success only when every byte went out, so no test runs
// against a partial setup.
bool writeAll(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A stored field as the file holds it: the text padded with blanks to `width` bytes.
QByteArray padded(const char *text, qsizetype width) {
    // Callers pass text no wider than width, so the result is exactly width bytes.
    QByteArray bytes(text);
    bytes.append(width - bytes.size(), ' ');
    return bytes;
}

} // namespace

class TestMaskFile : public QObject {
    Q_OBJECT

private slots:
    void defaultFileHoldsElevenFixedRecords();
    void defaultRecordHasItsFieldsAtTheirOffsets_data();
    void defaultRecordHasItsFieldsAtTheirOffsets();
    void lookupFindsTheFirstMatchingTable_data();
    void lookupFindsTheFirstMatchingTable();
    void nulPaddedTableStillMatches();
    void fileNamedInOtherCaseIsFound();
    void damagedFileIsReadUpToItsLastWholeRecord_data();
    void damagedFileIsReadUpToItsLastWholeRecord();
    void appendingStartsAfterTheLastWholeRecord();
    void accentedTextIsStoredInTheWindowsCodePage();
    void longFieldIsCutToItsWidth();
    void unwritableFolderIsReported();
};

// 13222 bytes is 11 records of 1202 each. The loop steps end through 1202, 2404, … 13222 and
// checks that every record closes with CR LF.
void TestMaskFile::defaultFileHoldsElevenFixedRecords() {
    QTemporaryDir dir;
    const QString path = dir.filePath("consultas.qdx");
    QVERIFY(appendMasks(path, defaultMasks()));
    const QByteArray bytes = readAll(path);
    QCOMPARE(bytes.size(), qsizetype(13222));
    for (qsizetype end = 1202; end <= bytes.size(); end += 1202) {
        QCOMPARE(bytes.at(end - 2), '\r');
        QCOMPARE(bytes.at(end - 1), '\n');
    }
    // Nothing but printable text and the record ends.
    for (const char byte : bytes)
        QVERIFY(byte == '\r' || byte == '\n' || (byte >= 0x20 && byte < 0x7F));
}

// Records are numbered from 1 and are 1202 bytes each. The title is at 0 (100 wide), the table at
// 100 (100 wide), the columns at 200 (500 wide), the filter at 700 (500 wide), and CR LF sits at
// 1200.
void TestMaskFile::defaultRecordHasItsFieldsAtTheirOffsets_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("titulo");
    QTest::addColumn<QByteArray>("tabla");
    QTest::addColumn<QByteArray>("campos");
    QTest::newRow("1 articles") << 1 << QByteArray("ARTICULOS") << QByteArray("V_MA_ARTICULOS")
                                << QByteArray("|DESCRIPCION|IDARTICULO|");
    QTest::newRow("4 contacts") << 4 << QByteArray("CONTACTOS") << QByteArray("MA_CONTACTOS")
                                << QByteArray("|Nombre_y_Apellido|Domicilio|Localidad|Telefono|");
    QTest::newRow("6 technicians") << 6 << QByteArray("TECNICOS") << QByteArray("V_TA_TECNICOS")
                                   << QByteArray("|NOMBRE|IDTECNICO|");
    // Given with two trailing blanks, which the padding absorbs.
    QTest::newRow("9 tasks") << 9 << QByteArray("TAREAS") << QByteArray("V_TA_Tareas")
                             << QByteArray("|Descripcion|IdTarea|");
    QTest::newRow("11 warehouses") << 11 << QByteArray("DEPOSITO") << QByteArray("V_TA_DEPOSITO")
                                   << QByteArray("|Descripcion|IdDeposito|");
}

void TestMaskFile::defaultRecordHasItsFieldsAtTheirOffsets() {
    QFETCH(int, number);
    QFETCH(QByteArray, titulo);
    QFETCH(QByteArray, tabla);
    QFETCH(QByteArray, campos);
    QTemporaryDir dir;
    const QString path = dir.filePath("consultas.qdx");
    QVERIFY(appendMasks(path, defaultMasks()));
    // Record 6 starts at (6 − 1) × 1202 = 6010. mid returns fewer bytes on a short file, which the
    // size check then catches.
    const QByteArray record = readAll(path).mid((number - 1) * 1202, 1202);
    QCOMPARE(record.size(), qsizetype(1202));
    QCOMPARE(record.mid(0, 100), padded(titulo.constData(), 100));
    QCOMPARE(record.mid(100, 100), padded(tabla.constData(), 100));
    QCOMPARE(record.mid(200, 500), padded(campos.constData(), 500));
    // The default records carry no filter, so the whole filter field is blanks.
    QCOMPARE(record.mid(700, 500), padded("", 500));
    QCOMPARE(record.mid(1200), QByteArray("\r\n"));
}

// Table names match ignoring letter case and surrounding blanks, and the stored field's padding
// does not count. The returned columns are compared after trimming.
void TestMaskFile::lookupFindsTheFirstMatchingTable_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("campos");
    QTest::newRow("exact") << "V_TA_TECNICOS"
                           << "|NOMBRE|IDTECNICO|";
    QTest::newRow("another case and blanks") << "  v_ta_tecnicos "
                                             << "|NOMBRE|IDTECNICO|";
    QTest::newRow("stored with trailing blanks") << "V_TA_TAREAS"
                                                 << "|Descripcion|IdTarea|";
    QTest::newRow("first of two records for the table") << "MA_CUENTAS"
                                                        << "|DESCRIPCION|CODIGO|";
    QTest::newRow("last record") << "V_TA_DEPOSITO"
                                 << "|Descripcion|IdDeposito|";
}

void TestMaskFile::lookupFindsTheFirstMatchingTable() {
    QFETCH(QString, tabla);
    QFETCH(QString, campos);
    QTemporaryDir dir;
    const QString path = dir.filePath("consultas.qdx");
    QVERIFY(appendMasks(path, defaultMasks()));
    // A later record for the same table never wins over the first one.
    QVERIFY(appendMasks(path, {{"OTRA", "MA_CUENTAS", "|CODIGO|", ""}}));
    // findMask returns an optional record whose Campos keeps its stored padding, hence the trim.
    const auto record = findMask(path, tabla);
    QVERIFY(record.has_value());
    QCOMPARE(record->Campos.trimmed(), campos);
}

void TestMaskFile::fileNamedInOtherCaseIsFound() {
    // The start-up names the file "consultas.qdx", the technicians window "CONSULTAS.QDX"
    // and a copy from a Windows workstation may come in either: they are one file.
    QTemporaryDir dir;
    QVERIFY(appendMasks(dir.filePath("consultas.qdx"), defaultMasks()));
    // The file is written under a lower-case name and looked up under an upper-case one.
    // maskFieldText strips the field's padding.
    const auto record = findMask(dir.filePath("CONSULTAS.QDX"), "V_TA_TECNICOS");
    QVERIFY(record.has_value());
    QCOMPARE(maskFieldText(record->Campos), QString("|NOMBRE|IDTECNICO|"));
    // A name that only begins like the file's name is a different file.
    QVERIFY(!findMask(dir.filePath("CONSULTAS.QDX.OLD"), "V_TA_TECNICOS").has_value());
}

void TestMaskFile::nulPaddedTableStillMatches() {
    // Another tool padded the table name with NUL characters instead of blanks.
    QByteArray record = maskRecordBytes({"TECNICOS", "", "|NOMBRE|IDTECNICO|", ""});
    // Bytes 100 to 199 hold the table, and 13 characters plus 87 NULs fill them exactly.
    record.replace(100, 100, QByteArray("V_TA_TECNICOS") + QByteArray(87, '\0'));
    QTemporaryDir dir;
    const QString path = dir.filePath("consultas.qdx");
    QVERIFY(writeAll(path, record));
    const auto found = findMask(path, "V_TA_TECNICOS");
    QVERIFY(found.has_value());
    QCOMPARE(maskFieldText(found->Tabla), QString("V_TA_TECNICOS"));
    // NUL padding is ignored, but the name must still match in full.
    QVERIFY(!findMask(path, "V_TA_TECNICOSX").has_value());
}

// findMask reads only whole 1202-byte records that end in CR LF, and anything after the last whole
// one is ignored.
void TestMaskFile::damagedFileIsReadUpToItsLastWholeRecord_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("found");

    QByteArray twoRecords = maskRecordBytes({"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|", ""}) +
                            maskRecordBytes({"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|", ""});
    QTest::newRow("empty file") << QByteArray() << "V_TA_TECNICOS" << false;
    QTest::newRow("shorter than a record") << QByteArray("V_TA_TECNICOS") << "V_TA_TECNICOS" << false;
    // 1202 + 150 keeps the first record whole and only the first 150 bytes of the second.
    QTest::newRow("whole record before a torn one") << twoRecords.left(1202 + 150) << "V_TA_TECNICOS" << true;
    QTest::newRow("torn last record is not read") << twoRecords.left(1202 + 150) << "MA_CUENTAS" << false;
    // 2400 bytes stop two short of the second record's CR LF. All its fields are present, yet it
    // still does not count.
    QTest::newRow("record without its line end is torn") << twoRecords.left(2400) << "MA_CUENTAS" << false;
    QTest::newRow("first record of two still found") << twoRecords.left(2400) << "V_TA_TECNICOS" << true;
    // The bytes follow a repeating arithmetic pattern with no record layout, so no table may
    // match.
    QByteArray binary(3000, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 37) & 0xFF);
    QTest::newRow("binary garbage") << binary << "V_TA_TECNICOS" << false;
    // Written by a tool that used UTF-8 (and so shifted every later field): read, not matched.
    QByteArray utf8 = QString("TÉCNICOS").toUtf8() + maskRecordBytes({"", "V_TA_TÉCNICOS", "|NOMBRE|", ""});
    // É takes two bytes in UTF-8, so the nine bytes in front shift the record that follows.
    QTest::newRow("UTF-8 text in the fields") << utf8 << "V_TA_TECNICOS" << false;
    // 13 UTF-16 characters take 26 bytes, and 100 copies give 2600 bytes that hold no CR or LF
    // byte at all.
    QTest::newRow("UTF-16 file")
        << QByteArray(reinterpret_cast<const char *>(u"V_TA_TECNICOS"), 26).repeated(100) << "V_TA_TECNICOS"
        << false;
}

// Each row's bytes become the whole file, so findMask sees exactly the row's data.
void TestMaskFile::damagedFileIsReadUpToItsLastWholeRecord() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, wanted);
    QFETCH(bool, found);
    QTemporaryDir dir;
    const QString path = dir.filePath("consultas.qdx");
    QVERIFY(writeAll(path, bytes));
    QCOMPARE(findMask(path, wanted).has_value(), found);
}

// The 21-byte torn tail is overwritten. The file ends as the untouched first record plus the new
// one, 2 × 1202 = 2404 bytes.
void TestMaskFile::appendingStartsAfterTheLastWholeRecord() {
    QTemporaryDir dir;
    const QString path = dir.filePath("consultas.qdx");
    const QByteArray first = maskRecordBytes({"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|", ""});
    QVERIFY(writeAll(path, first + QByteArray("torn tail of a record")));
    QVERIFY(appendMasks(path, {{"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|", ""}}));
    const QByteArray bytes = readAll(path);
    QCOMPARE(bytes.size(), qsizetype(2404));
    QCOMPARE(bytes.left(1202), first);
    QVERIFY(findMask(path, "MA_CUENTAS").has_value());
}

// Fields are stored in the Windows-1252 code page at one byte per character. "CAMIÓN €" is 8
// bytes, with Ó and € one byte each, and 2 padding blanks complete the first 10.
void TestMaskFile::accentedTextIsStoredInTheWindowsCodePage() {
    const MascaraConsulta mask{"CAMIÓN €", "V_TA_Camiones", "|Descripción|Código|", "Año > 2000"};
    const QByteArray record = maskRecordBytes(mask);
    QCOMPARE(record.size(), qsizetype(1202));
    QCOMPARE(record.left(10), QByteArray("CAMI\xD3N \x80  ", 10));
    // Reading the same bytes back gives the original text once the padding is trimmed.
    const MascaraConsulta back = maskFromRecordBytes(record);
    QCOMPARE(back.Titulo.trimmed(), mask.Titulo);
    QCOMPARE(back.Campos.trimmed(), mask.Campos);
    QCOMPARE(back.Filtro.trimmed(), mask.Filtro);
    // What the code page cannot hold becomes "?", one per character.
    QCOMPARE(toWindows1252(QString::fromUtf8("a\u4E2D\U0001F600b")), QByteArray("a??b"));
    // Above, the emoji is two UTF-16 units yet becomes a single "?". Decoding maps 0x93 to a curly
    // quotation mark and keeps 0x81, which the code page leaves unassigned, as the same code
    // point.
    QCOMPARE(fromWindows1252(QByteArray("\x93\x81\xFF", 3)), QString::fromUtf8("\u201C\u0081\u00FF"));
}

// 150 characters are cut to the 100-byte title. The record keeps its 1202 bytes, and the table
// field still starts at 100.
void TestMaskFile::longFieldIsCutToItsWidth() {
    const QString longTitle(150, QLatin1Char('T'));
    const QByteArray record = maskRecordBytes({longTitle, "TABLA", "|A|", ""});
    QCOMPARE(record.size(), qsizetype(1202));
    QCOMPARE(record.left(100), QByteArray(100, 'T'));
    QCOMPARE(record.mid(100, 5), QByteArray("TABLA"));
}

// The folder under the temporary directory does not exist, and appendMasks must report this by
// returning false.
void TestMaskFile::unwritableFolderIsReported() {
    QTemporaryDir dir;
    QVERIFY(!appendMasks(dir.filePath("missing-folder/consultas.qdx"), defaultMasks()));
}

QTEST_MAIN(TestMaskFile)
#include "TestMaskFile.moc"
