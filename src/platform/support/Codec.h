#pragma once

#include <QString>

namespace vta::support {

// Reversible scrambling of the user names and passwords kept in the INI file, in BASES.TXT
// and in the users table, so that they are not readable at a glance. It is not
// encryption: anyone with this source can reverse it.
//
// Each byte of the UTF-8 text is XORed with the key "KD000PR-tecnicos" (cycling) and with
// (i*31 + 7) & 0xFF for its position i; the result is written as uppercase hexadecimal.
// Stored values depend on this exact scheme: changing it makes existing passwords unreadable.
QString encode(const QString &text);

// Reverses encode. Text that cannot be an encoded value (empty, odd length, anything but
// 0-9 and A-F, or not decoding to valid UTF-8) is returned unchanged, so a password that
// was stored plain keeps working.
QString decode(const QString &text);

} // namespace vta::support
