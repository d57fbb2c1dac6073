#include "app/login/DemoCompany.h"

#include "app/DatabaseScripts.h"
#include "app/login/ConnectionsFile.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/core/RuntimeError.h"
#include "platform/support/AppFolder.h"
#include "platform/support/IniFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <optional>

namespace vta::app {

namespace {

// A file's bytes before a change, to put back if a later step fails; nothing when the
// file did not exist.
std::optional<QByteArray> contentOf(const QString &path) {
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void restore(const QString &path, const std::optional<QByteArray> &content) {
    if (!content) {
        QFile::remove(path);
        return;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(*content) == content->size())
        file.commit();
}

// Whether the folder exists and holds anything at all.
bool holdsFiles(const QString &folder) {
    const QDir dir(folder);
    return dir.exists() &&
           !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// The folder a demo company is made in before it moves into place; one that stays behind
// is from a creation cut off half way (the program killed, the machine turned off).
const QString kStagingPattern = QStringLiteral(".demo-XXXXXX");

// Removes what interrupted creations left in `root`. A creation takes seconds: one that
// changed nothing for an hour is over, a younger one may be another window's at work.
void removeAbandonedStagings(const QString &root) {
    const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QString prefix = kStagingPattern.left(kStagingPattern.indexOf(QLatin1Char('X')));
    const QFileInfoList stagings =
        QDir(root).entryInfoList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &staging : stagings)
        if (staging.lastModified().toUTC() < anHourAgo)
            QDir(staging.filePath()).removeRecursively();
}

} // namespace

QString shippedScriptsFolder() {
    const QString installed = support::installedDataFolder();
    if (!installed.isEmpty())
        return installed + QStringLiteral("db/");
    return support::normalizeFolder(QCoreApplication::applicationDirPath()) + QStringLiteral("db/");
}

bool makeDemoCompany(const QString &folder, const QString &scriptsFolder, QString *why) {
    const QString root = QDir(folder).absolutePath();
    const QString data = root + QStringLiteral("/datos");
    const QString alias = QStringLiteral("sqlite:") + data;
    const QString ini = support::iniFilePath(root + QLatin1Char('/') + QLatin1String(support::kIniFileName));
    const QString bases = QDir(root).filePath(QStringLiteral("BASES.TXT"));
    const QString section = QLatin1String(ado::kServerAliasSection);
    const QString server = QLatin1String(kServidorDemo);

    if (!QFileInfo(scriptsFolder).isDir()) {
        *why = QStringLiteral("No se encuentra la carpeta %1 con los archivos de la empresa de demostración: "
                              "la instalación está incompleta.")
                   .arg(QDir::cleanPath(scriptsFolder));
        return false;
    }
    if (holdsFiles(data)) {
        *why = QStringLiteral("La carpeta %1 ya tiene datos: no se crea la empresa de demostración, para no "
                              "tocarlos. Si es una empresa de demostración anterior, regístrela con la base "
                              "DEMO y el servidor DEMO, o borre esa carpeta para empezar de nuevo.")
                   .arg(data);
        return false;
    }
    const QString existingAlias = support::readIni(ini, section, server);
    if (!existingAlias.isEmpty() && existingAlias != alias) {
        *why = QStringLiteral("El servidor %1 ya está definido en %2 (%3): no se reemplaza.")
                   .arg(server, ini, existingAlias);
        return false;
    }

    // Made beside its final place, so that the move into it is a rename on the same disk.
    if (!QDir().mkpath(root)) {
        *why = QStringLiteral("No se pudo crear la carpeta %1.").arg(root);
        return false;
    }
    removeAbandonedStagings(root);
    QTemporaryDir staging(root + QLatin1Char('/') + kStagingPattern);
    const QString stagedData = staging.filePath(QStringLiteral("datos"));
    if (!staging.isValid() || !QDir().mkpath(stagedData)) {
        *why = QStringLiteral("No se puede escribir en la carpeta %1.").arg(root);
        return false;
    }
    try {
        const QString stagedServer = QStringLiteral("sqlite:") + stagedData;
        createDemoCompanyDatabases(stagedServer, scriptsFolder);
        createDemoReplicationDatabases(stagedServer, scriptsFolder);
    } catch (const vta::RuntimeError &error) {
        *why = error.description();
        return false;
    }

    // An empty datos/ (left by hand) gives way; one with files was refused above.
    QDir().rmdir(data);
    if (!QDir().rename(stagedData, data)) {
        *why = QStringLiteral("No se pudo mover la empresa de demostración a %1.").arg(data);
        return false;
    }
    const std::optional<QByteArray> iniBefore = contentOf(ini);
    if (!support::writeIni(ini, section, server, alias)) {
        QDir(data).removeRecursively();
        *why = QStringLiteral("No se pudo escribir %1.").arg(ini);
        return false;
    }
    const QString name = connectionName(QLatin1String(kBaseDemo), server);
    if (!findConnection(bases, name) && !appendConnection(bases, QLatin1String(kBaseDemo), server)) {
        restore(ini, iniBefore);
        QDir(data).removeRecursively();
        *why = QStringLiteral("No se pudo agregar la conexión %1 a %2.").arg(name, bases);
        return false;
    }
    return true;
}

} // namespace vta::app
