/*
 * Provides the sqlite fixture for the engine tests. Each run gets a server folder in a temporary
 * directory, and the alias PRUEBAS is mapped onto that folder, so the connection strings the layer
 * builds reach it like any server.
 */
#include "EngineFixture.h"

#include "platform/ado/EngineRegistry.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// A server folder in a temporary directory, reached through the alias "PRUEBAS".
class SqliteFixture final : public EngineFixture {
public:
    QString engineName() const override { return QStringLiteral("sqlite"); }

    bool setUp(QString *why) override {
        if (!m_folder.isValid()) {
            *why = QStringLiteral("no temporary folder");
            return false;
        }
        const QString alias = QStringLiteral("sqlite:") + m_folder.path();
        // The alias table answers only for PRUEBAS, in any case; every other server name gets an
        // empty string.
        vta::ado::setServerAliasLookup([alias](const QString &server) {
            return server.compare(QLatin1String("PRUEBAS"), Qt::CaseInsensitive) == 0 ? alias : QString();
        });
        return true;
    }

    QString serverName() const override { return QStringLiteral("PRUEBAS"); }

    bool databaseExists(const QString &name) const override {
        const QStringList files = QDir(m_folder.path()).entryList(QDir::Files);
        for (const QString &file : files) {
            // A database counts as present when any file in the folder begins with its name,
            // ignoring case, so a name followed by an extension or suffix matches too.
            if (file.startsWith(name, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

private:
    QTemporaryDir m_folder;
};

} // namespace

std::unique_ptr<EngineFixture> makeEngineFixture() {
    return std::make_unique<SqliteFixture>();
}
