/*
 * Checks Variant and the two text readers its conversions rely on. A default Variant is empty,
 * Variant::null() is null, and the two never compare equal. toString gives display text: currency
 * held in ten-thousandths with trailing zeros dropped, decimals with their own text, and dates day
 * first. parseCurrency and parseDayMonthYear accept only tightly formed text. For every text they
 * accept, Variant(text).toCurrency() and toDateTime() must give the same result.
 */
#include "platform/core/DayMonthYear.h"
#include "platform/core/Variant.h"

#include <QTest>

using namespace vta;

class TestVariant : public QObject {
    Q_OBJECT

private slots:
    void emptyAndNullAreDistinct();
    void textForm_data();
    void textForm();
    void currencyParsing_data();
    void currencyParsing();
    void dayMonthYear_data();
    void dayMonthYear();
};

// Empty comes from a default Variant or an invalid QVariant. Null comes from Variant::null() or a
// QVariant holding nullptr. The two stay apart, and null survives a round trip through QVariant.
void TestVariant::emptyAndNullAreDistinct() {
    QVERIFY(Variant().isEmpty());
    QVERIFY(!Variant().isNull());
    QVERIFY(Variant::null().isNull());
    QVERIFY(!(Variant() == Variant::null()));
    QVERIFY(!(Variant::null() == Variant(QString())));
    QVERIFY(Variant::fromQVariant(QVariant()).isEmpty());
    QVERIFY(Variant::fromQVariant(QVariant::fromValue(nullptr)).isNull());
    QVERIFY(Variant::fromQVariant(Variant::null().toQVariant()).isNull());
}

void TestVariant::textForm_data() {
    QTest::addColumn<Variant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << Variant() << "";
    QTest::newRow("null") << Variant::null() << "";
    QTest::newRow("integer") << Variant(qint64(-42)) << "-42";
    QTest::newRow("double") << Variant(0.1) << "0.1";
    // 125000 ten-thousandths is 12.5000, printed as 12.5; -1 is -0.0001.
    QTest::newRow("currency") << Variant::fromCurrency(125000) << "12.5";
    QTest::newRow("negative currency") << Variant::fromCurrency(-1) << "-0.0001";
    QTest::newRow("decimal keeps its text") << Variant::fromDecimal("10.2500") << "10.2500";
    QTest::newRow("boolean") << Variant(true) << "True";
    // At midnight only the day-first date is printed; any other time adds hh:mm:ss.
    QTest::newRow("date at midnight") << Variant(QDateTime(QDate(2026, 3, 5), QTime(0, 0))) << "05/03/2026";
    QTest::newRow("date and time") << Variant(QDateTime(QDate(2026, 12, 31), QTime(23, 5, 9)))
                                   << "31/12/2026 23:05:09";
    QTest::newRow("accented text") << Variant(QString("Peñalolén")) << "Peñalolén";
}

void TestVariant::textForm() {
    QFETCH(Variant, value);
    QFETCH(QString, text);
    QCOMPARE(value.toString(), text);
}

// tenThousandths is the parsed amount times 10000, checked only when ok is true.
void TestVariant::currencyParsing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("tenThousandths");

    QTest::newRow("whole") << "12" << true << qint64(120000);
    QTest::newRow("four decimals") << "0.0001" << true << qint64(1);
    // -1.00005 has a 5 in the fifth decimal and rounds away from zero to -1.0001, stored as
    // -10001. 1.00004 drops to 1.0000.
    QTest::newRow("rounds half away from zero") << "-1.00005" << true << qint64(-10001);
    QTest::newRow("rounds down") << "1.00004" << true << qint64(10000);
    QTest::newRow("leading point") << ".5" << true << qint64(5000);
    QTest::newRow("letters") << "12a" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("lone point") << "." << false << qint64(0);
    QTest::newRow("plus sign") << "+5" << true << qint64(50000);
    QTest::newRow("negative leading point") << "-.5" << true << qint64(-5000);
    QTest::newRow("trailing point") << "5." << true << qint64(50000);
    // Only one final line break is allowed; blanks, leading line breaks and a second line break
    // all fail.
    QTest::newRow("a final line break is ignored") << "12\n" << true << qint64(120000);
    // Fourteen whole digits are the most accepted: 99999999999999 times 10000 is
    // 999999999999990000. One more digit is refused.
    QTest::newRow("fourteen whole digits") << "99999999999999" << true << qint64(999999999999990000);
    QTest::newRow("fifteen whole digits") << "100000000000000" << false << qint64(0);
    QTest::newRow("sign alone") << "-" << false << qint64(0);
    QTest::newRow("sign and point") << "+." << false << qint64(0);
    QTest::newRow("two signs") << "+-1" << false << qint64(0);
    QTest::newRow("blank before") << " 12" << false << qint64(0);
    QTest::newRow("blank after") << "12 " << false << qint64(0);
    QTest::newRow("two line breaks") << "12\n\n" << false << qint64(0);
    QTest::newRow("line break before") << "\n12" << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << false << qint64(0);
    QTest::newRow("decimal comma") << "1,5" << false << qint64(0);
    QTest::newRow("exponent") << "1e5" << false << qint64(0);
    // Only ASCII digits count; other Unicode digits fail.
    QTest::newRow("full-width digits") << QString::fromUtf8("\uFF11\uFF12") << false << qint64(0);
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0662") << false << qint64(0);
}

void TestVariant::currencyParsing() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, tenThousandths);
    qint64 value = 0;
    // For rejected text only the return value is checked, not what was left in value.
    QCOMPARE(parseCurrency(text, &value), ok);
    if (ok) {
        QCOMPARE(value, tenThousandths);
        QCOMPARE(Variant(text).toCurrency(), tenThousandths);
    }
}

// An invalid QDateTime in expected marks text that must not parse. Dates are day/month/year, with
// a one- or two-digit day and month and a two- or four-digit year. One blank may follow, then an
// hour of one or two digits, two-digit minutes and optional two-digit seconds.
void TestVariant::dayMonthYear_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: not a date

    QTest::newRow("four-digit year") << "5/3/2024" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("with minutes") << "05/03/2024 9:07" << QDateTime(QDate(2024, 3, 5), QTime(9, 7));
    QTest::newRow("with seconds") << "31/12/2026 23:59:58"
                                  << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58));
    QTest::newRow("two-digit year below the cut-off")
        << "12/12/26 16:00" << QDateTime(QDate(2026, 12, 12), QTime(16, 0));
    // Two-digit years from 50 up fall in the 1900s, and those below 50 in the 2000s: 50 gives
    // 1950, 49 gives 2049, 26 gives 2026.
    QTest::newRow("two-digit year at the cut-off") << "01/01/50" << QDateTime(QDate(1950, 1, 1), QTime(0, 0));
    QTest::newRow("two-digit year 49") << "01/01/49" << QDateTime(QDate(2049, 1, 1), QTime(0, 0));
    QTest::newRow("day that does not exist") << "30/02/2024" << QDateTime();
    // 31 cannot be a month, so month-first text fails rather than being read the other way round.
    QTest::newRow("month first is not read") << "12/31/2024" << QDateTime();
    QTest::newRow("hour out of range") << "01/01/2024 24:00" << QDateTime();
    QTest::newRow("three-digit year") << "01/01/202" << QDateTime();
    QTest::newRow("ISO is not day first") << "2024-03-05" << QDateTime();
    QTest::newRow("text around") << "el 01/01/2024" << QDateTime();
    QTest::newRow("two-digit year with minutes")
        << "5/3/20 9:07" << QDateTime(QDate(2020, 3, 5), QTime(9, 7));
    QTest::newRow("a final line break is ignored") << "5/3/2024\n"
                                                   << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("a final line break after the time") << "5/3/2024 9:07:30\n"
                                                       << QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30));
    QTest::newRow("two line breaks") << "5/3/2024\n\n" << QDateTime();
    QTest::newRow("blank after") << "5/3/2024 " << QDateTime();
    QTest::newRow("blank before") << " 5/3/2024" << QDateTime();
    QTest::newRow("three-digit day") << "005/3/2024" << QDateTime();
    QTest::newRow("three-digit month") << "5/003/2024" << QDateTime();
    QTest::newRow("five-digit year") << "5/3/20245" << QDateTime();
    QTest::newRow("one-digit year") << "5/3/4" << QDateTime();
    QTest::newRow("one-digit minutes") << "5/3/2024 9:7" << QDateTime();
    QTest::newRow("three-digit hour") << "5/3/2024 009:07" << QDateTime();
    QTest::newRow("one-digit seconds") << "5/3/2024 9:07:5" << QDateTime();
    QTest::newRow("hour without minutes") << "5/3/2024 9" << QDateTime();
    QTest::newRow("T before the time") << "5/3/2024T9:07" << QDateTime();
    QTest::newRow("two blanks before the time") << "5/3/2024  9:07" << QDateTime();
    QTest::newRow("tab before the time") << "5/3/2024\t9:07" << QDateTime();
    QTest::newRow("dashes") << "5-3-2024" << QDateTime();
    QTest::newRow("Arabic-Indic digits")
        << QString::fromUtf8("\u0665/\u0663/\u0662\u0660\u0662\u0664") << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

// parsed must exist exactly when expected is valid, and on valid rows Variant's own conversion
// must agree with it.
void TestVariant::dayMonthYear() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> parsed = parseDayMonthYear(text);
    QCOMPARE(parsed.has_value(), expected.isValid());
    if (parsed)
        QCOMPARE(*parsed, expected);
    if (expected.isValid())
        QCOMPARE(Variant(text).toDateTime(), expected);
}

QTEST_GUILESS_MAIN(TestVariant)
#include "TestVariant.moc"
