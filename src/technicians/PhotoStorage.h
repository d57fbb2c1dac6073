#pragma once

#include <QString>

namespace vta::technicians {

// The text the save stores in `Fotografia` for a photo the operator chose or pasted. The
// database is shared by every workstation, so it never holds a path only this one can
// reach: a photo under the photo folder is stored relative to the program folder, as
// every workstation resolves it (the configured folder as it is written, then the file),
// or under the configured absolute folder when the photo folder is one. A photo from
// elsewhere is first copied into the photo folder, under the code and a digest of its
// content, so that it overwrites no other photo. `photoFolder` is the folder as configured
// (`sRutaImagenes`), `resolvedFolder` the same made absolute, ending in "/". An empty path
// stores nothing; a path this system cannot read (another workstation's drive) is kept as
// it is. Raises vta::RuntimeError PathAccess when the copy cannot be written.
QString storedPhotoPath(const QString &path, const QString &photoFolder, const QString &resolvedFolder,
                        const QString &code);

} // namespace vta::technicians
