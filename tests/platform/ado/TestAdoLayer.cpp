// The engine-independent pieces of the data layer: connection strings, server aliases,
// declared types, LIKE patterns and the text order of the embedded engine.

#include "platform/ado/ColumnType.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/TextCollation.h"
#include "platform/ado/sqlite/LikePattern.h"
#include "platform/core/RuntimeError.h"
#include "platform/support/AppFolder.h"

#include <QtTest>

using namespace vta;
using namespace vta::ado;

// Qt Test cases for the data layer's parts that need no database server: connection-string
// parsing, server-name resolution through aliases, how failed opens fill a Connection's error
// list, mapping declared column types to ADO codes and sizes, LIKE matching and the collated text
// order. Each data-driven pair works the QtTest way: the _data slot fills a table of rows first,
// then the paired slot runs once per row and reads it with QFETCH. The alias lookup and the
// application folder are process-wide settings, so cleanup resets the lookup after every test
// function and the INI test resets the folder itself.
class TestAdoLayer : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls cleanup after every test function, so handing setServerAliasLookup an empty
    // value here keeps one test's lookup lambda from reaching the next test.
    void cleanup() { setServerAliasLookup({}); }

    void connectionStringKeysIgnoreCaseAndBlanks_data();
    void connectionStringKeysIgnoreCaseAndBlanks();
    void malformedConnectionStringsAreRefused_data();
    void malformedConnectionStringsAreRefused();
    void aliasesComeFromTheIniFile();
    void aFileThatIsNoDatabaseIsRefusedUntouched();
    void serverNamesResolveThroughAliases_data();
    void serverNamesResolveThroughAliases();
    void badServersGiveAClearErrorEntry_data();
    void badServersGiveAClearErrorEntry();
    void declaredTypesGiveAdoCodesAndSizes_data();
    void declaredTypesGiveAdoCodesAndSizes();
    void unknownDeclarationsGiveNoType_data();
    void unknownDeclarationsGiveNoType();
    void likePatterns_data();
    void likePatterns();
    void textOrder_data();
    void textOrder();
};

void TestAdoLayer::connectionStringKeysIgnoreCaseAndBlanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected"); // provider, server, database, user, password

    // The blank in "Database =DB" shows that blanks around a key are dropped before the key is
    // matched.
    QTest::newRow("as the program builds it") << "PROVIDER=SQLOLEDB;Server=SRV;Database =DB;UId=u;Pwd=p;"
                                              << QStringList{"SQLOLEDB", "SRV", "DB", "u", "p"};
    // Key names match without regard to case, and the alternative names map to the same five
    // fields: "DATA SOURCE" gives the server, "Initial Catalog" the database, "User ID" the user
    // and "Password" the password; blanks around each value are trimmed.
    QTest::newRow("other spellings")
        << " provider = X ; DATA SOURCE=S\\INST ; Initial Catalog=B; User ID=a; Password=b"
        << QStringList{"X", "S\\INST", "B", "a", "b"};
    // Braces and either kind of quote let a value hold a semicolon or a blank; "UId=" with nothing
    // after it gives an empty user, not an error.
    QTest::newRow("values in braces and quotes")
        << "Server={a;b};Database='c d';Pwd=\"e;f\";UId=" << QStringList{"", "a;b", "c d", "", "e;f"};
    // Inside braces "}}" stands for one "}", so "{}}}" decodes to "}" and "{a}}b}" to "a}b", while
    // blanks inside braces are kept, as in " x ".
    QTest::newRow("doubled brace inside braces")
        << "Server={a}}b};Pwd={}}};UId={ x }" << QStringList{"", "a}b", "", " x ", "}"};
    QTest::newRow("empty") << "" << QStringList{"", "", "", "", ""};
    // Empty segments between semicolons are skipped rather than refused.
    QTest::newRow("extra semicolons") << ";;Server=S;;" << QStringList{"", "S", "", "", ""};
}

void TestAdoLayer::connectionStringKeysIgnoreCaseAndBlanks() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    const ConnectionString parsed = ConnectionString::parse(text);
    // All five fields are compared as one list, so a failing row prints every field side by side.
    QCOMPARE((QStringList{parsed.provider(), parsed.server(), parsed.database(), parsed.user(),
                          parsed.password()}),
             expected);
}

void TestAdoLayer::malformedConnectionStringsAreRefused_data() {
    QTest::addColumn<QString>("text");
    // Each row breaks a different rule, and none may be read partly: a segment with no "=", a key
    // that is empty, a brace never closed, or text after a closing quote.
    QTest::newRow("segment without =") << "Server=S;esto no vale;Database=x";
    QTest::newRow("trailing segment without =") << "Server=S;suelto";
    QTest::newRow("no key") << "=valor;Server=S";
    QTest::newRow("unclosed brace") << "Server={S;Database=x";
    QTest::newRow("text after quoted value") << "Server='S' x;Database=d";
}

void TestAdoLayer::malformedConnectionStringsAreRefused() {
    QFETCH(QString, text);
    try {
        ConnectionString::parse(text);
        QFAIL("a malformed string was accepted");
    } catch (const RuntimeError &error) {
        // Parsing failures are reported with errnum::Unspecified, and only the fixed start of the
        // Spanish description is checked, so the detail after it may change freely.
        QCOMPARE(error.number(), errnum::Unspecified);
        QVERIFY(error.description().startsWith(QStringLiteral("La cadena de conexión no es válida")));
    }
}

// Builds a throwaway application folder whose INI maps DEMO to a SQLite folder under [Servidores],
// with another section before it, then creates and opens a database through that alias.
void TestAdoLayer::aliasesComeFromTheIniFile() {
    QTemporaryDir application;
    QVERIFY(application.isValid());
    QVERIFY(QDir(application.path()).mkdir(QStringLiteral("datos")));
    QFile ini(application.filePath(QStringLiteral("KD000pr.INI")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The CRLF line ends and the unrelated [Estacion] section show that the alias is found in its
    // own section of a CRLF file.
    ini.write(QStringLiteral("[Estacion]\r\nFlatToolbars=1\r\n[Servidores]\r\nDEMO=sqlite:%1\r\n")
                  .arg(application.filePath(QStringLiteral("datos")))
                  .toUtf8());
    ini.close();
    // The application folder must be set before createDatabase, because the alias is looked up in
    // the INI file inside that folder.
    support::setApplicationFolder(application.path());

    createDatabase(QStringLiteral("DEMO"), QStringLiteral("Empresa"));
    // Creating database Empresa on the SQLite alias gives the file datos/Empresa.sqlite in the
    // aliased folder.
    QVERIFY(QFile::exists(application.filePath(QStringLiteral("datos/Empresa.sqlite"))));
    Connection connection;
    connection.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=DEMO;Database =empresa;UId=u;Pwd=p;"));
    // The connection string asks for "empresa", yet DefaultDatabase reports "Empresa", so the
    // database name is matched without regard to case and reported as created.
    QCOMPARE(connection.DefaultDatabase(), QStringLiteral("Empresa"));
    connection.Close();
    // The folder is a process-wide setting that cleanup does not reset, so this test resets it
    // itself.
    support::setApplicationFolder(QString());
}

// A file with the right name but 20 lines of plain text must be refused, and the failed open must
// neither change its bytes nor create any file next to it.
void TestAdoLayer::aFileThatIsNoDatabaseIsRefusedUntouched() {
    QTemporaryDir server;
    QFile file(server.filePath(QStringLiteral("Roto.sqlite")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray content =
        QByteArrayLiteral("esto no es una base de datos, sino un texto cualquiera\n").repeated(20);
    file.write(content);
    file.close();

    Connection connection;
    try {
        connection.Open(QStringLiteral("Server=sqlite:%1;Database=roto").arg(server.path()));
        QFAIL("a file that is no database was opened");
    } catch (const RuntimeError &) {
    }
    QCOMPARE(connection.Errors().Count(), 1);
    // The failed open leaves exactly one error entry, and its native error number is expected to
    // be 4060.
    QCOMPARE(connection.Errors().Item(0).NativeError(), 4060);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    // The folder still holds only the original file, so opening created no side files.
    QCOMPARE(QDir(server.path()).entryList(QDir::Files), QStringList{QStringLiteral("Roto.sqlite")});
}

void TestAdoLayer::serverNamesResolveThroughAliases_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("location");
    QTest::newRow("sqlite alias") << "DEMO"
                                  << "sqlite"
                                  << "/datos/demo";
    QTest::newRow("postgresql alias") << "PG1"
                                      << "postgresql"
                                      << "127.0.0.1:5433";
    // A name that already has the form engine:place is used directly, without asking the lookup.
    QTest::newRow("named directly") << "sqlite:/tmp/x"
                                    << "sqlite"
                                    << "/tmp/x";
    // A name the lookup returns nothing for and with no engine prefix goes to the sqlserver
    // engine, with the name itself as the location.
    QTest::newRow("unlisted name goes to SQL Server") << "SRV\\QUORVAN"
                                                      << "sqlserver"
                                                      << "SRV\\QUORVAN";
}

void TestAdoLayer::serverNamesResolveThroughAliases() {
    QFETCH(QString, server);
    QFETCH(QString, engine);
    QFETCH(QString, location);
    setServerAliasLookup([](const QString &name) {
        if (name == QLatin1String("DEMO"))
            return QStringLiteral("sqlite:/datos/demo");
        if (name == QLatin1String("PG1"))
            return QStringLiteral(" postgresql:127.0.0.1:5433 ");
        return QString();
    });
    const ServerAddress address = resolveServer(server);
    QCOMPARE(address.engine, engine);
    QCOMPARE(address.location, location);
    // serverName keeps the name exactly as given, even when an alias pointed somewhere else.
    QCOMPARE(address.serverName, server);
}

void TestAdoLayer::badServersGiveAClearErrorEntry_data() {
    QTest::addColumn<QString>("connectionString");
    QTest::addColumn<QString>("mention");
    // Each row fails for a different reason, and its mention column holds text the error
    // description must contain, such as the bad segment or the missing folder's path.
    QTest::newRow("malformed string") << "PROVIDER=SQLOLEDB;esto no vale;Database=x"
                                      << "esto no vale";
    QTest::newRow("no server") << "Database=x;UId=a"
                               << "servidor";
    QTest::newRow("unknown alias form") << "Server=RARO;Database=x"
                                        << "forma desconocida";
    QTest::newRow("alias without place") << "Server=VACIO;Database=x"
                                         << "VACIO";
    QTest::newRow("missing folder") << "Server=sqlite:/no/existe/esta/carpeta;Database=x"
                                    << "/no/existe";
    // "sqlite:" followed only by blanks trims to an empty folder name, which is reported as such
    // rather than as a missing folder.
    QTest::newRow("empty folder name") << "Server=sqlite:  ;Database=x"
                                       << "carpeta";
    // SRV is not in the lookup, so it is taken as a SQL Server name and fails only because that
    // server cannot be reached.
    QTest::newRow("server no alias lists: SQL Server that cannot be reached") << "Server=SRV;Database=x"
                                                                              << "servidor SRV";
}

void TestAdoLayer::badServersGiveAClearErrorEntry() {
    QFETCH(QString, connectionString);
    QFETCH(QString, mention);
    // RARO's value has no engine form that is recognised, and VACIO names the sqlite engine with
    // an empty place after the colon.
    setServerAliasLookup([](const QString &name) {
        if (name == QLatin1String("RARO"))
            return QStringLiteral("ftp://equipo");
        if (name == QLatin1String("VACIO"))
            return QStringLiteral("sqlite:");
        return QString();
    });
    Connection connection;
    try {
        connection.Open(connectionString);
        QFAIL("the connection opened");
    } catch (const RuntimeError &error) {
        // Every kind of failure in these rows is thrown with errnum::Unspecified; the cause is
        // told apart only by the error entry.
        QCOMPARE(error.number(), errnum::Unspecified);
    }
    // After any failed open the connection stays Closed and holds exactly one error entry, with a
    // description that names the cause and a non-empty SQLState.
    QCOMPARE(connection.State(), objectstate::Closed);
    QCOMPARE(connection.Errors().Count(), 1);
    const Error &entry = connection.Errors().Item(0);
    // QVERIFY2 prints the actual description when the mention is missing, so a failing row shows
    // what was reported.
    QVERIFY2(entry.Description().contains(mention, Qt::CaseInsensitive), qPrintable(entry.Description()));
    QVERIFY(!entry.SQLState().isEmpty());
}

void TestAdoLayer::declaredTypesGiveAdoCodesAndSizes_data() {
    QTest::addColumn<QString>("declared");
    QTest::addColumn<int>("adoType");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("scale");
    // Sizes are 64-bit because max types report 2147483647, the largest signed 32-bit value.
    QTest::newRow("varchar") << "varchar(30)" << 200 << qint64(30) << 0;
    QTest::newRow("blanks before") << "  \tint" << 3 << qint64(4) << 0;
    QTest::newRow("tab before the size") << "varchar\t(7)" << 200 << qint64(7) << 0;
    QTest::newRow("size with blanks inside") << "varchar( 12 )" << 200 << qint64(12) << 0;
    QTest::newRow("line break after the size") << "varchar(5)\n" << 200 << qint64(5) << 0;
    // Text after a line break that follows the size is ignored, but a line break after further
    // words is refused; see "second line after words" in the unknown rows.
    QTest::newRow("line then words after the size") << "varchar(5)\nNOT NULL" << 200 << qint64(5) << 0;
    QTest::newRow("words after the name") << "int identity(1,1)" << 3 << qint64(4) << 0;
    // For int the declared "(11)" is ignored and the size stays 4, as does any word after it.
    QTest::newRow("size and words") << "int(11) unsigned" << 3 << qint64(4) << 0;
    // A max size gives a different code from the sized form: nvarchar(10) gives 202 but
    // nvarchar(MAX) gives 203, and varchar gives 200 against 201 for varchar(max).
    QTest::newRow("nvarchar(MAX)") << "nvarchar(MAX)" << 203 << qint64(2147483647) << 0;
    QTest::newRow("varbinary(max)") << "varbinary(max)" << 205 << qint64(2147483647) << 0;
    QTest::newRow("binary") << "binary(16)" << 128 << qint64(16) << 0;
    // The declared precision does not set the size: numeric(12,3) gives size 19 and scale 3, and
    // plain decimal gives size 19 and scale 0.
    QTest::newRow("numeric with blanks") << "numeric ( 12 , 3 )" << 131 << qint64(19) << 3;
    QTest::newRow("double precision") << "double precision" << 5 << qint64(8) << 0;
    QTest::newRow("character varying") << "character varying(10)" << 200 << qint64(10) << 0;
    // Names of two words may have several blanks between them, and anything after the size is
    // ignored.
    QTest::newRow("character varying, blanks")
        << "CHARACTER  VARYING ( 25 ) NOT NULL" << 200 << qint64(25) << 0;
    QTest::newRow("character") << "character(3)" << 129 << qint64(3) << 0;
    QTest::newRow("blob") << "BLOB" << 205 << qint64(2147483647) << 0;
    QTest::newRow("upper case, blanks") << "VARCHAR ( 4 )" << 200 << qint64(4) << 0;
    // A COLLATE clause after the size does not change the result.
    QTest::newRow("with collation") << "varchar(4) COLLATE VTA_CI" << 200 << qint64(4) << 0;
    QTest::newRow("varchar(max)") << "varchar(max)" << 201 << qint64(2147483647) << 0;
    QTest::newRow("nvarchar") << "nvarchar(10)" << 202 << qint64(10) << 0;
    QTest::newRow("char") << "char(1)" << 129 << qint64(1) << 0;
    QTest::newRow("nchar") << "nchar(2)" << 130 << qint64(2) << 0;
    QTest::newRow("numeric") << "numeric(12,3)" << 131 << qint64(19) << 3;
    QTest::newRow("decimal") << "decimal" << 131 << qint64(19) << 0;
    QTest::newRow("money") << "money" << 6 << qint64(8) << 0;
    QTest::newRow("datetime") << "DateTime" << 135 << qint64(16) << 0;
    QTest::newRow("smalldatetime") << "smalldatetime" << 135 << qint64(16) << 0;
    QTest::newRow("date") << "date" << 133 << qint64(6) << 0;
    QTest::newRow("bit") << "bit" << 11 << qint64(2) << 0;
    QTest::newRow("tinyint") << "tinyint" << 17 << qint64(1) << 0;
    QTest::newRow("integer") << "INTEGER" << 3 << qint64(4) << 0;
}

void TestAdoLayer::declaredTypesGiveAdoCodesAndSizes() {
    QFETCH(QString, declared);
    QFETCH(int, adoType);
    QFETCH(qint64, size);
    QFETCH(int, scale);
    const ColumnType type = columnTypeFromDeclaration(declared);
    QVERIFY(type.known);
    QCOMPARE(type.adoType, adoType);
    QCOMPARE(type.definedSize, size);
    QCOMPARE(type.scale, scale);
}

// Names must be ASCII letters only (no digits, underscore, no-break space or full-width letters),
// sizes must be ASCII digits, at most two sizes are allowed, and text joined directly to the
// closing parenthesis is refused.
void TestAdoLayer::unknownDeclarationsGiveNoType_data() {
    QTest::addColumn<QString>("declared");
    QTest::newRow("other type") << "geography";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("starts with a digit") << "9int";
    QTest::newRow("size alone") << "(10)";
    QTest::newRow("unclosed size") << "varchar(10";
    QTest::newRow("negative size") << "varchar(-1)";
    QTest::newRow("fractional size") << "varchar(1.5)";
    QTest::newRow("three sizes") << "numeric(1,2,3)";
    QTest::newRow("letters after the size") << "varchar(10)x";
    QTest::newRow("second line after words") << "varchar(10) not\nnull";
    QTest::newRow("no-break space after the name") << QString::fromUtf8("int\u00A0identity");
    QTest::newRow("full-width letters") << QString::fromUtf8("\uFF49\uFF4E\uFF54");
    QTest::newRow("Arabic-Indic size") << QString::fromUtf8("varchar(\u0661\u0660)");
    QTest::newRow("underscore") << "var_char";
    QTest::newRow("name then digits") << "int4";
}

void TestAdoLayer::unknownDeclarationsGiveNoType() {
    QFETCH(QString, declared);
    const ColumnType type = columnTypeFromDeclaration(declared);
    QVERIFY(!type.known);
    // An unknown declaration leaves adoType and definedSize at the values of a default-built
    // ColumnType.
    QCOMPARE(type.adoType, ColumnType().adoType);
    QCOMPARE(type.definedSize, ColumnType().definedSize);
}

void TestAdoLayer::likePatterns_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    // Matching ignores case, accented capitals included, so "%ÉN" matches "Almacén", but accents
    // themselves count, so "almacen" does not.
    QTest::newRow("prefix, other case") << "ab%"
                                        << "ABC" << true;
    QTest::newRow("accented capitals") << "%ÉN"
                                       << "Almacén" << true;
    QTest::newRow("accents count") << "almacen"
                                   << "Almacén" << false;
    QTest::newRow("one character") << "c_sa"
                                   << "Casa" << true;
    // Each "_" takes exactly one character, so "c_a" needs a three-letter value and fails on
    // "casa".
    QTest::newRow("one character, not two") << "c_a"
                                            << "casa" << false;
    QTest::newRow("set") << "[bc]asa"
                         << "Casa" << true;
    QTest::newRow("range") << "[a-c]%"
                           << "Beta" << true;
    QTest::newRow("negated set") << "[^a-c]%"
                                 << "Beta" << false;
    // A "[" with no closing bracket is an ordinary character.
    QTest::newRow("unclosed bracket is literal") << "[abc"
                                                 << "[ABC" << true;
    QTest::newRow("several runs") << "%a%b%c%"
                                  << "xxAyyByyC" << true;
    // The pattern ends in "d" and the value has none, so no way of spreading the runs can match.
    QTest::newRow("runs that cannot match") << "%a%b%c%d"
                                            << "abcabcabc" << false;
    // Trailing blanks are dropped from the value but not from the pattern.
    QTest::newRow("trailing blank of the value does not count") << "abc"
                                                                << "abc " << true;
    QTest::newRow("trailing blank of the pattern counts") << "abc "
                                                          << "abc" << false;
    QTest::newRow("empty pattern") << ""
                                   << "" << true;
    QTest::newRow("percent alone") << "%"
                                   << "" << true;
}

void TestAdoLayer::likePatterns() {
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(likeMatches(pattern, text), matches);
}

void TestAdoLayer::textOrder_data() {
    QTest::addColumn<QByteArray>("a"); // UTF-8, or bytes that are not
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<int>("order");
    // The row helper builds each byte array from a C string, so a value ends at its first zero
    // byte.
    const auto row = [](const char *name, const char *a, const char *b, int order) {
        QTest::newRow(name) << QByteArray(a) << QByteArray(b) << order;
    };
    row("case", "ABC", "abc", 0);
    // Trailing blanks are ignored, but leading blanks count, as the row below shows.
    row("trailing blanks", "abc   ", "ABC", 0);
    row("accented capital", "ÉLITE", "élite", 0);
    row("ñ", "PEÑA", "peña ", 0);
    row("accents count", "e", "é", -1);
    row("leading blanks count", " a", "a", -1);
    row("prefix first", "ab", "ABC", -1);
    row("letters in order", "b", "A", 1);
    // Letters are compared before accents: ó first counts as o, so "d" against "r" decides before
    // any accent is weighed.
    row("letters before accents", "Córdoba", "Corrientes", -1);
    // Only when the letters are equal does the accent decide, and the unaccented form comes first.
    row("no accent first", "cordoba", "CÓRDOBA", -1);
    row("acute before grave", "é", "è", -1);
    // Accents are weighed from left to right: the first difference is at "é" against "e" in the
    // second place, so "résume" sorts after.
    row("accents compared left to right", "résume", "resumé", 1);
    // ñ is a letter of its own between n and o, so "Ñandú" sorts after "nz".
    row("ñ after n", "Ñandú", "nz", 1);
    row("ñ before o", "ñ", "o", -1);
    // The row names say the two bytes after "N" and "o" are a combining mark; such a letter must
    // compare equal to its single-character form.
    row("ñ written as n and a tilde",
        "N\xCC\x83"
        "andu",
        "ñandu", 0);
    row("decomposed accent", "Co\xCC\x81rdoba", "CÓRDOBA ", 0);
    // ü counts as u with an accent, so the extra "s" decides before accents are looked at.
    row("ü is an accent", "pingüino", "pinguinos", -1);
    // Between classes the order runs blank, punctuation, digits, then letters.
    row("digits before letters", "9", "a", -1);
    row("punctuation before digits", "~", "0", -1);
    row("blank before punctuation", "a b", "a_b", -1);
    // The control byte between "a" and "b" is skipped.
    row("control characters ignored",
        "a\x01"
        "b",
        "AB", 0);
    row("empty and blank", "", " ", 0);
    row("letters beyond Latin after z", "zz", "α", -1);
    row("Greek without regard to case", "Ω", "ω", 0);
    row("stroke is an accent", "Øre", "orf", -1);
    // "a" followed by an incomplete UTF-8 sequence sorts after "a"; such rows are checked only on
    // the byte interface.
    row("a cut character apart from every letter", "a\xC3", "a", 1);
}

void TestAdoLayer::textOrder() {
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, order);
    // The exact values -1, 0 and 1 are expected, not just their sign, and swapping the arguments
    // must negate the result.
    QCOMPARE(compareCollated(a.constData(), int(a.size()), b.constData(), int(b.size())), order);
    QCOMPARE(compareCollated(b.constData(), int(b.size()), a.constData(), int(a.size())), -order);
    // Rows with bytes that are not valid UTF-8 skip the QString check, because QString::fromUtf8
    // would replace those bytes.
    if (a.isValidUtf8() && b.isValidUtf8()) {
        // the same order on the program's own strings
        QCOMPARE(compareCollated(QString::fromUtf8(a), QString::fromUtf8(b)), order);
        QCOMPARE(compareCollated(QString::fromUtf8(b), QString::fromUtf8(a)), -order);
    }
}

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestAdoLayer)
#include "TestAdoLayer.moc"
