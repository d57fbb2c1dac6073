#include "technicians/ImageSearch.h"

#include <QUrl>

namespace vta::technicians {

QString imageSearchAddress(const QString &name) {
    const QString query = name.trimmed();
    if (query.isEmpty())
        return {};
    // Blanks are left alone by the encoding and turned into "+" afterwards; a "+" typed in
    // the name was encoded already, so it cannot be mistaken for a blank.
    QByteArray encoded = QUrl::toPercentEncoding(query, " ");
    encoded.replace(' ', '+');
    return QStringLiteral("https://www.google.com/search?q=") + QString::fromLatin1(encoded) +
           QStringLiteral("&source=lnms&tbm=isch&sa=X&ved=0ahUKEwiV0sLq8ZvRAhXGRiYKHQ0vBMIQ_AUICCgB"
                          "&biw=1364&bih=652");
}

} // namespace vta::technicians
