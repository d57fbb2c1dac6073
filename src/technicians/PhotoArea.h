#pragma once

#include "platform/core/Variant.h"
#include "technicians/PhotoFiles.h"

#include <QFrame>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace vta::ui {
class FileDialog;
}

namespace vta::technicians {

class ImageControl;
class PictureBox;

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
    ~PhotoArea() override;

    // The window's photo folder as configured (`sRutaImagenes`, before it is resolved).
    void setPhotoFolder(const QString &folder);
    // The photo folder made absolute, ending in "/" (empty while none is set).
    QString resolvedPhotoFolder() const;

    // `imglogo` and `PicLogo` emptied (the window's reset to code entry); the photo counts
    // as unchanged again.
    void clearPhoto();
    // Only the scaled copy emptied (the reset of the detail controls).
    void clearScaled();

    // The photo search of a loaded record: thumbnails by code, then the record's
    // `Fotografia` column; sets the `RutaImagen` field through the hooks, and empties it
    // when no photo is found, so that no path of the technician shown before stays.
    void showRecordPhoto(const QString &code, const Variant &fotografia);

    // Shows the file in `imglogo` and, scaled, in `PicLogo`.
    void AsignarFoto(const QString &ruta);

    // Whether a picture is shown (the save writes it back).
    bool hasPicture() const;
    // Whether the operator chose, pasted or removed a photo since the record was shown or
    // the area emptied: an unchanged photo is stored as the record held it.
    bool changedByOperator() const { return m_changedByOperator; }
    // The picture as loaded. A picture larger than kLargestHeldPicture is held reduced
    // (pictureIsReduced()): writing it back over its own file would shrink that file, so
    // the file already holds it better. A photo that decodes smaller for less (a JPEG) is
    // decoded whole only here, when first asked: the box shows it decoded at its own size.
    QImage picture() const;
    bool pictureIsReduced() const { return m_reduced; }
    // The file the picture was read from; empty when none is shown.
    QString pictureSource() const { return m_source; }

    static constexpr int kLargestHeldPicture = 4096; // pixels on either side

    // The button handlers, also reachable from the keyboard through the buttons.
    void CmdBuscar_Click();
    void cmdPegar_Click();
    void cmdQuitar_Click();
    void CmdGoogle_Click();
    void CmdAbrir_Click();

signals:
    // The operator chose, pasted or removed a photo.
    void photoChanged();

private:
    // What the area shows, kept while a chosen file is tried so a refused one changes nothing.
    struct Shown {
        std::optional<PhotoFile> file;
        QImage picture;
        bool reduced = false;
        QString source;
    };
    Shown shown() const;
    void restore(const Shown &before);
    // AsignarFoto's work: false when the file was refused (the operator was told).
    bool showFile(const QString &ruta);
    void markChanged();
    void showPicture(const QImage &picture, bool reduced, const QString &source);
    void showPhotoFile(const PhotoFile &file, const QString &source);
    QString pastedFileName() const;

    Hooks m_hooks;
    QString m_folder;
    std::optional<PhotoFile> m_file; // the photo shown, until picture() decodes it whole
    bool m_reduced = false;
    QString m_source;
    bool m_changedByOperator = false;
    PictureBox *m_picLogo = nullptr;
    ImageControl *m_imgLogo = nullptr;
    std::unique_ptr<ui::FileDialog> m_fileDialog; // created on first use, kept
};

} // namespace vta::technicians
