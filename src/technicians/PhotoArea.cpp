#include "technicians/PhotoArea.h"

#include "platform/core/RuntimeError.h"
#include "platform/core/StepRunner.h"
#include "platform/support/AppFolder.h"
#include "platform/ui/ErrorDialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ShellOpen.h"
#include "platform/ui/UiServices.h"
#include "technicians/FrmImgNew.h"
#include "technicians/ImageControl.h"
#include "technicians/ImageSearch.h"
#include "technicians/PhotoFiles.h"
#include "technicians/PhotoPaths.h"
#include "technicians/PictureBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vta::technicians {

namespace {

const QString kOperatorTitle = QStringLiteral("Aviso al operador!!!");
const QString kMissingFile = QStringLiteral("No existe el archivo...");
const QString kImageFilter = QStringLiteral("Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico");

QPushButton *button(const QString &objectName, const QString &caption, QWidget *parent) {
    auto *result = new QPushButton(caption, parent);
    result->setObjectName(objectName);
    return result;
}

QSize largestHeld() {
    return QSize(PhotoArea::kLargestHeldPicture, PhotoArea::kLargestHeldPicture);
}

bool exceeds(const QSize &size, const QSize &largest) {
    return size.width() > largest.width() || size.height() > largest.height();
}

} // namespace

PhotoArea::PhotoArea(Hooks hooks, QWidget *parent)
    : QFrame(parent)
    , m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("FrmFoto"));
    setFrameShape(QFrame::StyledPanel);

    auto *caption = new QLabel(QStringLiteral("Imagen"), this);
    caption->setObjectName(QStringLiteral("LblMensaje"));

    m_picLogo = new PictureBox(this);
    m_picLogo->setObjectName(QStringLiteral("PicLogo"));
    m_picLogo->setMinimumSize(160, 200);
    m_picLogo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The image control lies over the picture box: it takes the double click and shows the
    // photo's path as its tooltip, while the box shows the fitted copy.
    m_imgLogo = new ImageControl(this);
    m_imgLogo->setObjectName(QStringLiteral("imglogo"));

    auto *buscar = button(QStringLiteral("CmdBuscar"), QStringLiteral("Buscar"), this);
    auto *quitar = button(QStringLiteral("cmdQuitar"), QStringLiteral("Borrar"), this);
    auto *pegar = button(QStringLiteral("cmdPegar"), QStringLiteral("PEGAR"), this);
    auto *google = button(QStringLiteral("CmdGoogle"), QStringLiteral("Buscar en Google"), this);
    auto *abrir = button(QStringLiteral("CmdAbrir"), QStringLiteral("Abrir"), this);
    abrir->setToolTip(QStringLiteral("Abrir URL"));

    auto *photo = new QGridLayout;
    photo->addWidget(m_picLogo, 0, 0);
    photo->addWidget(m_imgLogo, 0, 0);
    auto *fileButtons = new QHBoxLayout;
    fileButtons->addWidget(buscar);
    fileButtons->addWidget(quitar);
    fileButtons->addWidget(pegar);
    auto *otherButtons = new QHBoxLayout;
    otherButtons->addWidget(google);
    otherButtons->addWidget(abrir);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addLayout(photo, 1);
    layout->addLayout(fileButtons);
    layout->addLayout(otherButtons);

    connect(buscar, &QPushButton::clicked, this, &PhotoArea::CmdBuscar_Click);
    connect(quitar, &QPushButton::clicked, this, &PhotoArea::cmdQuitar_Click);
    connect(pegar, &QPushButton::clicked, this, &PhotoArea::cmdPegar_Click);
    connect(google, &QPushButton::clicked, this, &PhotoArea::CmdGoogle_Click);
    connect(abrir, &QPushButton::clicked, this, &PhotoArea::CmdAbrir_Click);
    connect(m_imgLogo, &ImageControl::doubleClicked, this, &PhotoArea::CmdAbrir_Click);
}

PhotoArea::~PhotoArea() = default;

void PhotoArea::setPhotoFolder(const QString &folder) {
    m_folder = folder;
}

QString PhotoArea::resolvedPhotoFolder() const {
    // ResolverRuta takes a folder whose name has a "." for a file; the photo folder is a
    // folder whatever its name.
    return support::normalizeFolder(ResolverRuta(m_folder));
}

void PhotoArea::clearPhoto() {
    m_imgLogo->clear();
    m_file.reset();
    m_reduced = false;
    m_source.clear();
    m_picLogo->clear();
    m_changedByOperator = false;
}

PhotoArea::Shown PhotoArea::shown() const {
    return Shown{m_file, m_imgLogo->picture(), m_reduced, m_source};
}

void PhotoArea::restore(const Shown &before) {
    if (before.file)
        showPhotoFile(*before.file, before.source);
    else if (!before.picture.isNull())
        showPicture(before.picture, before.reduced, before.source);
    m_imgLogo->setToolTip(before.source);
}

void PhotoArea::markChanged() {
    m_changedByOperator = true;
    emit photoChanged();
}

void PhotoArea::clearScaled() {
    m_picLogo->clear();
}

bool PhotoArea::hasPicture() const {
    return m_file || !m_imgLogo->picture().isNull();
}

QImage PhotoArea::picture() const {
    if (m_file && m_imgLogo->picture().isNull())
        m_imgLogo->setPicture(m_file->whole(largestHeld()).picture);
    return m_imgLogo->picture();
}

void PhotoArea::showPicture(const QImage &picture, bool reduced, const QString &source) {
    m_file.reset();
    m_imgLogo->setPicture(picture);
    m_reduced = reduced;
    m_source = source;
    m_imgLogo->setToolTip(source);
    Escalar_Imagen(picture, m_picLogo);
}

void PhotoArea::showPhotoFile(const PhotoFile &file, const QString &source) {
    m_imgLogo->clear();
    m_file = file;
    m_reduced = exceeds(file.size(), largestHeld());
    m_source = source;
    m_imgLogo->setToolTip(source);
    m_picLogo->clear();
    m_picLogo->showFitted(QSizeF(file.size()), [file](const QSize &pixels) { return file.decode(pixels); });
    // A box with no room yet decoded nothing: a damaged file is still told at once.
    if (m_picLogo->pictureRect().isEmpty())
        file.decode(QSize(1, 1));
}

void PhotoArea::AsignarFoto(const QString &ruta) {
    showFile(ruta);
}

bool PhotoArea::showFile(const QString &ruta) {
    bool shownNow = false;
    if (ExisteArchivo(ruta)) {
        try {
            const PhotoFile file = PhotoFile::read(localFilePath(ruta));
            if (file.decodesSmaller()) {
                showPhotoFile(file, ruta);
            } else {
                const ReadPhoto read = file.whole(largestHeld());
                showPicture(read.picture, read.reduced, ruta);
            }
            shownNow = true;
        } catch (const RuntimeError &error) {
            ui::services().messageBox(error.description(), ui::mb::OkOnly | ui::mb::Critical, kOperatorTitle);
            // Neither control keeps a picture the operator was just told could not be shown.
            const bool changed = m_changedByOperator;
            clearPhoto();
            m_changedByOperator = changed;
        }
    } else {
        m_imgLogo->setToolTip(kMissingFile);
    }
    m_imgLogo->update();
    return shownNow;
}

void PhotoArea::showRecordPhoto(const QString &code, const Variant &fotografia) {
    // The technician loaded before may have had a photo: neither it nor its path stays
    // beside this one.
    clearPhoto();
    m_hooks.setImagePath(QString());
    const QString stem = photoFileStem(code);
    const QString folder = resolvedPhotoFolder();
    if (!stem.isEmpty() && !folder.isEmpty()) {
        const QString thumbs = folder + QStringLiteral("thumbs4/");
        if (ExisteRuta(thumbs + stem + QStringLiteral(".bmp"))) {
            const QString fullSize = folder + stem + QStringLiteral(".bmp");
            m_hooks.setImagePath(fullSize);
            AsignarFoto(fullSize);
            return;
        }
        if (ExisteRuta(thumbs + stem + QStringLiteral(".jpg"))) {
            AsignarFoto(thumbs + stem + QStringLiteral(".jpg"));
            m_hooks.setImagePath(folder + stem + QStringLiteral(".jpg"));
        }
    }
    if (hasPicture())
        return;
    // A fixed-width column pads the path with blanks; the file is the one without them. A
    // relative path is under the program folder, as every workstation resolves it.
    const QString column = fotografia.toString().trimmed();
    const QString resolved = ResolverRuta(QString(column).remove(QLatin1Char('"')));
    if (!column.isEmpty() && ExisteRuta(resolved)) {
        AsignarFoto(resolved);
        m_hooks.setImagePath(column);
    }
}

void PhotoArea::CmdBuscar_Click() {
    if (!m_fileDialog) {
        m_fileDialog = std::make_unique<ui::FileDialog>();
        m_fileDialog->setup(QStringLiteral("Buscar Archivos"), kImageFilter, 1, true);
    }
    const QString chosen = m_fileDialog->show().trimmed();
    if (chosen.isEmpty())
        return;
    // A file the program cannot show is refused whole: the photo and the path shown before
    // stay, so that a save can never store a path to a picture the operator was told was
    // unreadable.
    const Shown before = shown();
    if (!showFile(chosen)) {
        restore(before);
        return;
    }
    m_hooks.setImagePath(chosen);
    markChanged();
}

QString PhotoArea::pastedFileName() const {
    const QString stem = photoFileStem(m_hooks.code());
    const QString folder = localFilePath(resolvedPhotoFolder());
    if (folder.isEmpty())
        throw RuntimeError(errnum::PathAccess,
                           QStringLiteral("La carpeta de fotos %1 no está disponible en este equipo.")
                               .arg(resolvedPhotoFolder()));
    if (stem.isEmpty() && !m_hooks.code().trimmed().isEmpty())
        throw RuntimeError(
            errnum::PathAccess,
            QStringLiteral("El código «%1» no sirve como nombre de archivo.").arg(m_hooks.code().trimmed()));
    return folder + QStringLiteral("TMP_") + stem + QStringLiteral(".bmp");
}

void PhotoArea::cmdPegar_Click() {
    const QImage pasted = ui::services().clipboardImage();
    if (pasted.isNull()) {
        ui::services().messageBox(QStringLiteral("No hay ninguna imagen en el portapapeles para pegar."),
                                  ui::mb::OkOnly | ui::mb::Exclamation, kOperatorTitle);
        return;
    }
    // The picture goes into the area together with its file: a paste that could not be
    // written leaves the photo and its path as they were, so a later save cannot write the
    // pasted picture over the file of the photo shown before.
    QString fileName;
    ReadPhoto written;
    runSteps({[&] { fileName = pastedFileName(); }, [&] { writeBitmapSafely(pasted, fileName); },
              [&] { m_hooks.setImagePath(fileName); }, [&] { written = readPhoto(fileName, largestHeld()); },
              [&] {
                  showPicture(written.picture, written.reduced, fileName);
                  markChanged();
              }},
             ui::errorDialogHandler(QStringLiteral("cmdPegar_Click")));
}

void PhotoArea::cmdQuitar_Click() {
    clearPhoto();
    m_hooks.setImagePath(QString());
    markChanged();
}

void PhotoArea::CmdGoogle_Click() {
    const QString name = m_hooks.name().trimmed();
    const QString address = imageSearchAddress(name);
    if (address.isEmpty())
        return;
    if (!ui::shellOpen(window(), QStringLiteral("open"), address, QString(), QString(), 0))
        ui::services().messageBox(
            QStringLiteral("No se pudo abrir el navegador para buscar imágenes de «%1».").arg(name),
            ui::mb::OkOnly | ui::mb::Exclamation, kOperatorTitle);
}

void PhotoArea::CmdAbrir_Click() {
    const QString path = m_hooks.imagePath().trimmed();
    if (path.isEmpty())
        return;
    FrmImgNew viewer(window());
    viewer.setPImagen(path);
    viewer.Form_Load();
    ui::services().showModal(&viewer);
}

} // namespace vta::technicians
