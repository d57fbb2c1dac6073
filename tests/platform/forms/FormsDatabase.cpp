/*
 * Builds a throwaway database for the form tests. A temporary folder is mapped to the server name
 * FORMAS through the ADO layer's alias lookup, and a database is created there. A client-cursor
 * connection then opens it, the program's schema script runs batch by batch, and a table holding
 * one column of each kind is added. connectionString gives other code the same route to the
 * database.
 */
#include "FormsDatabase.h"

#include "platform/ado/EngineRegistry.h"

#include <QFile>
#include <QRegularExpression>

namespace {

const char kServer[] = "FORMAS";

// Every kind of column a bound control may show.
const char kKindsTable[] = R"(CREATE TABLE dbo.FORM_TIPOS (
    Codigo varchar(4) NOT NULL,
    Notas varchar(20) NULL,
    Alta datetime NULL,
    Activo bit NULL,
    Tipo varchar(2) NULL,
    Cantidad int NULL,
    Importe money NULL,
    Tasa decimal(9,2) NULL,
    CONSTRAINT PK_FORM_TIPOS PRIMARY KEY (Codigo)
))";

} // namespace

FormsDatabase::FormsDatabase() {
    // With no temporary folder nothing is set up, and isValid reports false.
    if (!m_folder.isValid())
        return;
    const QString alias = QStringLiteral("sqlite:") + m_folder.path();
    vta::ado::setServerAliasLookup([alias](const QString &server) {
        return server.compare(QLatin1String(kServer), Qt::CaseInsensitive) == 0 ? alias : QString();
    });
    m_database = QStringLiteral("FormasPrueba");
    vta::ado::createDatabase(QLatin1String(kServer), m_database);

    m_connection = std::make_unique<vta::ado::Connection>();
    m_connection->setCursorLocation(vta::ado::cursorlocation::Client);
    m_connection->Open(connectionString());
    QFile file(QStringLiteral(VTA_DB_DIR "/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read schema.sql");
    const QString schema = QString::fromUtf8(file.readAll());
    // batches closed by GO lines, as SQL Server runs the script
    for (const QString &batch : schema.split(
             QRegularExpression(QStringLiteral(R"(^\s*GO\s*$)"), QRegularExpression::MultilineOption))) {
        // Splitting on lines that hold only GO leaves blank pieces around each separator and at
        // the end of the script, so these are skipped.
        if (!batch.trimmed().isEmpty())
            m_connection->Execute(batch);
    }
    m_connection->Execute(QString::fromUtf8(kKindsTable));
}

FormsDatabase::~FormsDatabase() {
    // The connection closes while the alias still resolves. Then the process-wide lookup is
    // cleared so no later code sees a FORMAS server.
    m_connection.reset();
    vta::ado::setServerAliasLookup({});
}

QString FormsDatabase::connectionString() const {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=sa;Pwd=;")
        .arg(QLatin1String(kServer), m_database);
}
