#include "technicians/PhotoArea.h"

namespace vta::technicians {

// Placeholder until the photo area lands: the frame with its name and nothing else.
PhotoArea::PhotoArea(Hooks hooks, QWidget *parent)
    : QFrame(parent)
    , m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("FrmFoto"));
}

void PhotoArea::setPhotoFolder(const QString &folder) {
    m_folder = folder;
}

void PhotoArea::clearPhoto() {}

void PhotoArea::clearScaled() {}

void PhotoArea::showRecordPhoto(const QString &, const Variant &) {}

void PhotoArea::AsignarFoto(const QString &) {}

bool PhotoArea::hasPicture() const {
    return false;
}

} // namespace vta::technicians
