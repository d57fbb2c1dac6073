/*
 * Unit tests, run with QtTest, for the start-up parameter line. parseParameterLine splits a line
 * of "@Key=value;" items into a StartConnection and several Session fields. menuParameterLine
 * builds such a line for a sibling program, NombreServidor reduces a server string to a bare name,
 * and applyOracleForm turns a server marked with '#' into an Oracle connection. The global session
 * is reset before each test. The data-driven test pre-loads it with "prev-" values so that each
 * row can tell a field that was kept from one that was cleared.
 */
#include "app/ParameterLine.h"
#include "app/Session.h"
#include "app/SiblingPrograms.h"

#include <QTest>

using namespace vta::app;

class TestParameterLine : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so each test starts from a freshly reset
    // global session rather than whatever an earlier test left in it.
    void init() { resetSession(); }

    // Each _data slot fills a table whose column names the matching test reads with QFETCH and
    // QTEST, so the names on both sides must match exactly.
    void lineFillsSessionAndConnection_data();
    void lineFillsSessionAndConnection();
    void menuLineReadsBackEveryItem_data();
    void menuLineReadsBackEveryItem();
    void serverNameDropsPrefixAndPort_data();
    void serverNameDropsPrefixAndPort();
    void hashServerSelectsOracle();
};

namespace {
// What the target of an unterminated key keeps.
const StartConnection kPrevious{"prev-srv", "prev-db", "prev-usr", "prev-pwd"};
} // namespace

void TestParameterLine::lineFillsSessionAndConnection_data() {
    // The first column is the input; of the expected columns, parametroAdicional, menu,
    // usuarioSistema, claveSistema and caja are read from the Session, and the other four from the
    // returned StartConnection.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("parametroAdicional");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("dbName");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("usuarioSistema");
    QTest::addColumn<QString>("claveSistema");
    QTest::addColumn<QString>("caja");

    // With every key present and terminated, values are trimmed ("  12" becomes "12") and may
    // contain inner spaces; the session user comes from UsuarioLogeado, and the session password
    // from Password.
    QTest::newRow("every key") << "@Server=SRV1; @DbName=DEMO; @Usuario=ana; @UsuarioLogeado=Ana Pérez; "
                                  "@Password=secreto; @Menu=7; @Caja=3; @ParametroAdicional=  12;"
                               << "12"
                               << "7"
                               << "SRV1"
                               << "DEMO"
                               << "ana"
                               << "secreto"
                               << "Ana Pérez"
                               << "secreto"
                               << "3";
    // Keys match regardless of letter case, and with UsuarioLogeado absent the session user falls
    // back to Usuario ("u").
    QTest::newRow("keys in any letter case")
        << "@SERVER=s; @dbname=d; @USUARIO=u; @password=p; @menu=m; @CAJA=2; @parametroadicional=x;"
        << "x"
        << "m"
        << "s"
        << "d"
        << "u"
        << "p"
        << "u"
        << "p"
        << "2";
    // When nothing is found every field is empty except Caja, which defaults to "1", and
    // gClaveSistema, which gets the "~ ~" marker because the empty Password equals the empty
    // DbName.
    QTest::newRow("empty line: nothing found, caja 1, marker") << ""
                                                               << ""
                                                               << ""
                                                               << ""
                                                               << ""
                                                               << ""
                                                               << ""
                                                               << ""
                                                               << "~ ~"
                                                               << "1";
    // The Usuario value "   bob  " is trimmed to "bob" both in the connection and in the session
    // user that falls back to it.
    QTest::newRow("absent UsuarioLogeado takes the trimmed Usuario")
        << "@DbName=D; @Usuario=   bob  ; @Password=x;"
        << ""
        << ""
        << ""
        << "D"
        << "bob"
        << "x"
        << "bob"
        << "x"
        << "1";
    QTest::newRow("blank UsuarioLogeado takes Usuario")
        << "@DbName=D; @Usuario=bob; @UsuarioLogeado=  ; @Password=x;"
        << ""
        << ""
        << ""
        << "D"
        << "bob"
        << "x"
        << "bob"
        << "x"
        << "1";
    // Blanks on either side of the equals sign are tolerated, and the value " Ana " is trimmed.
    QTest::newRow("UsuarioLogeado with blanks around the equals sign")
        << "@DbName=D; @Usuario=sa; @Password=x; @UsuarioLogeado = Ana ;"
        << ""
        << ""
        << ""
        << "D"
        << "sa"
        << "x"
        << "Ana"
        << "x"
        << "1";
    // "@UsuarioLogeado=" must not be taken as a match for "@Usuario=", even when it comes first in
    // the line.
    QTest::newRow("UsuarioLogeado before Usuario is not read as Usuario")
        << "@UsuarioLogeado=ana; @Usuario=sa; @DbName=D; @Password=x;"
        << ""
        << ""
        << ""
        << "D"
        << "sa"
        << "x"
        << "ana"
        << "x"
        << "1";
    // Password "DEMO" equals DbName "Demo" once case is ignored, so gClaveSistema gets the marker
    // while the connection keeps "DEMO".
    QTest::newRow("password equal to the database name in another case")
        << "@Server=S; @DbName=Demo; @Usuario=ana; @Password=DEMO;"
        << ""
        << ""
        << "S"
        << "Demo"
        << "ana"
        << "DEMO"
        << "ana"
        << "~ ~"
        << "1";
    // Every '=' is stripped from the value, so "==a=b=" yields "ab". Usuario is absent here, so
    // both the connection user and the session user are empty.
    QTest::newRow("every equals sign of a value is removed") << "@DbName=D; @Password==a=b=;"
                                                             << ""
                                                             << ""
                                                             << ""
                                                             << "D"
                                                             << ""
                                                             << "ab"
                                                             << ""
                                                             << "ab"
                                                             << "1";
    // With no closing semicolon, 19 characters after the key are taken: "=" plus 18 digits.
    // Removing the "=" leaves "123456789012345678", and the last six digits are dropped.
    QTest::newRow("ParametroAdicional without semicolon: 19 characters after the key")
        << "@DbName=D; @Password=x; @ParametroAdicional=123456789012345678901234"
        << "123456789012345678"
        << ""
        << ""
        << "D"
        << ""
        << "x"
        << ""
        << "x"
        << "1";
    // Here the 19-character window runs past the end of the line, so " 42" survives whole and is
    // trimmed to "42".
    QTest::newRow("ParametroAdicional without semicolon, short value")
        << "@DbName=D; @Password=x; @ParametroAdicional= 42"
        << "42"
        << ""
        << ""
        << "D"
        << ""
        << "x"
        << ""
        << "x"
        << "1";
    // An unterminated Menu keeps the session's "prev-menu" instead of taking "5". Absent keys, by
    // contrast, come back empty, and an absent Caja falls back to "1".
    QTest::newRow("Menu without semicolon keeps its value") << "@DbName=D; @Password=x; @Menu=5"
                                                            << ""
                                                            << "prev-menu"
                                                            << ""
                                                            << "D"
                                                            << ""
                                                            << "x"
                                                            << ""
                                                            << "x"
                                                            << "1";
    // An unterminated Caja likewise leaves the session's "prev-caja" untouched.
    QTest::newRow("Caja without semicolon keeps its value") << "@DbName=D; @Password=x; @Caja=5"
                                                            << ""
                                                            << ""
                                                            << ""
                                                            << "D"
                                                            << ""
                                                            << "x"
                                                            << ""
                                                            << "x"
                                                            << "prev-caja";
    // An unterminated Server keeps "prev-srv", the server from kPrevious.
    QTest::newRow("Server without semicolon keeps its value") << "@DbName=D; @Password=x; @Server=S"
                                                              << ""
                                                              << ""
                                                              << "prev-srv"
                                                              << "D"
                                                              << ""
                                                              << "x"
                                                              << ""
                                                              << "x"
                                                              << "1";
    // Usuario is unterminated, so it keeps "prev-usr", which also flows into the session user.
    // Password is absent, so it is "" rather than "prev-pwd"; since "" differs from "D", no marker
    // is set.
    QTest::newRow("Usuario and Password without semicolon keep theirs") << "@DbName=D; @Usuario=u"
                                                                        << ""
                                                                        << ""
                                                                        << ""
                                                                        << "D"
                                                                        << "prev-usr"
                                                                        << ""
                                                                        << "prev-usr"
                                                                        << ""
                                                                        << "1";
    // An unterminated UsuarioLogeado keeps the session's own "prev-user" rather than falling back
    // to the Usuario value "u".
    QTest::newRow("UsuarioLogeado without semicolon keeps the session's user")
        << "@Usuario=u; @DbName=D; @Password=x; @UsuarioLogeado=z"
        << ""
        << ""
        << ""
        << "D"
        << "u"
        << "x"
        << "prev-user"
        << "x"
        << "1";
    // A Caja that is present but empty gives "", unlike an absent Caja, which gives "1". The empty
    // Password equals the empty DbName, so the marker appears.
    QTest::newRow("empty values") << "@Server=; @DbName=; @Usuario=; @Password=; @Caja=;"
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << "~ ~"
                                  << "";
}

void TestParameterLine::lineFillsSessionAndConnection() {
    QFETCH(QString, line);
    Session &s = session();
    // These "prev-" values let rows tell a kept field from a cleared one. No row expects
    // "prev-pa", so ParametroAdicional is always overwritten.
    s.gMenu = "prev-menu";
    s.gCaja = "prev-caja";
    s.gUsuarioSistema = "prev-user";
    s.gParametroAdicional = "prev-pa";

    // kPrevious supplies the values that an unterminated Server, Usuario or Password keeps.
    const StartConnection connection = parseParameterLine(line, s, kPrevious);

    QTEST(s.gParametroAdicional, "parametroAdicional");
    QTEST(s.gMenu, "menu");
    QTEST(connection.server, "server");
    QTEST(connection.dbName, "dbName");
    QTEST(connection.usuario, "usuario");
    QTEST(connection.password, "password");
    QTEST(s.gUsuarioSistema, "usuarioSistema");
    QTEST(s.gClaveSistema, "claveSistema");
    QTEST(s.gCaja, "caja");
    // claveDesdeLinea is expected to be true exactly when the expected gClaveSistema equals
    // kClaveAlmacenada.
    QFETCH(QString, claveSistema);
    QCOMPARE(s.claveDesdeLinea, claveSistema == QLatin1String(kClaveAlmacenada));
}

void TestParameterLine::menuLineReadsBackEveryItem_data() {
    QTest::addColumn<QString>("parametroAdicional");
    QTest::addColumn<QString>("caja");
    // The rows cover a value with leading spaces, an empty value and a text value, each with a
    // different Caja.
    QTest::newRow("plain") << "  17"
                           << "2";
    QTest::newRow("empty extra parameter") << ""
                                           << "1";
    QTest::newRow("text extra parameter") << "ABC"
                                          << "12";
}

// What MenuExes hands a sibling is what the sibling's start-up reads back.
void TestParameterLine::menuLineReadsBackEveryItem() {
    QFETCH(QString, parametroAdicional);
    QFETCH(QString, caja);
    // This is the full line, password included, as handed to a sibling program.
    const QString line =
        menuParameterLine("tcp/SRV:1433", "EMPRESA1", "Ana", "clave9", parametroAdicional, caja);

    // A fresh Session, parsed with the two-argument form, shows what a sibling starting from
    // scratch would read.
    Session received;
    const StartConnection connection = parseParameterLine(line, received);
    QCOMPARE(connection.server, QString("tcp/SRV:1433"));
    QCOMPARE(connection.dbName, QString("EMPRESA1"));
    QCOMPARE(connection.usuario, QString("Ana"));
    QCOMPARE(connection.password, QString("clave9"));
    QCOMPARE(received.gUsuarioSistema, QString("Ana"));
    QCOMPARE(received.gClaveSistema, QString("clave9"));
    // Only the trimmed extra parameter survives the round trip, so "  17" comes back as "17".
    QCOMPARE(received.gParametroAdicional, parametroAdicional.trimmed());
    QCOMPARE(received.gCaja, caja);
    // The menu line carries no menu value, so gMenu comes back empty.
    QCOMPARE(received.gMenu, QString());

    // The same line for the sibling's command line: every item but the password.
    const QString shown =
        menuParameterLine("tcp/SRV:1433", "EMPRESA1", "Ana", std::nullopt, parametroAdicional, caja);
    // Passing std::nullopt must leave the password out entirely: neither its value nor the
    // @Password key may appear, in any letter case. The failure message prints the line.
    QVERIFY2(!shown.contains("clave9") && !shown.contains("@Password", Qt::CaseInsensitive),
             qPrintable(shown));
    Session fromShown;
    const StartConnection shownConnection = parseParameterLine(shown, fromShown);
    QCOMPARE(shownConnection.dbName, QString("EMPRESA1"));
    QCOMPARE(shownConnection.usuario, QString("Ana"));
    // The password reads back empty because its key is absent, while every other item still
    // survives.
    QCOMPARE(shownConnection.password, QString());
    QCOMPARE(fromShown.gUsuarioSistema, QString("Ana"));
    QCOMPARE(fromShown.gParametroAdicional, parametroAdicional.trimmed());
    QCOMPARE(fromShown.gCaja, caja);
}

void TestParameterLine::serverNameDropsPrefixAndPort_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("expected");
    // The text up to the first '/' is dropped, and so is everything from the ':' on, so
    // "tcp/SRV:1433" becomes "SRV".
    QTest::newRow("prefix, name and port") << "tcp/SRV:1433"
                                           << "SRV";
    // A backslash is neither a prefix nor a port separator, so the whole string is kept.
    QTest::newRow("name only") << "SRV\\QUORVAN"
                               << "SRV\\QUORVAN";
    QTest::newRow("port only") << "SRV:1433"
                               << "SRV";
    QTest::newRow("prefix only") << "np/SRV"
                                 << "SRV";
    // Only the first slash is cut: "a/" goes, "b/c" stays, and ":1" is removed.
    QTest::newRow("only the first slash counts") << "a/b/c:1"
                                                 << "b/c";
    QTest::newRow("empty") << ""
                           << "";
}

void TestParameterLine::serverNameDropsPrefixAndPort() {
    QFETCH(QString, server);
    QTEST(NombreServidor(server), "expected");
}

void TestParameterLine::hashServerSelectsOracle() {
    // The server " #ORCL " is trimmed and loses its '#' to become "ORCL". Because connString
    // starts empty, an OraOLEDB string is built from the database, user and password.
    StartConnection oracle{" #ORCL ", "TNSDB", "scott", "tiger"};
    QString connString;
    QVERIFY(applyOracleForm(oracle, connString));
    QCOMPARE(oracle.server, QString("ORCL"));
    QCOMPARE(connString,
             QString("Provider=OraOLEDB.Oracle.1;Data Source=TNSDB;User Id=scott;Password=tiger;"));

    // A non-empty connection string passed in is left as it is, yet the call still reports the
    // Oracle form.
    StartConnection given{"#ORCL", "TNSDB", "scott", "tiger"};
    QString passedIn = "Provider=X;";
    QVERIFY(applyOracleForm(given, passedIn));
    QCOMPARE(passedIn, QString("Provider=X;"));

    // A '#' that is not at the start does not select Oracle; the call returns false and changes
    // neither argument.
    StartConnection sqlServer{"SRV#1", "D", "u", "p"};
    QString untouched;
    QVERIFY(!applyOracleForm(sqlServer, untouched));
    QCOMPARE(sqlServer.server, QString("SRV#1"));
    QVERIFY(untouched.isEmpty());
}

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TestParameterLine)
#include "TestParameterLine.moc"
