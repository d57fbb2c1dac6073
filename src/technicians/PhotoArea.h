#pragma once

#include "platform/core/Variant.h"

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;

namespace vta::technicians {

// The photo area of the technicians window (`FrmFoto`): the picture as loaded
// (`imglogo`), its copy scaled to fit (`PicLogo`), the caption `LblMensaje` and the
// buttons "Abrir", "Buscar", "Borrar", "PEGAR" and "Buscar en Google". The window owns the
// fields; the area reads and writes them through the hooks, so it knows no other control.
class PhotoArea : public QFrame {
    Q_OBJECT

public:
    struct Hooks {
        std::function<QString()> code;                     // the code field's text
        std::function<QString()> name;                     // the name field's text
        std::function<QString()> imagePath;                // the `RutaImagen` field's text
        std::function<void(const QString &)> setImagePath; // writes the `RutaImagen` field
    };

    explicit PhotoArea(Hooks hooks, QWidget *parent = nullptr);

    // The window's photo folder as configured (`sRutaImagenes`, before it is resolved).
    void setPhotoFolder(const QString &folder);

    // `imglogo` and `PicLogo` emptied (the window's reset to code entry).
    void clearPhoto();
    // Only the scaled copy emptied (the reset of the detail controls).
    void clearScaled();

    // The photo search of a loaded record: thumbnails by code, then the record's
    // `Fotografia` column; sets the `RutaImagen` field through the hooks.
    void showRecordPhoto(const QString &code, const Variant &fotografia);

    // Shows the file in `imglogo` and, scaled, in `PicLogo`.
    void AsignarFoto(const QString &ruta);

    // Whether a picture is shown (the save writes it back).
    bool hasPicture() const;

private:
    Hooks m_hooks;
    QString m_folder;
};

} // namespace vta::technicians
