/*
 * Works out where the technicians' photos live: the configured images folder, then the database
 * name, then "TECNICOS", unless the absolute-folder setting names a folder, which then wins as
 * written. preparePhotoFolder also writes the default setting when it is blank and creates the
 * relative folders under the application folder, reporting the first one it could not create.
 * photoFolderOf builds the same path without writing or creating anything, and
 * photoFolderFailureMessage turns a failed folder into status-bar text.
 */
#include "technicians/PhotoFolder.h"

#include "app/Configuration.h"
#include "platform/support/AppFolder.h"

#include <QDir>

namespace vta::technicians {

namespace {

const QString kRutaImagenes = QStringLiteral("RutaImagenes");
const QString kRutaAbsoluta = QStringLiteral("RUTA_RUTAABSOLUTAIMAGENES");
const QString kRutaImagenesPorOmision = QStringLiteral("Imagenes\\ImagenesWeb\\");

// The configured folder, written with its default first when it is blank.
QString configuredFolder() {
    QString folder = app::Cfg(kRutaImagenes).trimmed();
    if (folder.isEmpty()) {
        // The setting is read again after writing so that the folder used is what the settings now
        // hold.
        app::GrabaCfg(kRutaImagenes, Variant(kRutaImagenesPorOmision), QString(), false,
                      QStringLiteral("DATOS"), true);
        folder = app::Cfg(kRutaImagenes).trimmed();
    }
    return folder;
}

bool ensureFolder(const QString &path) {
    // The isDir check means success only when a folder is really there at the path.
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

} // namespace

PhotoFolder preparePhotoFolder(const QString &applicationFolder, const QString &dbName) {
    PhotoFolder result;
    const QString base = support::normalizeFolder(applicationFolder);
    // For example the default folder and a database "Taller" give the images folder followed by
    // "Taller", then "TECNICOS" below it.
    const QString database = support::normalizeFolder(configuredFolder()) + dbName.trimmed();
    const QString technicians = support::normalizeFolder(database) + QStringLiteral("TECNICOS");
    result.sRutaImagenes = technicians;

    // configuredFolder has already run by here, so a blank images setting gets its default written
    // even when the absolute folder overrides it.
    const QString absolute = app::Cfg(kRutaAbsoluta).trimmed();
    if (!absolute.isEmpty()) {
        result.sRutaImagenes = absolute;
        return result;
    }
    // The database folder comes before its "TECNICOS" child; the loop stops at the first failure,
    // and sRutaImagenes keeps the relative path even then.
    for (const QString &folder : {database, technicians}) {
        if (!ensureFolder(base + folder)) {
            result.failedFolder = base + folder;
            break;
        }
    }
    return result;
}

QString photoFolderOf(const QString &dbName) {
    const QString absolute = app::Cfg(kRutaAbsoluta).trimmed();
    if (!absolute.isEmpty())
        return absolute;
    QString configured = app::Cfg(kRutaImagenes).trimmed();
    // The same default as configuredFolder, but only used here, never written.
    if (configured.isEmpty())
        configured = kRutaImagenesPorOmision;
    return support::normalizeFolder(support::normalizeFolder(configured) + dbName.trimmed()) +
           QStringLiteral("TECNICOS");
}

QString photoFolderFailureMessage(const QString &folder) {
    return QStringLiteral("No se pudo crear la carpeta de fotografías %1: las fotos no se podrán guardar.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace vta::technicians
