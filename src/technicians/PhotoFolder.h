#pragma once

#include <QString>

namespace vta::technicians {

// The technicians' photo folder as the window sets it up at load.
struct PhotoFolder {
    // `sRutaImagenes`: the configured folder + database name + "TECNICOS", relative to the
    // application folder, or the absolute folder of "RUTA_RUTAABSOLUTAIMAGENES" as written.
    QString sRutaImagenes;
    // The folder that could not be created, empty when all went well. The window opens
    // anyway; the operator is told.
    QString failedFolder;
};

// Reads "RutaImagenes" (writing the default "Imagenes\ImagenesWeb\" when it is blank) and
// creates the database's photo folder and its "TECNICOS" folder under `applicationFolder`,
// parents included. With "RUTA_RUTAABSOLUTAIMAGENES" set that folder is used as it is and
// nothing is created: the relative folders would never be used.
PhotoFolder preparePhotoFolder(const QString &applicationFolder, const QString &dbName);

// The same folder for a program that only reads the photos: the settings are read, nothing
// is written or created.
QString photoFolderOf(const QString &dbName);

// What the status bar says when the folder could not be created.
QString photoFolderFailureMessage(const QString &folder);

} // namespace vta::technicians
