/*
 * Builds a throwaway demo company for a test, on SQLite files in a temporary folder or on the
 * PostgreSQL test server. Creation may also add the replication targets. The constructor installs
 * a fresh DB_Dll as the program's main database and an exit handler that records codes into exits,
 * keeping the previous ones. The destructor closes what the session opened and puts both back.
 * scalar, rows and execute each open and close their own connection, so they never share the
 * program's session connection.
 */
#include "DemoSession.h"
#include "PgDemoCompany.h"

#include "platform/odbc/PgTestServer.h"

#include "app/AccessLog.h"
#include "app/Configuration.h"
#include "app/DataContextBinding.h"
#include "app/DatabaseScripts.h"
#include "app/Dll_Display.h"
#include "app/Session.h"
#include "app/StartUp.h"
#include "app/StatisticsSession.h"
#include "app/login/LoginPrompt.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/support/AppFolder.h"

using namespace vta;

namespace {
// The database name serves as database, user id and password alike, matching the demo logins.
QString demoConnectionString(const QString &database) {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=DEMO;Database =%1;UId=%1;Pwd=%1;").arg(database);
}
} // namespace

DemoSession::DemoSession(Engine engine, Targets targets) {
    // m_valid stays false and m_why holds the reason whenever a step fails; later steps are
    // skipped by the && chain.
    if (engine == Engine::Sqlite) {
        m_valid =
            m_folder.isValid() && app::crearEmpresaDemo(m_folder.path(), QStringLiteral(VTA_DB_DIR), &m_why);
    } else {
        PgTestServer server;
        m_valid = m_folder.isValid() && server.load(&m_why) &&
                  crearEmpresaDemoPostgres(server, m_folder.path(), QStringLiteral(VTA_DB_DIR), &m_why);
    }
    // Set whether or not creation succeeded; the destructor clears it again.
    support::setApplicationFolder(m_folder.path());
    // Replication targets are built only when asked for and only after the company exists.
    if (m_valid && targets == Targets::Created)
        m_valid = engine == Engine::Sqlite
                      ? app::crearBasesReplicacionDemo(QStringLiteral(VTA_DB_DIR), &m_why)
                      : crearBasesReplicacionPostgres(QStringLiteral(VTA_DB_DIR), &m_why);
    m_db = std::make_unique<data::DB_Dll>();
    // installMainDb returns the database it replaces; the destructor reinstalls it.
    m_previousDb = data::installMainDb(m_db.get());
    clearProgramState();
    // Exit codes are collected instead of ending the test process; tests check exits is empty
    // after start().
    m_previousExit = app::setProgramExitHandler([this](int code) { exits << code; });
}

DemoSession::~DemoSession() {
    app::releaseDbEstadisticas();
    app::releaseSharedBanner();
    // Closed only when open, since a session whose start-up failed may never have connected.
    if (m_db->gCnn.State() != ado::objectstate::Closed)
        m_db->gCnn.Close();
    data::installMainDb(m_previousDb);
    app::setProgramExitHandler(m_previousExit);
    support::setApplicationFolder({});
}

void DemoSession::resetProgramState() {
    app::releaseDbEstadisticas();
    app::releaseSharedBanner();
    // The new object is installed before the old one is closed and destroyed, so the main database
    // pointer never refers to a deleted object.
    auto fresh = std::make_unique<data::DB_Dll>();
    data::installMainDb(fresh.get());
    if (m_db->gCnn.State() != ado::objectstate::Closed)
        m_db->gCnn.Close();
    m_db = std::move(fresh);
    clearProgramState();
}

void DemoSession::clearProgramState() {
    app::resetSession();
    app::resetConfiguracion();
    app::releaseDbEstadisticas();
    app::bindDataContext();
    app::installLoginPrompt();
    // Clearing exits makes codes from an earlier start() invisible to the next one.
    exits.clear();
}

void DemoSession::start(const QString &line) {
    bool conDatosIni = false;
    QString connString;
    int tipoCursor = 3;
    app::InicioAplicacion(conDatosIni, line, connString, tipoCursor);
}

Variant DemoSession::scalar(const QString &sql, const QString &database) {
    ado::Connection connection;
    connection.Open(demoConnectionString(database));
    ado::Recordset rs;
    rs.Open(sql, connection);
    // An empty result gives a null Variant instead of reading past the end.
    const Variant value = rs.Eof() ? Variant() : rs.Fields()[0].Value();
    rs.Close();
    connection.Close();
    return value;
}

QList<QList<Variant>> DemoSession::rows(const QString &sql, const QString &database) {
    return demoRows(sql, database);
}

QList<QList<Variant>> demoRows(const QString &sql, const QString &database) {
    ado::Connection connection;
    connection.Open(demoConnectionString(database));
    ado::Recordset rs;
    rs.Open(sql, connection);
    QList<QList<Variant>> result;
    // Every field of each row is read in column order; an empty result gives an empty list.
    for (; !rs.Eof(); rs.MoveNext()) {
        QList<Variant> row;
        const ado::Fields fields = rs.Fields();
        for (int i = 0; i < fields.Count(); ++i)
            row << fields[i].Value();
        result << row;
    }
    rs.Close();
    connection.Close();
    return result;
}

void DemoSession::execute(const QString &sql, const QString &database) {
    ado::Connection connection;
    connection.Open(demoConnectionString(database));
    connection.Execute(sql);
    connection.Close();
}
