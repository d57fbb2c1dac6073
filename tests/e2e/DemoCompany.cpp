/*
 * Builds a demo company in a temporary folder and reads back what the program stored there. The
 * constructor picks the engine: SQLite through the builder tool, PostgreSQL through the private
 * test server's loader plus a BASES.TXT entry, or just an empty folder. After either database
 * build, a second tool adds the photos. The constructor then points the application folder at the
 * company so data-layer calls in this process resolve the same aliases, and the destructor clears
 * it again. rows() opens a database through the ADO layer and turns each field into comparable
 * text.
 */
#include "DemoCompany.h"

#include "app/PgDemoCompany.h"
#include "platform/odbc/PgTestServer.h"

#include "app/DatabaseScripts.h"
#include "app/login/ConnectionsFile.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RuntimeError.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/AppFolder.h"

#include <QDir>
#include <QProcess>

using namespace vta;

namespace {

// Runs one of the program's own tools to the end; false with what it said on failure.
bool runTool(const QString &program, const QStringList &arguments, QString *why) {
    QProcess tool;
    // Merged channels put the error text into readAll, so a failure message carries whatever the
    // tool printed.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    // The wait lasts two minutes at most; a timeout, a crash or any non-zero exit code all count
    // as failure.
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        *why = QStringLiteral("%1 falló: %2%3")
                   .arg(program, tool.errorString(), QString::fromLocal8Bit(tool.readAll()));
        return false;
    }
    return true;
}

// One value as the tests compare it on every engine: numbers without their engine's
// decimals, booleans as 1 or 0, text without a fixed-width column's padding.
QString comparable(const Variant &value) {
    switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        return QStringLiteral("NULL");
    case Variant::Type::Boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Variant::Type::Integer:
    case Variant::Type::Double:
    case Variant::Type::Currency:
    case Variant::Type::Decimal:
        // Every numeric type prints with two decimals, so an integer 5 and a currency 5.0 both
        // give "5.00".
        return QString::number(value.toDouble(), 'f', 2);
    default:
        // Any other type is trimmed, which removes the padding of fixed-width text columns.
        return value.toString().trimmed();
    }
}

} // namespace

DemoCompany::DemoCompany(Engine engine)
    : m_name(engine == Engine::None ? QStringLiteral("datos de José/V_TA_Tecnicos")
                                    : QStringLiteral("empresa")) {
    if (!m_folder.isValid()) {
        m_why = QStringLiteral("No se pudo crear la carpeta temporal");
        return;
    }
    // No company: only the folder is made, and it becomes the application folder so the program
    // starts from nothing.
    if (engine == Engine::None) {
        m_valid = QDir().mkpath(folder());
        m_why = QStringLiteral("No se pudo crear la carpeta %1").arg(folder());
        support::setApplicationFolder(folder());
        return;
    }
    // The SQLite builder wants the folder absent, so the folder is made only for PostgreSQL, where
    // BASES.TXT is written into it. The photo tool runs only when the database step succeeded.
    m_valid = (engine == Engine::Sqlite ? makeOnSqlite() : QDir().mkpath(folder()) && makeOnPostgres()) &&
              runTool(QStringLiteral(VTA_DEMO_PHOTOS_PATH), {photoFolder()}, &m_why);
    // This process reads the same databases through the same alias table.
    support::setApplicationFolder(folder());
}

DemoCompany::~DemoCompany() {
    // Cleared so the application folder no longer names the temporary folder, which m_folder
    // removes when it is destroyed right after this body.
    support::setApplicationFolder({});
}

bool DemoCompany::makeOnSqlite() {
    return runTool(QStringLiteral(VTA_DEMO_COMPANY_PATH), {folder(), QStringLiteral(VTA_DB_DIR)}, &m_why);
}

bool DemoCompany::makeOnPostgres() {
    PgTestServer server;
    // Each step runs only if the one before it succeeded; the last step registers the demo base
    // under the demo server name in the company's BASES.TXT.
    return server.load(&m_why) &&
           crearEmpresaDemoPostgres(server, folder(), QStringLiteral(VTA_DB_DIR), &m_why) &&
           crearBasesReplicacionPostgres(QStringLiteral(VTA_DB_DIR), &m_why) &&
           app::appendConnection(QDir(folder()).filePath(QStringLiteral("BASES.TXT")),
                                 QLatin1String(app::kBaseDemo), QLatin1String(app::kServidorDemo));
}

QString DemoCompany::photoFolder() const {
    return QDir(folder()).filePath(QStringLiteral("Imagenes/ImagenesWeb/DEMO/TECNICOS"));
}

QString DemoCompany::sqliteFile(const QString &database) const {
    return QDir(folder()).filePath(QStringLiteral("datos/%1.sqlite").arg(database));
}

QList<QStringList> DemoCompany::rows(const QString &sql, const QString &database) {
    // Cleared first, so a read that succeeds after a failed one reports no stale error.
    m_error.clear();
    QList<QStringList> result;
    try {
        ado::Connection connection;
        // The connection names server DEMO and uses the database name as the database, the user
        // and the password.
        connection.Open(
            QStringLiteral("PROVIDER=SQLOLEDB;Server=DEMO;Database =%1;UId=%1;Pwd=%1;").arg(database));
        ado::Recordset rs;
        rs.Open(sql, connection);
        while (!rs.Eof()) {
            QStringList row;
            // Fields are fetched for each row, and every value goes through comparable(), so rows
            // from different engines compare as equal text.
            const ado::Fields fields = rs.Fields();
            for (int i = 0; i < fields.Count(); ++i)
                row << comparable(fields[i].Value());
            result << row;
            rs.MoveNext();
        }
        rs.Close();
        connection.Close();
    } catch (const RuntimeError &error) {
        // The program may hold a write lock at that moment: the caller looks again.
        m_error = QStringLiteral("%1: %2").arg(database, error.description());
        return {};
    }
    return result;
}

QString technicianRowQuery(const QString &code) {
    return QStringLiteral("SELECT IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, CostoHora, "
                          "Fotografia, SistemaAsociado, OcultarCliente, Baja FROM V_TA_TECNICOS "
                          "WHERE IdTecnico = %1")
        .arg(sql::textLiteral(code));
}
