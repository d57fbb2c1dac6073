// The data layer on PostgreSQL through ODBC beside the same work through libpq, in the
// same run and on the same private server (started with tools/pg-test-server and stopped
// at the end). Prints the time per operation and the ratio; for the read of 1 000 rows,
// the key lookup and the 10-statement transaction also beside psqlodbc driven by hand with
// the statements the layer sends (the layer's own share), and psqlodbc beside libpq (the
// driver's); then how long an open takes to fail on a closed port and on servers of this
// machine that never answer or never accept.
//
//   build-odbc/bench/bench_ado_postgres [rows]

#include "BenchTiming.h"

#include "common/SilentServer.h"

#include "ServerEnv.h"
#include "platform/ado/Connection.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/core/RuntimeError.h"
#include "platform/sqldialect/SqlDialect.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>

#include <libpq-fe.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <functional>

using namespace vta;
using namespace vta::ado;

namespace {

using bench::timePerOperation;

// Every measure and message of this program is written to standard output through this one stream.
QTextStream out(stdout);

// Hands the layer's time and the reference time to bench::printRatio, naming libpq as the
// reference side.
void report(const char *what, double layer, double raw) {
    bench::printRatio(out, QString::fromLatin1(what), layer, raw, QStringLiteral("libpq"));
}

// T-SQL DDL with the dbo schema and the money and bit types, run only through the layer's
// Connection, which adapts it for PostgreSQL. The libpq statements below name the table and its
// columns in lower case, which is how PostgreSQL folds unquoted identifiers.
const char kTable[] =
    "CREATE TABLE dbo.V_TA_TECNICOS (IdTecnico varchar(6) NOT NULL, Nombre varchar(50) NOT NULL, "
    "Cargo varchar(40) NULL, Domicilio varchar(60) NULL, Localidad varchar(40) NULL, IdProvincia varchar(4) "
    "NULL, Telefono varchar(30) NULL, CostoHora money NULL DEFAULT 0, Fotografia varchar(255) NULL, "
    "UsuarioAsociado varchar(30) NULL, SistemaAsociado varchar(10) NULL, OcultarCliente bit NULL DEFAULT 0, "
    "Baja bit NULL DEFAULT 0, CONSTRAINT PK_V_TA_TECNICOS PRIMARY KEY (IdTecnico))";

// Opens a blocking libpq connection from a key=value conninfo string. The caller owns the PGconn
// and must release it with PQfinish.
PGconn *openRaw(const QByteArray &conninfo) {
    return PQconnectdb(conninfo.constData());
}

// Runs a statement and frees its result at once. PQexec accepts several statements separated by
// semicolons, which the table fill relies on to run its ANALYZE.
void rawCommand(PGconn *connection, const char *sql) {
    PQclear(PQexec(connection, sql));
}

// Decodes every cell from UTF-8 into a QString, so the raw side pays for the same conversion the
// layer does. The summed lengths keep that work from being discarded. For 1 000 rows of 13
// columns, that is 13 000 conversions.
qint64 readRaw(PGresult *result) {
    qint64 sink = 0;
    for (int row = 0, rows = PQntuples(result); row < rows; ++row) {
        for (int column = 0, columns = PQnfields(result); column < columns; ++column)
            sink +=
                QString::fromUtf8(PQgetvalue(result, row, column), PQgetlength(result, row, column)).size();
    }
    return sink;
}

// Mirrors readRaw through a Recordset. The Fields collection and its count are taken once, before
// the loop. Strings add their length and every other type adds its integer value, so the layer
// does the same per-cell work as the raw reader.
qint64 readLayer(Recordset &rs) {
    qint64 sink = 0;
    const Fields fields = rs.Fields();
    const int count = fields.Count();
    while (!rs.Eof()) {
        for (int i = 0; i < count; ++i) {
            const Variant value = fields.Item(i).Value();
            sink += value.type() == Variant::Type::String ? value.toString().size() : value.toLongLong();
        }
        rs.MoveNext();
    }
    return sink;
}

// The same printout as report, but with hand-driven psqlodbc as the reference side.
void reportByHand(const char *what, double layer, double byHand) {
    bench::printRatio(out, QString::fromLatin1(what), layer, byHand, QStringLiteral("psqlodbc by hand"));
}

// psqlodbc driven by hand on a connection made as the layer makes its own (same driver
// options), running the statements the layer sends, adapted once beforehand.
class ByHand {
public:
    // Sets up an ODBC 3 environment and connects without a prompt. It then allocates one statement
    // handle, which every later run reuses.
    explicit ByHand(const QString &connectionString) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment);
        SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection);
        const std::u16string text = connectionString.toStdU16String();
        SQLDriverConnectW(m_connection, nullptr, wide(text), SQLSMALLINT(text.size()), nullptr, 0, nullptr,
                          SQL_DRIVER_NOPROMPT);
        SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &m_statement);
    }
    // Frees in child-to-parent order: the statement, then the disconnect, then the connection and
    // the environment.
    ~ByHand() {
        SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
        SQLDisconnect(m_connection);
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
    }
    // Copying is deleted because the object owns the ODBC handles, and a copy would free them a
    // second time in its destructor.
    ByHand(const ByHand &) = delete;
    ByHand &operator=(const ByHand &) = delete;

    // The one statement PostgreSQL runs for a T-SQL statement of the program.
    static std::u16string adapted(const QString &tsql) {
        // Adapts with the same database name the benchmark connects to. Only the first statement
        // of the adapted batch is kept; value(0) yields an empty statement when the batch has
        // none.
        sql::AdaptOptions options;
        options.currentDatabase = QStringLiteral("bench");
        return sql::adaptBatch(tsql, sql::Dialect::Postgres, options)
            .statements.value(0)
            .text.toStdU16String();
    }

    // Runs it and reads every cell as text.
    qint64 run(const std::u16string &statement) {
        // The length passed is in UTF-16 code units, the character count the wide ODBC call
        // expects.
        SQLExecDirectW(m_statement, wide(statement), SQLINTEGER(statement.size()));
        SQLSMALLINT columns = 0;
        // An UPDATE reports zero result columns, so the fetch loop below is skipped for it.
        SQLNumResultCols(m_statement, &columns);
        qint64 sink = 0;
        while (columns > 0 && SQL_SUCCEEDED(SQLFetch(m_statement))) {
            for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
                SQLWCHAR buffer[512];
                SQLLEN indicator = 0;
                // Each cell is fetched as wide text into a 512-character buffer. The indicator
                // receives the value's full length in bytes, or SQL_NULL_DATA for a null, and that
                // is added to the sink.
                SQLGetData(m_statement, c, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
                sink += indicator;
            }
        }
        // Closes the cursor so the same statement handle can run the next statement.
        SQLFreeStmt(m_statement, SQL_CLOSE);
        return sink;
    }
    // Turning autocommit off starts a manual transaction that lasts until commit. The transaction
    // measure turns it back on afterwards so that lookups commit on their own.
    void setAutoCommit(bool on) {
        SQLSetConnectAttr(m_connection, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
    }
    // Ends the open manual transaction with a commit on the connection handle.
    void commit() { SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_COMMIT); }

private:
    // The wide ODBC calls take a non-const pointer, so const is cast away. The string must outlive
    // the call.
    static SQLWCHAR *wide(const std::u16string &text) {
        return reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(text.c_str()));
    }
    // All three handles stay null until the constructor allocates them.
    SQLHENV m_environment = SQL_NULL_HENV;
    SQLHDBC m_connection = SQL_NULL_HDBC;
    SQLHSTMT m_statement = SQL_NULL_HSTMT;
};

// Builds the program's T-SQL existence test, zero-padding the key to six digits. For example, key
// 42 gives IdTecnico = '000042'.
QString keyLookup(int key) {
    return QStringLiteral("SELECT COUNT(*) FROM dbo.V_TA_TECNICOS WITH(NOLOCK) WHERE IdTecnico = '%1'")
        .arg(key, 6, 10, QLatin1Char('0'));
}

// Builds a phone update for row i. For example, i = 3 sets Telefono '983 3' on IdTecnico '000003'.
QString telephoneUpdate(int i) {
    return QStringLiteral("UPDATE V_TA_TECNICOS SET Telefono = '983 %1' WHERE IdTecnico = '%2'")
        .arg(i)
        .arg(i, 6, 10, QLatin1Char('0'));
}

// Measures the wall time of an Open that is expected to throw RuntimeError. The Connection is
// destroyed inside the try block. Any other exception is not caught here.
double timeToFail(const QString &server) {
    QElapsedTimer timer;
    timer.start();
    try {
        Connection c;
        c.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database=bench;UId=sa;Pwd=clave;").arg(server));
    } catch (const RuntimeError &) {
    }
    // elapsed() is in milliseconds, so dividing by 1000 gives seconds; 2 500 ms prints as 2.500.
    return double(timer.elapsed()) / 1000.0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Without an argument the table gets 100 000 rows.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    // removed with the run, also when it ends early
    const QTemporaryDir stateFolder;
    // Without the folder there is nowhere for the server to keep its state, so the run stops
    // before starting anything.
    if (!stateFolder.isValid()) {
        out << "No se pudo crear una carpeta temporal.\n";
        return 1;
    }
    const QString state = stateFolder.filePath(QStringLiteral("servidor"));
    // VTA_SOURCE_DIR comes from the build, so the tool is found in the source tree whatever the
    // working directory.
    const QString tool = QStringLiteral(VTA_SOURCE_DIR "/tools/pg-test-server");
    QProcess start;
    start.start(tool, {QStringLiteral("start"), state});
    // The start may take up to two minutes before the run gives up waiting.
    start.waitForFinished(120000);
    // From here on, every return, including the early ones below, runs the tool's stop on the same
    // state folder.
    const auto stop = qScopeGuard([&] { QProcess::execute(tool, {QStringLiteral("stop"), state}); });
    // The started server writes its host, port and credentials to server.env. An empty port is
    // taken to mean that the server did not come up.
    const QHash<QString, QString> env = readEnv(state + QStringLiteral("/server.env"));
    if (env.value(QStringLiteral("port")).isEmpty()) {
        out << "No se pudo iniciar el servidor PostgreSQL de pruebas.\n";
        return 1;
    }
    OdbcSettings settings;
    settings.adminUser = env.value(QStringLiteral("superuser"));
    settings.adminPassword = env.value(QStringLiteral("password"));
    // This bounds how long the failing opens of the last measure can wait, and its value is
    // printed beside them.
    settings.loginTimeoutSeconds = 3;
    // The override points at this local, which lives until main returns, longer than every
    // connection made here.
    setOdbcSettingsOverride(&settings);
    const QString alias = QStringLiteral("postgresql:%1:%2")
                              .arg(env.value(QStringLiteral("host")), env.value(QStringLiteral("port")));
    const SilentServer neverAnswers(SilentServer::Kind::NeverAnswers);
    const SilentServer neverAccepts(SilentServer::Kind::NeverAccepts);
    // Both fake servers must be listening before any timing starts, or the failure times at the
    // end would mean nothing.
    for (const SilentServer *silent : {&neverAnswers, &neverAccepts}) {
        if (!silent->isReady()) {
            out << QStringLiteral("No se pudo simular un servidor mudo: %1\n").arg(silent->errorString());
            return 1;
        }
    }
    const auto silentAlias = [](const SilentServer &silent) {
        return QStringLiteral("postgresql:%1:%2").arg(SilentServer::host()).arg(silent.port());
    };
    // Maps the server names used in connection strings to engine aliases. BENCH is the real
    // server. CERRADO is port 1 on localhost, taken as closed. MUDO and SATURADO are the two fake
    // servers. Any other name yields an empty string.
    setServerAliasLookup([&, alias](const QString &server) {
        if (server == QLatin1String("BENCH"))
            return alias;
        if (server == QLatin1String("CERRADO"))
            return QStringLiteral("postgresql:127.0.0.1:1");
        if (server == QLatin1String("MUDO"))
            return silentAlias(neverAnswers);
        if (server == QLatin1String("SATURADO"))
            return silentAlias(neverAccepts);
        return QString();
    });
    // Admin session on the postgres database, used only to create the login role.
    const QByteArray admin = QStringLiteral("host=%1 port=%2 user=%3 password=%4 dbname=postgres")
                                 .arg(env.value(QStringLiteral("host")), env.value(QStringLiteral("port")),
                                      settings.adminUser, settings.adminPassword)
                                 .toUtf8();
    {
        PGconn *c = openRaw(admin);
        // The sa role lets the layer's connection string (UId=sa, Pwd=clave) and the libpq
        // conninfo log in as the same user.
        rawCommand(c, "CREATE ROLE sa LOGIN SUPERUSER PASSWORD 'clave'");
        PQfinish(c);
    }
    // Creates the database that the name BENCH resolves to, named bench.
    createDatabase(QStringLiteral("BENCH"), QStringLiteral("bench"));
    const QString connectionString =
        QStringLiteral("PROVIDER=SQLOLEDB;Server=BENCH;Database=bench;UId=sa;Pwd=clave;");
    const QByteArray conninfo = QStringLiteral("host=%1 port=%2 user=sa password=clave dbname=bench")
                                    .arg(env.value(QStringLiteral("host")), env.value(QStringLiteral("port")))
                                    .toUtf8();

    // A client-side cursor connection that stays open through measure 4 and is closed before
    // measure 5.
    Connection connection;
    connection.setCursorLocation(cursorlocation::Client);
    connection.Open(connectionString);
    // The table is created through the layer so that its adapted DDL is what both sides then read.
    connection.Execute(QString::fromLatin1(kTable));
    {
        // Filled in one statement: the load is not what is measured.
        PGconn *c = openRaw(conninfo);
        // generate_series(0, rows - 1) yields exactly rows rows. With 100 000 rows, the keys run
        // from 000000 to 099999. The ANALYZE refreshes the planner's statistics after the bulk
        // insert.
        const QByteArray fill =
            QStringLiteral(
                "INSERT INTO v_ta_tecnicos (idtecnico, nombre, cargo, domicilio, localidad, telefono, "
                "idprovincia, costohora, fotografia, usuarioasociado, sistemaasociado, ocultarcliente, "
                "baja) SELECT lpad(n::text, 6, '0'), 'Técnico número ' || n, 'Técnico de campo', "
                "'Calle Mayor 12', 'Valladolid', '983 000 000', '47', 25.5, '', 'USUARIO', "
                "'KD000PR', 0, 0 FROM generate_series(0, %1) AS n; ANALYZE v_ta_tecnicos")
                .arg(rows - 1)
                .toUtf8();
        rawCommand(c, fill.constData());
        PQfinish(c);
    }
    out << QStringLiteral("V_TA_TECNICOS with %1 rows on PostgreSQL %2\n\n").arg(rows).arg(alias);

    // 1. Open, an existence test by key, close: what a lookup of another workstation does.
    const double openLayer = timePerOperation(30, [&] {
        // A new Connection every iteration, so each one pays a full open, a query and a close.
        Connection c;
        c.Open(connectionString);
        c.Execute(
             QStringLiteral("SELECT COUNT(*) FROM dbo.V_TA_TECNICOS WITH(NOLOCK) WHERE IdTecnico = '004242'"))
            .Close();
        c.Close();
    });
    // The libpq equivalent: connect, one count by key, disconnect.
    const double openRawTime = timePerOperation(30, [&] {
        PGconn *c = openRaw(conninfo);
        PQclear(PQexec(c, "SELECT COUNT(*) FROM v_ta_tecnicos WHERE idtecnico = '004242'"));
        PQfinish(c);
    });
    report("open + existence by key + close", openLayer, openRawTime);

    // Built through postgresConnectionString with the same settings as the layer, so the driver
    // options match.
    ByHand byHand(postgresConnectionString(
        parseServerLocation(QStringLiteral("%1:%2").arg(env.value(QStringLiteral("host")),
                                                        env.value(QStringLiteral("port")))),
        {QStringLiteral("bench"), QStringLiteral("sa"), QStringLiteral("clave"), {}, 30}, settings));

    // 2. Existence by key on an open connection.
    PGconn *raw = openRaw(conninfo);
    // One counter is shared by the layer and libpq loops, so each side probes different keys. For
    // example, after 300 layer lookups, libpq starts at key 301 % rows.
    int n = 0;
    const double existsLayer =
        timePerOperation(300, [&] { connection.Execute(keyLookup(++n % rows)).Close(); });
    const double existsRaw = timePerOperation(300, [&] {
        const QByteArray sql = QStringLiteral("SELECT COUNT(*) FROM v_ta_tecnicos WHERE idtecnico = '%1'")
                                   .arg(++n % rows, 6, 10, QLatin1Char('0'))
                                   .toUtf8();
        PQclear(PQexec(raw, sql.constData()));
    });
    report("existence by key, open connection", existsLayer, existsRaw);
    {
        QList<std::u16string> lookups; // adapted beforehand: the adapting is the layer's share
        // Continues the key sequence from where the libpq loop left off. The loop then cycles
        // through the 300 pre-adapted texts by taking next modulo 300.
        for (int i = 0; i < 300; ++i)
            lookups.append(ByHand::adapted(keyLookup((n + i) % rows)));
        int next = 0;
        const double existsByHand = timePerOperation(300, [&] { byHand.run(lookups.at(next++ % 300)); });
        reportByHand("existence by key, open connection", existsLayer, existsByHand);
        // Hand-driven psqlodbc against libpq: the ODBC driver's own share of a lookup.
        report("existence by key, psqlodbc by hand vs libpq", existsByHand, existsRaw);
    }

    // 3. A 1 000-row recordset read to the end.
    const double readLayerTime = timePerOperation(10, [&] {
        // The layer adapts TOP 1000 for PostgreSQL. The libpq side writes the equivalent LIMIT
        // 1000 itself.
        Recordset rs =
            connection.Execute(QStringLiteral("SELECT TOP 1000 * FROM V_TA_TECNICOS ORDER BY IdTecnico"));
        readLayer(rs);
    });
    const double readRawTime = timePerOperation(10, [&] {
        PGresult *result = PQexec(raw, "SELECT * FROM v_ta_tecnicos ORDER BY idtecnico LIMIT 1000");
        readRaw(result);
        PQclear(result);
    });
    report("read 1 000 rows", readLayerTime, readRawTime);
    {
        // The same read through psqlodbc by hand (SQLGetData per cell): the driver's floor.
        const std::u16string read =
            ByHand::adapted(QStringLiteral("SELECT TOP 1000 * FROM V_TA_TECNICOS ORDER BY IdTecnico"));
        // The adapted text is built once outside the timing, so only the driver's fetch and
        // conversion are measured.
        const double readOdbc = timePerOperation(10, [&] { byHand.run(read); });
        reportByHand("read 1 000 rows", readLayerTime, readOdbc);
        report("read 1 000 rows, psqlodbc by hand vs libpq", readOdbc, readRawTime);
    }

    // 4. A transaction of ten statements.
    const double scriptLayer = timePerOperation(20, [&] {
        connection.BeginTrans();
        for (int i = 0; i < 10; ++i)
            connection.Execute(telephoneUpdate(i));
        connection.CommitTrans();
    });
    const double scriptRaw = timePerOperation(20, [&] {
        rawCommand(raw, "BEGIN");
        for (int i = 0; i < 10; ++i) {
            const QByteArray sql =
                QStringLiteral("UPDATE v_ta_tecnicos SET telefono = '983 %1' WHERE idtecnico = '%2'")
                    .arg(i)
                    .arg(i, 6, 10, QLatin1Char('0'))
                    .toUtf8();
            rawCommand(raw, sql.constData());
        }
        rawCommand(raw, "COMMIT");
    });
    report("transaction of 10 statements", scriptLayer, scriptRaw);
    {
        QList<std::u16string> updates;
        for (int i = 0; i < 10; ++i)
            updates.append(ByHand::adapted(telephoneUpdate(i)));
        // Autocommit is switched off before the ten updates and back on after the commit, so each
        // round is one transaction.
        const double scriptByHand = timePerOperation(20, [&] {
            byHand.setAutoCommit(false);
            for (const std::u16string &update : updates)
                byHand.run(update);
            byHand.commit();
            byHand.setAutoCommit(true);
        });
        reportByHand("transaction of 10 statements", scriptLayer, scriptByHand);
        report("transaction of 10 statements, psqlodbc by hand vs libpq", scriptByHand, scriptRaw);
    }
    // Both connections are closed before the failing opens are timed.
    PQfinish(raw);
    connection.Close();

    // 5. How long an open takes to fail.
    out << QStringLiteral("\nopen fails on a closed port in %1 s; on a server that never answers in %2 s; on "
                          "one that never accepts in %3 s (login timeout %4 s)\n")
               .arg(timeToFail(QStringLiteral("CERRADO")), 0, 'f', 3)
               .arg(timeToFail(QStringLiteral("MUDO")), 0, 'f', 3)
               .arg(timeToFail(QStringLiteral("SATURADO")), 0, 'f', 3)
               .arg(settings.loginTimeoutSeconds);
    // The scope guard stops the test server as main returns.
    return 0;
}
