#pragma once

#include <QString>

namespace vta::technicians {

// Draws the demo company's technician photos into `photoFolder` (the resolved photo
// folder): a full-size BMP with its BMP thumbnail for technicians 1, 2 and 4, and only a
// JPEG thumbnail for technician 3. Pictures drawn here, nothing taken from elsewhere.
// False, with the reason in `why`, when a file cannot be written.
bool writeDemoPhotos(const QString &photoFolder, QString *why = nullptr);

} // namespace vta::technicians
