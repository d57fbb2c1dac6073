// The data layer on SQLite beside the same work done through the raw sqlite3 API, in the
// same run and on the same file. Prints the time per operation and the ratio.
//
//   build-ado/bench/bench_ado_sqlite [rows] [open|exists|read|script]
//
// With a second argument only that measure runs (handy under a profiler).

#include "BenchTiming.h"

#include "platform/ado/Connection.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/sqlite/SqliteFunctions.h"
#include "platform/sqldialect/SqlDialect.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

using namespace vta;
using namespace vta::ado;

namespace {

using bench::timePerOperation;

// Every result of this program is written to standard output through this one stream.
QTextStream out(stdout);

// Hands both times to bench::printRatio with its default name for the reference side.
void report(const char *what, double layer, double raw) {
    bench::printRatio(out, QString::fromLatin1(what), layer, raw);
}

// The technicians table as db/schema.sql has it, with a code of six characters so that
// 100 000 rows fit; and an access log whose rows carry a date and time.
const char kTable[] =
    "CREATE TABLE dbo.V_TA_TECNICOS (IdTecnico varchar(6) NOT NULL, Nombre varchar(50) NOT NULL, "
    "Cargo varchar(40) NULL, Domicilio varchar(60) NULL, Localidad varchar(40) NULL, IdProvincia varchar(4) "
    "NULL, "
    "Telefono varchar(30) NULL, CostoHora money NULL DEFAULT 0, Fotografia varchar(255) NULL, "
    "UsuarioAsociado varchar(30) NULL, SistemaAsociado varchar(10) NULL, OcultarCliente bit NULL DEFAULT 0, "
    "Baja bit NULL DEFAULT 0, CONSTRAINT PK_V_TA_TECNICOS PRIMARY KEY (IdTecnico))";
// The log table's Ingreso column is what makes the second read convert dates. IDENTITY gives ID
// values in insertion order, which the read orders by.
const char kLogTable[] = "CREATE TABLE dbo.Control_Acceso (ID int IDENTITY(1,1) NOT NULL PRIMARY KEY, "
                         "Maquina varchar(30) NULL, Usuario varchar(30) NULL, Ingreso datetime NULL)";

// Zero-pads to six digits; for example, 42 gives "000042".
QString code(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// Adapts T-SQL for SQLite with options built from the database name Bench. Only the first
// statement of the batch is kept, or an empty one if there is none.
QString adapted(const QString &tsql) {
    return sql::adaptBatch(tsql, sql::Dialect::Sqlite, {QStringLiteral("Bench")}).statements.value(0).text;
}

// The raw connection is set up like a real one: extended result codes, a 30-second busy timeout,
// the functions from SqliteFunctions registered, foreign keys, WAL and synchronous NORMAL. Without
// those functions, adapted statements that call them could not run on this side.
sqlite3 *openRaw(const QString &file) {
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 30000);
    registerSqlServerSemantics(db);
    sqlite3_exec(db, "PRAGMA foreign_keys=ON; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr,
                 nullptr, nullptr);
    return db;
}

// Reads every column of the current row into Qt values, as a hand-written reader would.
qint64 readRawRow(sqlite3_stmt *statement) {
    qint64 sink = 0;
    for (int i = 0, n = sqlite3_column_count(statement); i < n; ++i) {
        // NULL and BLOB cells fall to the default case and add nothing.
        switch (sqlite3_column_type(statement, i)) {
        case SQLITE_INTEGER:
            sink += sqlite3_column_int64(statement, i);
            break;
        case SQLITE_FLOAT:
            sink += qint64(sqlite3_column_double(statement, i));
            break;
        case SQLITE_TEXT:
            sink += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)),
                                      sqlite3_column_bytes(statement, i))
                        .size();
            break;
        default:
            break;
        }
    }
    return sink;
}

// The byte length is twice the UTF-16 length. The sum is 0 when no row comes back, which the
// existence test treats as a missing key, since every row carries a non-empty name.
qint64 runRawQuery(sqlite3 *db, const QString &text) {
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare16_v2(db, text.utf16(), int(text.size() * 2), &statement, nullptr);
    qint64 sink = 0;
    while (sqlite3_step(statement) == SQLITE_ROW)
        sink += readRawRow(statement);
    sqlite3_finalize(statement);
    return sink;
}

// Fields and their count are taken once, outside the row loop, as in the raw reader.
qint64 readLayerRecordset(Recordset &rs) {
    // Each value taken as what it is, as the raw reader does.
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

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Without an argument the table gets 100 000 rows.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // With no second argument every measure runs; otherwise only the one whose name matches.
    const auto wanted = [&](const char *name) { return only.isEmpty() || only == QLatin1String(name); };
    QTemporaryDir folder;
    const QString server = QStringLiteral("sqlite:") + folder.path();
    // The layer creates the database file in the temporary folder. Both sides then open that same
    // file.
    createDatabase(server, QStringLiteral("Bench"));
    const QString file = folder.filePath(QStringLiteral("Bench.sqlite"));
    const QString connectionString =
        QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =Bench;UId=u;Pwd=p;").arg(server);

    Connection connection;
    // A client-side cursor connection, used by every layer measure below.
    connection.setCursorLocation(cursorlocation::Client);
    connection.Open(connectionString);
    connection.Execute(QString::fromLatin1(kTable));
    connection.Execute(QString::fromLatin1(kLogTable));
    {
        // Filled through the raw API: the load is not what is measured.
        sqlite3 *db = openRaw(file);
        // All inserts go in one transaction and through two prepared statements, so loading 100
        // 000 rows stays quick.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, Telefono, "
            "IdProvincia, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, "
            "Baja) VALUES (?, ?, 'Técnico de campo', 'Calle Mayor 12', 'Valladolid', "
            "'983 000 000', '47', 25.5, '', 'USUARIO', 'KD000PR', 0, 0)",
            -1, &insert, nullptr);
        sqlite3_stmt *log = nullptr;
        // Ingreso is a fixed starting moment plus ?1 minutes, with fractional seconds kept. For
        // example, row 2 binds 194 and lands 194 minutes after the start.
        sqlite3_prepare_v2(db,
                           "INSERT INTO Control_Acceso (Maquina, Usuario, Ingreso) VALUES ('PUESTO1', 'ANA', "
                           "strftime('%Y-%m-%d %H:%M:%f', '2000-01-01 08:30:00', '+' || ?1 || ' minutes'))",
                           -1, &log, nullptr);
        for (int n = 0; n < rows; ++n) {
            const QByteArray id = code(n).toUtf8();
            const QByteArray name = QStringLiteral("Técnico número %1").arg(n).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, because id and name are destroyed at
            // the end of each turn.
            sqlite3_bind_text(insert, 1, id.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // The reset lets the same statement run again. The next turn's binds replace the
            // values.
            sqlite3_reset(insert);
            // Only the first 2 000 rows get a log entry, or fewer when rows is smaller, which
            // still covers a 1 000-row read.
            if (n < 2000) {
                sqlite3_bind_int(log, 1, n * 97); // a different moment on every row
                sqlite3_step(log);
                sqlite3_reset(log);
            }
        }
        sqlite3_finalize(insert);
        sqlite3_finalize(log);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    out << QStringLiteral("V_TA_TECNICOS with %1 rows in %2\n\n").arg(rows).arg(file);

    // 1. Opening a connection.
    if (wanted("open")) {
        const double openLayer = timePerOperation(300, [&] {
            Connection c;
            c.Open(connectionString);
            c.Close();
        });
        const double openRawTime = timePerOperation(300, [&] { sqlite3_close_v2(openRaw(file)); });
        report("open a connection", openLayer, openRawTime);
    }

    // 2. Existence tests by key, as the lookups write them.
    sqlite3 *raw = openRaw(file);
    // Shared by both sides and every lookup, so consecutive lookups hit different keys.
    int probe = 0;
    // The two sides in alternate rounds (a drift of the machine falls on both), wall clock
    // and this thread's processor time, best and median round.
    const auto existenceBeside = [&](const char *what, const QString &pattern, int iterations) {
        // Passing "%1" through arg keeps a placeholder in the text, so it is adapted once here and
        // each call only fills in the key.
        const QString sqliteText = adapted(pattern.arg(QStringLiteral("%1")));
        const std::vector<bench::SideTimes> times = bench::alternateRounds(
            iterations, 9,
            {{{},
              [&] {
                  Recordset rs;
                  // Each step adds 7919 modulo rows; with 100 000 rows the first keys are 007919
                  // and 015838.
                  rs.Open(pattern.arg(code((probe += 7919) % rows)), connection, cursortype::ForwardOnly,
                          locktype::ReadOnly);
                  // A missing key aborts the whole run, so a statement that finds nothing is never
                  // timed as a fast lookup.
                  if (rs.Eof())
                      qFatal("key not found");
                  rs.Close();
              }},
             {{}, [&] {
                  // The raw side gets its key from the same counter and applies the same not-found
                  // check.
                  if (runRawQuery(raw, sqliteText.arg(code((probe += 7919) % rows))) == 0)
                      qFatal("key not found");
              }}});
        bench::printSpreads(out, QString::fromLatin1(what), times[0].wall, times[1].wall);
        bench::printSpreads(out, QString::fromLatin1(what) + QStringLiteral(", processor"),
                            times[0].processor, times[1].processor);
    };
    if (wanted("exists")) {
        existenceBeside(
            "existence by key (DatosTabla form)",
            QStringLiteral("SELECT TOP 1 * FROM V_TA_TECNICOS with(nolock)  WHERE IdTecnico ='%1' "), 3000);
        // Times adaptation alone, on the same statement form, to show how much of the layer's
        // lookup it takes.
        const double adapting = timePerOperation(3000, [&] {
            adapted(QStringLiteral("SELECT TOP 1 * FROM V_TA_TECNICOS with(nolock)  WHERE IdTecnico ='%1' ")
                        .arg(code((probe += 7919) % rows)));
        });
        out << QStringLiteral("  (of which adapting the T-SQL text: %1 us)\n").arg(adapting, 0, 'f', 1);
        // The trimmed form runs only 20 iterations per round.
        existenceBeside(
            "existence by trimmed key (ExisteEnTabla form)",
            QStringLiteral("SELECT TOP 1  * FROM V_TA_TECNICOS with(nolock)  WHERE LTRIM(RTRIM(IdTecnico)) "
                           "='%1'"),
            20);
    }

    // 3. Reading a 1 000-row recordset.
    if (wanted("read")) {
        const QString thousand =
            QStringLiteral("SELECT TOP 1000 * FROM V_TA_TECNICOS with(nolock) ORDER BY IdTecnico");
        // Each iteration opens a forward-only, read-only recordset, reads all 1 000 rows and
        // closes it.
        const double readLayer = timePerOperation(50, [&] {
            Recordset rs;
            rs.Open(thousand, connection, cursortype::ForwardOnly, locktype::ReadOnly);
            readLayerRecordset(rs);
            rs.Close();
        });
        // Adapted once outside the timing, so the raw side pays for no adaptation.
        const QString thousandRaw = adapted(thousand);
        const double readRaw = timePerOperation(50, [&] { runRawQuery(raw, thousandRaw); });
        report("read a 1 000-row recordset", readLayer, readRaw);

        // The same with a date column: each value becomes a local QDateTime.
        const QString log = QStringLiteral("SELECT TOP 1000 * FROM Control_Acceso with(nolock) ORDER BY ID");
        // Same layer read as above, on the log table whose Ingreso column is a datetime.
        const double logLayer = timePerOperation(50, [&] {
            Recordset rs;
            rs.Open(log, connection, cursortype::ForwardOnly, locktype::ReadOnly);
            readLayerRecordset(rs);
            rs.Close();
        });
        const QString logRaw = adapted(log);
        const double logRawTime = timePerOperation(50, [&] { runRawQuery(raw, logRaw); });
        report("read 1 000 rows with a datetime column", logLayer, logRawTime);
    }

    // 4. A transactional script of ten statements, as the save sends it.
    if (wanted("script")) {
        // Shared by both sides, so every round writes new values to different keys.
        int serial = 0;
        // Builds ten updates. For example, base 10 sets names 'Nombre 10' to 'Nombre 19' and
        // CostoHora 10 to 19. The keys are code((310 + i*977) % rows), so i = 0 gives 000310 and i
        // = 1 gives 001287.
        const auto script = [&](int base) {
            QStringList statements;
            for (int i = 0; i < 10; ++i)
                statements.append(
                    QStringLiteral("UPDATE V_TA_TECNICOS SET Nombre = 'Nombre %1', CostoHora = %2 WHERE "
                                   "IdTecnico = '%3'")
                        .arg(base + i)
                        .arg((base + i) % 100)
                        .arg(code((base * 31 + i * 977) % rows)));
            return statements;
        };
        const double scriptLayer = timePerOperation(100, [&] {
            const QStringList statements = script(serial += 10);
            // The layer gets the whole script in one Execute, with the lines joined by carriage
            // returns. The commit is sent as a separate statement.
            connection.Execute(QStringLiteral("BEGIN TRANSACTION \r\r") + statements.join(QLatin1Char('\r')) +
                               QLatin1Char('\r'));
            connection.Execute(QStringLiteral("COMMIT TRANSACTION"));
        });
        const double scriptRaw = timePerOperation(100, [&] {
            const QStringList statements = script(serial += 10);
            // BEGIN IMMEDIATE takes the write lock at the start rather than at the first update.
            sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            // These statements are plain SQLite already: the raw side sends them as they are.
            for (const QString &text : statements) {
                sqlite3_stmt *prepared = nullptr;
                sqlite3_prepare16_v2(raw, text.utf16(), int(text.size() * 2), &prepared, nullptr);
                sqlite3_step(prepared);
                sqlite3_finalize(prepared);
            }
            sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        });
        report("a 10-statement transaction", scriptLayer, scriptRaw);
    }
    // Closes the raw connection kept open since measure 2.
    sqlite3_close_v2(raw);
    return 0;
}
