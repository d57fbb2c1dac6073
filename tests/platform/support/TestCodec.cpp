/*
 * Tests pin down encode and decode. encode turns text into upper-case hexadecimal twice as long as
 * the text's UTF-8 byte count, and decode reverses it. Round-trip rows cover empty, accented,
 * control and astral characters and long inputs. Fixed vectors tie the output to values already
 * stored, so the encoding may not change. decode must also hand back unchanged any text that is
 * not a well-formed encoding, so plain and encoded passwords go through the same call.
 */
#include "platform/support/Codec.h"

#include <QRegularExpression>
#include <QTest>

using namespace vta::support;

class TestCodec : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void knownVectors_data();
    void knownVectors();
    void encodedTextIsNotReadable();
    void textThatIsNotEncodedComesBackUnchanged_data();
    void textThatIsNotEncodedComesBackUnchanged();
};

void TestCodec::roundTrip_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("one letter") << "a";
    QTest::newRow("demo password") << "tervonk";
    QTest::newRow("accents and eñe") << "Contraseña Ñandú àéîõü";
    QTest::newRow("separators of the INI and the parameter line") << "a=b;c|d=;|";
    QTest::newRow("quotes") << "O'Higgins \"jefe\" `x`";
    QTest::newRow("blanks kept") << "  dos  espacios  ";
    QTest::newRow("line break and tab") << "uno\ndos\tr\r";
    // Four UTF-8 bytes and two UTF-16 units, so the round trip must not split the surrogate pair.
    QTest::newRow("outside the basic plane") << QString::fromUtf8("clave \xF0\x9F\x94\x91");
    QTest::newRow("leading byte-order mark") << QString(QChar(0xFEFF)) + "x";
    // Text that is itself valid hexadecimal must still come back as it was after encode and
    // decode.
    QTest::newRow("text that looks like hexadecimal") << "CAFE";
    QTest::newRow("longer than the key, 17 chars") << "0123456789ABCDEFG";
    // Letters cycle from a to z to give 10 000 characters. The accented row has 2 UTF-8 bytes per
    // character, 20 000 bytes, so its encoding is 40 000 hex digits.
    QString longText;
    for (int i = 0; i < 10000; ++i)
        longText += QChar(QLatin1Char('a' + i % 26));
    QTest::newRow("10 000 characters") << longText;
    QTest::newRow("10 000 accented characters") << QString(10000, QChar(0x00F1));
}

void TestCodec::roundTrip() {
    QFETCH(QString, text);
    const QString encoded = encode(text);
    QCOMPARE(decode(encoded), text);
    QCOMPARE(encode(text), encoded); // the same text always gives the same code
}

// Fixed by the values stored in the demo database and in existing INI files: a change
// here means every stored password stops working.
void TestCodec::knownVectors_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");

    QTest::newRow("empty") << ""
                           << "";
    // Each UTF-8 byte gives two hex digits: one letter gives 2, and the seven letters of tervonk
    // give 14.
    QTest::newRow("a") << "a"
                       << "2D";
    QTest::newRow("tervonk") << "tervonk"
                             << "38070722DC9CF8";
    QTest::newRow("Quadrix") << "Quadrix"
                             << "1D171430C19BEB";
    // Ten characters but 11 UTF-8 bytes, hence 22 hex digits.
    QTest::newRow("Contraseña (two UTF-8 bytes for ñ)") << "Contraseña"
                                                        << "0F0D1B20C193E0A848CA3F";
}

void TestCodec::knownVectors() {
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(encode(text), encoded);
    // Decoding a stored vector must give the plain text, so both directions are fixed.
    QCOMPARE(decode(encoded), text);
}

void TestCodec::encodedTextIsNotReadable() {
    const QString secret = "tervonk-secreto";
    const QString encoded = encode(secret);
    QVERIFY(!encoded.contains("tervonk", Qt::CaseInsensitive));
    // The output uses only 0 to 9 and A to F, the form decode accepts as encoded.
    QVERIFY(QRegularExpression("^[0-9A-F]+$").match(encoded).hasMatch());
    // The secret has 15 ASCII characters, so the encoded text has 30 digits.
    QCOMPARE(encoded.size(), secret.toUtf8().size() * 2);
    // A repeated letter does not give a repeated pattern.
    QCOMPARE(encode("aaaa").size(), 8);
    // The first byte's two digits differ from the second's although both bytes are 'a', so the
    // output for a byte depends on its position.
    QVERIFY(encode("aaaa").left(2) != encode("aaaa").mid(2, 2));
}

void TestCodec::textThatIsNotEncodedComesBackUnchanged_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("plain password") << "tervonk";
    // An odd count of digits cannot make whole bytes.
    QTest::newRow("odd length of hexadecimal") << "ABC";
    // Lower case is not taken as encoded, since encode writes only upper case.
    QTest::newRow("lower-case hexadecimal") << "38070722dc9cf8";
    QTest::newRow("hexadecimal with a blank") << "3807 0722";
    // Even-length upper-case hex is still given back as it is when its bytes are not valid UTF-8
    // once decoded.
    QTest::newRow("not valid UTF-8 once decoded") << "CAFE";
    QTest::newRow("accented plain text") << "Ñandú";
}

void TestCodec::textThatIsNotEncodedComesBackUnchanged() {
    QFETCH(QString, text);
    QCOMPARE(decode(text), text);
}

QTEST_GUILESS_MAIN(TestCodec)
#include "TestCodec.moc"
