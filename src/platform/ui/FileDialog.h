#pragma once

#include "platform/ui/UiServices.h"

#include <QString>

namespace vta::ui {

// The support library's file dialog object: a window keeps one, sets it up once and shows
// it for opening as often as needed. The two further settings the suite's callers pass
// (1 and True) are the selected filter pair (1-based) and whether only an existing file
// may be chosen.
class FileDialog {
public:
    void setup(const QString &title, const QString &filter, int filterIndex = 1, bool mustExist = true);

    void setTitle(const QString &title) { m_request.title = title; }
    void setFilter(const QString &filter) { m_request.filter = filter; }
    void setFilterIndex(int index) { m_request.filterIndex = index; }
    void setMustExist(bool mustExist) { m_request.mustExist = mustExist; }

    // Shows the dialog: the chosen file's path, empty when cancelled. The next show
    // starts in the folder of the last file chosen.
    QString show();

    QString fileName() const { return m_fileName; }
    const OpenFileRequest &request() const { return m_request; }

private:
    OpenFileRequest m_request;
    QString m_fileName;
};

} // namespace vta::ui
