#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vta::lookup {

// The single-byte code page the suite's Windows programs write their record files in.
// Bytes 0x80-0x9F carry the typographic characters (euro, quotes, dashes ...); the five
// bytes that code page leaves unassigned read back as the control character of the same
// number, so every byte decodes to something and decoding never fails.
QString fromWindows1252(QByteArrayView bytes);

// Characters the code page cannot hold are written as "?".
QByteArray toWindows1252(QStringView text);

} // namespace vta::lookup
