/*
 * Holds one open-file request, which setup fills and show passes to the UI services, and remembers
 * the last file chosen.
 */
#include "platform/ui/FileDialog.h"

#include <QFileInfo>

namespace vta::ui {

void FileDialog::setup(const QString &title, const QString &filter, int filterIndex, bool mustExist) {
    m_request.title = title;
    m_request.filter = filter;
    m_request.filterIndex = filterIndex;
    m_request.mustExist = mustExist;
}

QString FileDialog::show() {
    m_fileName = services().openFileName(m_request);
    // A cancelled dialog returns empty and leaves the earlier folder in place.
    if (!m_fileName.isEmpty())
        m_request.folder = QFileInfo(m_fileName).absolutePath();
    return m_fileName;
}

} // namespace vta::ui
