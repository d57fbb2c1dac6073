#pragma once

#include <QByteArray>
#include <QStringList>

namespace vta::lookup {

// The lines of a text file as a chooser shows them: UTF-8 when the bytes are valid UTF-8,
// otherwise the Windows code page the suite's other tools write; CR LF or LF ends a line,
// and a final line break adds no empty line.
QStringList textFileLines(const QByteArray &bytes);

} // namespace vta::lookup
