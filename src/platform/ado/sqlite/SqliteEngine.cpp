/*
 * Maps the embedded engine's connect, create and drop operations onto a folder of SQLite files.
 * Every operation first resolves the server folder and throws a server-not-found failure when it
 * is missing. Connect opens a session on the folder alone when no database is named, or on the
 * file found for the name. Create makes a new file set to WAL and removes it again if that fails;
 * drop deletes the file and then its -wal and -shm companions.
 */
#include "platform/ado/sqlite/SqliteEngine.h"

#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/sqlite/SqliteDatabaseFiles.h"
#include "platform/ado/sqlite/SqliteErrors.h"
#include "platform/ado/sqlite/SqliteSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kSqliteSource);

// The folder of a server; a missing one is a server that does not exist.
QString serverFolder(const ServerAddress &address) {
    const QString folder = QDir::cleanPath(address.location);
    // A blank location is refused before the directory test, and the message quotes the location
    // as given rather than cleaned.
    if (address.location.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw ProviderFailure(
            serverError(native::ServerNotFound,
                        QStringLiteral("El servidor %1 no existe o no está accesible: no se encontró "
                                       "la carpeta \"%2\".")
                            .arg(address.serverName, address.location),
                        kSource));
    return folder;
}

void requireValidName(const QString &database) {
    const QString reason = invalidDatabaseNameReason(database);
    // The reason text from the name check is embedded in the message, reported with SQLSTATE 42000
    // as a command-text error.
    if (!reason.isEmpty())
        throw ProviderFailure(
            Error(errnum::CommandText, 0, QStringLiteral("42000"),
                  QStringLiteral("El nombre de base de datos \"%1\" no es válido: %2.").arg(database, reason),
                  kSource));
}

} // namespace

std::unique_ptr<SessionBackend> SqliteEngine::connect(const ConnectRequest &request) {
    const QString folder = serverFolder(request.address);
    // With no database named, the session gets an empty file path and is tied only to the folder.
    if (request.database.isEmpty())
        return std::make_unique<SqliteSession>(folder, QString());
    // An invalid name also makes the lookup come back empty, so it is reported as a database that
    // cannot be opened rather than as an invalid name.
    const QString file = findDatabaseFile(folder, request.database);
    if (file.isEmpty())
        throw ProviderFailure(cannotOpenDatabase(request.database));
    return std::make_unique<SqliteSession>(folder, file);
}

void SqliteEngine::createDatabase(const ServerAddress &address, const QString &database) {
    const QString folder = serverFolder(address);
    requireValidName(database);
    // The existence check ignores case, so creating "ventas" fails when "Ventas.sqlite" is already
    // there.
    if (!findDatabaseFile(folder, database).isEmpty())
        throw ProviderFailure(
            serverError(native::DatabaseExists,
                        QStringLiteral("Database '%1' already exists. Choose a different database "
                                       "name.")
                            .arg(database),
                        kSource));
    const QString path = QDir(folder).filePath(database + QLatin1String(kSqliteDatabaseSuffix));
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // WAL is kept in the file, so every later connection finds it set.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // The message is read before closing because the handle is gone afterwards; sqlite3_open_v2
    // may hand back a handle even when opening fails, so open errors get their text too.
    const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        // The partly made file is removed so a failed create leaves nothing for a later connect to
        // find.
        QFile::remove(path);
        throw ProviderFailure(Error(
            errnum::Unspecified, 0, QStringLiteral("HY000"),
            QStringLiteral("No se pudo crear la base de datos %1 en %2: %3.").arg(database, folder, reason),
            kSource));
    }
}

void SqliteEngine::dropDatabase(const ServerAddress &address, const QString &database) {
    const QString folder = serverFolder(address);
    const QString file = findDatabaseFile(folder, database);
    if (file.isEmpty())
        throw ProviderFailure(
            serverError(native::DropMissingDatabase,
                        QStringLiteral("Cannot drop the database '%1', because it does not exist or "
                                       "you do not have permission.")
                            .arg(database),
                        kSource));
    // Only failure to remove the main file is reported; the -wal and -shm files may not exist, so
    // the results of removing them are ignored.
    if (!QFile::remove(file))
        throw ProviderFailure(
            Error(errnum::Unspecified, 0, QStringLiteral("HY000"),
                  QStringLiteral("No se pudo borrar el archivo de la base de datos %1.").arg(file), kSource));
    QFile::remove(file + QLatin1String("-wal"));
    QFile::remove(file + QLatin1String("-shm"));
}

} // namespace vta::ado
