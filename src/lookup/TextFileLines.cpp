/*
 * Decodes a chooser's text file to lines, first as UTF-8 and then as the Windows code page, and
 * strips the line endings.
 */
#include "lookup/TextFileLines.h"

#include "lookup/Windows1252.h"

#include <QStringDecoder>

namespace vta::lookup {

QStringList textFileLines(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // A single invalid byte anywhere makes the whole text decode with the code page instead.
    if (utf8.hasError())
        text = fromWindows1252(bytes);
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\r\nb\n" splits into "a\r", "b" and "", the empty last part is dropped, and the loop below
    // removes the "\r".
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

} // namespace vta::lookup
