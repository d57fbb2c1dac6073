/*
 * Checks the settings layer against a demo database. It covers how text values read as flags, what
 * reads by key answer for stored, missing and odd keys, and how writes insert or overwrite
 * TA_CONFIGURACION rows. It also covers how the start-up loader fills the configuration, and how
 * the statistics database's time-out is chosen and stored. Each test builds its own DemoSession
 * and edits its tables with plain SQL before logging in through demo.start. Each test sets a
 * RecordingUi up front and checks it at the end with VTA_VERIFY_UI. The data-driven tests take
 * their rows from the matching _data method.
 */
#include "DemoSession.h"

#include "app/Configuration.h"
#include "app/Session.h"
#include "app/StatisticsSession.h"
#include "common/RecordingUi.h"
#include "data/DB_Dll.h"
#include "platform/ado/sqlite/SqliteFunctions.h"
#include "platform/sqldialect/TextLiteral.h"

#include <QTest>

#include <sqlite3.h>

using namespace vta;
using namespace vta::app;
using vta::test::RecordingUi;

// Qt Test runs each private slot as a test; a slot named X_data fills the rows that QFETCH and
// QTEST read in slot X.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void flagKinds_data();
    void flagKinds();
    void readsGiveValueSpaceOrNothing_data();
    void readsGiveValueSpaceOrNothing();
    void writesInsertOrOverwrite();
    void overwritingRewritesTheKeyOnlyWhenItsStoredFormDiffers_data();
    void overwritingRewritesTheKeyOnlyWhenItsStoredFormDiffers();
    void loaderDefaultsForMissingKeys();
    void statisticsTimeOutIsWrittenWhenMissing();
    void statisticsTimeOutBeyondItsRangeIsBoundedAndKept_data();
    void statisticsTimeOutBeyondItsRangeIsBoundedAndKept();
};

// Across these rows, flagSi is true only for a form of SI, trimmed and in any letter case. flagNo
// is false only for a form of NO. flagTres is false for NO and for the single blank a missing key
// reads, and true for anything else such as X or 1.
void TestSettings::flagKinds_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("si");
    QTest::addColumn<bool>("no");
    QTest::addColumn<bool>("tres");
    QTest::newRow("SI") << "SI" << true << true << true;
    QTest::newRow("si with blanks") << " si " << true << true << true;
    QTest::newRow("NO") << "NO" << false << false << false;
    QTest::newRow("no lower case") << "no" << false << false << false;
    QTest::newRow("missing key reads a blank") << " " << false << true << false;
    QTest::newRow("anything else") << "X" << false << true << true;
    QTest::newRow("a number") << "1" << false << true << true;
}

// Each QTEST compares the call's result with the column of the same name in the current row.
void TestSettings::flagKinds() {
    QFETCH(QString, value);
    QTEST(flagSi(value), "si");
    QTEST(flagNo(value), "no");
    QTEST(flagTres(value), "tres");
}

// expected is what Cfg answers once the session is open, and expectedAux is what it leaves in the
// aux out-parameter, which starts as previo. In every row but CON_AUX that out-parameter ends
// empty, so a read without an auxiliary value clears it rather than leaving it alone.
void TestSettings::readsGiveValueSpaceOrNothing_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("expectedAux");
    // The stored key is upper case, so finding it from periodo shows the lookup ignores letter
    // case.
    QTest::newRow("stored key, any letter case") << "periodo"
                                                 << "2026"
                                                 << "";
    // A missing key answers one blank, not an empty string.
    QTest::newRow("missing key") << "NO_EXISTE"
                                 << " "
                                 << "";
    // THEME is deleted by the test below, yet answers 1, so a missing THEME has its own default
    // instead of the blank.
    QTest::newRow("missing THEME") << "theme"
                                   << "1"
                                   << "";
    QTest::newRow("auxiliary value") << "CON_AUX"
                                     << "v"
                                     << "aux";
    // a date written as text comes back as written, as the server clock's fallback reads it
    QTest::newRow("date-like text") << "FECHAOPERHASTA"
                                    << "31/12/2026"
                                    << "";
    // The insert doubles the quote, so the stored key holds a single quote; the read must carry it
    // through to the lookup as text to find ok.
    QTest::newRow("key with a quote") << "CLAVE'RARA"
                                      << "ok"
                                      << "";
}

void TestSettings::readsGiveValueSpaceOrNothing() {
    QFETCH(QString, key);
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // Removing THEME lets the row for a missing THEME test that key's own default.
    demo.execute("DELETE FROM TA_CONFIGURACION WHERE Clave = 'THEME'");
    // CON_AUX is given ValorAux aux so the auxiliary-value row has something to read back.
    demo.execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio, ValorAux) VALUES ('X', "
                 "'CON_AUX', 'v', 0, 'aux')");
    demo.execute(
        "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('X', 'CLAVE''RARA', "
        "'ok', 0)");
    RecordingUi ui;
    QString aux = "previo";
    // With no session open, Cfg answers an empty string, unlike the single blank a missing key
    // reads once the session exists.
    QCOMPARE(Cfg(key, &aux), QString()); // no session yet
    // The session opened here is the one the next Cfg call reads through.
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;");
    QTEST(Cfg(key, &aux), "expected");
    QTEST(aux, "expectedAux");
    VTA_VERIFY_UI(ui);
}

// Writes one key twice with GrabaCfg, first as a new row and then over it, and checks the row's
// columns with direct SQL after each write.
void TestSettings::writesInsertOrOverwrite() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;");

    // On this insert the key is stored trimmed and upper-cased as NUEVA_CLAVE, and the value and
    // aux are stored trimmed as valor and aux.
    GrabaCfg("  nueva_clave ", Variant(" valor "), " aux ", true, "DATOS", true);
    // Exactly one row, under the normalised key.
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave = 'NUEVA_CLAVE'").toLongLong(),
             qint64(1));
    QCOMPARE(demo.scalar("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'NUEVA_CLAVE'").toString(),
             QString("valor"));
    QCOMPARE(demo.scalar("SELECT ValorAux FROM TA_CONFIGURACION WHERE Clave = 'NUEVA_CLAVE'").toString(),
             QString("aux"));
    // PoliticaNegocio is stored as true by this first write.
    QVERIFY(demo.scalar("SELECT PoliticaNegocio FROM TA_CONFIGURACION WHERE Clave = 'NUEVA_CLAVE'").toBool());

    // An existing key keeps its row; ValorAux only changes when one is given.
    GrabaCfg("Nueva_Clave", Variant(" otro "), "", false, "GRUPO2", false);
    // Written as Nueva_Clave, the key still matches NUEVA_CLAVE, so no second row appears.
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave = 'NUEVA_CLAVE'").toLongLong(),
             qint64(1));
    // Unlike the insert above, this overwrite leaves the value's blanks in place, so the stored
    // value is ' otro '.
    QCOMPARE(demo.scalar("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'NUEVA_CLAVE'").toString(),
             QString(" otro "));
    // The group given on the overwrite replaces DATOS.
    QCOMPARE(demo.scalar("SELECT Grupo FROM TA_CONFIGURACION WHERE Clave = 'NUEVA_CLAVE'").toString(),
             QString("GRUPO2"));
    QCOMPARE(demo.scalar("SELECT ValorAux FROM TA_CONFIGURACION WHERE Clave = 'NUEVA_CLAVE'").toString(),
             QString("aux"));
    // PoliticaNegocio follows the latest write and is now false.
    QVERIFY(
        !demo.scalar("SELECT PoliticaNegocio FROM TA_CONFIGURACION WHERE Clave = 'NUEVA_CLAVE'").toBool());
    // Reading the value back keeps its blanks, so Cfg does not trim what is stored.
    QCOMPARE(Cfg("NUEVA_CLAVE"), QString(" otro "));
    VTA_VERIFY_UI(ui);
}

// A key stored in upper case is left untouched even when written as ' tecnico_proveedor_7 ',
// because its trimmed upper-case form matches. A key stored as clave_minuscula is rewritten to
// CLAVE_MINUSCULA, and only then does the trigger log a row.
void TestSettings::overwritingRewritesTheKeyOnlyWhenItsStoredFormDiffers_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("keyAfter");
    QTest::addColumn<bool>("keyRewritten");
    QTest::newRow("stored as written") << "TECNICO_PROVEEDOR_7"
                                       << "TECNICO_PROVEEDOR_7"
                                       << "TECNICO_PROVEEDOR_7" << false;
    QTest::newRow("written in lower case with blanks") << "TECNICO_PROVEEDOR_7"
                                                       << " tecnico_proveedor_7 "
                                                       << "TECNICO_PROVEEDOR_7" << false;
    QTest::newRow("stored in lower case") << "clave_minuscula"
                                          << "clave_minuscula"
                                          << "CLAVE_MINUSCULA" << true;
}

// The key is part of the table's primary key: setting it to what it already holds makes
// the engine rewrite its index entry, work and log pages for nothing. A trigger on the
// real file tells whether the UPDATE named the key.
void TestSettings::overwritingRewritesTheKeyOnlyWhenItsStoredFormDiffers() {
    QFETCH(QString, stored);
    QFETCH(QString, written);
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // The demo file is opened directly with the SQLite API, so the log table and trigger exist in
    // it before the session connects.
    sqlite3 *file = nullptr;
    QCOMPARE(sqlite3_open_v2(QString(demo.folder() + "/datos/DEMO.sqlite").toUtf8().constData(), &file,
                             SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    // SQLite fails a statement that needs a collation the connection has not registered, so this
    // raw connection needs the same comparison the table declares.
    ado::registerSqlServerSemantics(file); // the table's collation
    // AFTER UPDATE OF Clave fires only for UPDATE statements whose SET list names Clave, so the
    // log counts key rewrites and ignores value-only updates. The DELETE clears a lower-case row
    // from an earlier setup, and INSERT OR IGNORE keeps a row already stored under the same key.
    const QByteArray setup = "CREATE TABLE key_rewrites (clave TEXT);"
                             "CREATE TRIGGER key_rewritten AFTER UPDATE OF Clave ON TA_CONFIGURACION "
                             "BEGIN INSERT INTO key_rewrites VALUES (new.Clave); END;"
                             "DELETE FROM TA_CONFIGURACION WHERE Clave = 'clave_minuscula';"
                             "INSERT OR IGNORE INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) "
                             "VALUES ('DATOS', " +
                             sql::textLiteral(stored).toUtf8() + ", 'P0001', 0);";
    char *error = nullptr;
    // The error text is copied before sqlite3_free, and the file is closed before the check, so a
    // failing setup does not leave the handle open when QVERIFY2 returns.
    const int rc = sqlite3_exec(file, setup.constData(), nullptr, nullptr, &error);
    const QString why = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(file);
    QVERIFY2(rc == SQLITE_OK, qPrintable(why));

    RecordingUi ui;
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;");
    // P0099 marks the row, so the checks below find it whatever form its key ends up in.
    GrabaCfg(written, Variant("P0099"), "", false, "DATOS", true);

    // One row with the new value: the written key matched the stored one instead of adding a
    // second row.
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Valor = 'P0099'").toLongLong(),
             qint64(1));
    QTEST(demo.scalar("SELECT Clave FROM TA_CONFIGURACION WHERE Valor = 'P0099'").toString(), "keyAfter");
    // Any row in key_rewrites means the UPDATE named Clave.
    QTEST(demo.scalar("SELECT COUNT(*) FROM key_rewrites").toLongLong() > 0, "keyRewritten");
    VTA_VERIFY_UI(ui);
}

void TestSettings::loaderDefaultsForMissingKeys() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // With these keys deleted, the loader falls back to the defaults checked below.
    for (const char *key : {"MODULOORDENDETRABAJO", "V_MODIFICACPRECIO", "TOP_DEFAULT", "CFONDO",
                            "CONDIVAEMPRESA", "CANTIDADDECIMALES", "PERIODO"})
        demo.execute(QString("DELETE FROM TA_CONFIGURACION WHERE Clave = '%1'").arg(key));
    // CONDIVAEMPRESA is missing, so it is taken from CONDIVA; the value 3 makes that source
    // visible.
    demo.execute("UPDATE TA_CONFIGURACION SET Valor = '3' WHERE Clave = 'CONDIVA'");
    // The table turns proformas on, but the supervisor's row below sets verproforma 0, so the
    // loaded flag ends off.
    demo.execute("UPDATE TA_CONFIGURACION SET Valor = 'SI' WHERE Clave = 'USAFACTURAPROFORMA'");
    // A decimal comma: 12,5 loads into MaxDto as 125000, that is 12.5 scaled by 10000.
    demo.execute("UPDATE TA_CONFIGURACION SET Valor = '12,5' WHERE Clave = 'MAXDTO'");
    // With the supervisor's unit cleared, UNegocio takes the fallback '   1'.
    demo.execute("UPDATE TA_USUARIOS SET Unegocio = NULL, verproforma = 0 WHERE NOMBRE = 'supervisor'");
    RecordingUi ui;
    // 77 is set first, so the 0 read after login shows the loader wrote the field.
    configuracion().PERIODO = 77; // a missing number reads 0
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=super2026;");
    VTA_VERIFY_UI(ui);
    const Configuracion &c = configuracion();
    QVERIFY(c.ModuloOrdenDeTrabajo); // missing counts as on
    QVERIFY(!c.V_ModificaCPrecio);   // missing counts as off
    QCOMPARE(c.Top_Default, QString("1000"));
    // A missing CFONDO gives the background colour 0xFFFF00.
    QCOMPARE(session().gColorFondo, quint32(0xFFFF00));
    QCOMPARE(c.CONDIVAEMPRESA, qint16(3));       // from CONDIVA
    QCOMPARE(c.CantidadDecimales, QString(" ")); // untrimmed
    QCOMPARE(c.PERIODO, qint16(0));
    QVERIFY(!c.UsaFacturaProforma); // refined by the user's row
    QCOMPARE(c.UNegocio, QString("   1"));
    // 12,5 × 10000 = 125000.
    QCOMPARE(c.MaxDto, qint64(125000));
}

void TestSettings::statisticsTimeOutIsWrittenWhenMissing() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // This SQL runs in QX_ESTADISTICAS, the database the time-out is read from.
    demo.execute("UPDATE TA_CONFIGURACION SET Valor = '45' WHERE Clave = 'TIMEOUT'", "QX_ESTADISTICAS");
    RecordingUi ui;
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;");
    // The stored 45 reaches both the session and the main connection's command timeout.
    QCOMPARE(session().gTimeOutComandos, qint16(45));
    QCOMPARE(data::mainDb().gCnn.CommandTimeout(), 45);
    // CfgQX finds the key written in lower case.
    QCOMPARE(CfgQX("timeout"), QString("45"));

    // With the key deleted, calling ConectaEstadisticas again takes 90 and writes it back as a new
    // row in group BaseDeDatos.
    demo.execute("DELETE FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'", "QX_ESTADISTICAS");
    ConectaEstadisticas();
    QCOMPARE(session().gTimeOutComandos, qint16(90));
    QCOMPARE(demo.scalar("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'", "QX_ESTADISTICAS")
                 .toString(),
             QString("90"));
    QCOMPARE(demo.scalar("SELECT Grupo FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'", "QX_ESTADISTICAS")
                 .toString(),
             QString("BaseDeDatos"));
    VTA_VERIFY_UI(ui);
}

// 40000 is above 32767, the largest qint16, so it is used as 32767. A negative value is used as 1.
// Only zero is replaced by 90 and written back; the other values stay stored as they were.
void TestSettings::statisticsTimeOutBeyondItsRangeIsBoundedAndKept_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qint16>("timeOut");
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("above the largest") << "40000" << qint16(32767) << "40000";
    QTest::newRow("largest") << "32767" << qint16(32767) << "32767";
    QTest::newRow("negative") << "-20" << qint16(1) << "-20";
    QTest::newRow("smallest") << "1" << qint16(1) << "1";
    QTest::newRow("zero gets the default") << "0" << qint16(90) << "90";
}

// Only a missing or zero time-out is replaced in the statistics database; any other value
// the operator stored is used within what the time-out holds and left as written.
void TestSettings::statisticsTimeOutBeyondItsRangeIsBoundedAndKept() {
    QFETCH(QString, stored);
    QFETCH(qint16, timeOut);
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // textLiteral quotes the stored text, so each value goes into the table as text, the way an
    // operator would enter it.
    demo.execute("UPDATE TA_CONFIGURACION SET Valor = " + sql::textLiteral(stored) +
                     " WHERE Clave = 'TIMEOUT'",
                 "QX_ESTADISTICAS");
    RecordingUi ui;
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;");
    VTA_VERIFY_UI(ui);
    QCOMPARE(session().gTimeOutComandos, timeOut);
    // The connection uses the bounded value, not the stored text.
    QCOMPARE(data::mainDb().gCnn.CommandTimeout(), int(timeOut));
    QTEST(demo.scalar("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'", "QX_ESTADISTICAS")
              .toString(),
          "storedAfter");
}

// Generates the test program's main for this class; the moc include supplies the code Q_OBJECT
// needs.
QTEST_MAIN(TestSettings)
#include "TestSettings.moc"
