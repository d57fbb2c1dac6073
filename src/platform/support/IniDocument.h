#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace vta::support {

// The text of an INI file, kept line by line as it was read so that a write changes one
// line and leaves comments, unknown and malformed lines, line endings and bytes in other
// encodings exactly as they were.
//
// Reading follows the Windows habits: section and key names are matched without regard to
// case; a line whose first non-blank character is ";" or "#" is a comment; a key line is
// everything before its first "=", the value everything after it (so values may hold "="
// and ";"), both trimmed; lines that are none of these are skipped.
class IniDocument {
public:
    static IniDocument fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;

    // The value of the first line of `key` in a section named `section`, if any.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Rewrites the line `value` reads, or adds one at the end of the section, or adds the
    // section at the end of the document. Names and value must pass canStore.
    void setValue(const QString &section, const QString &key, const QString &value);

    // Whether the entry can be written so that it reads back the same, without adding
    // lines, sections or keys of its own: no line breaks anywhere, no "]" in the section,
    // no "=" in the key, and a key that does not read as a comment or a section.
    static bool canStore(const QString &section, const QString &key, const QString &value);

private:
    struct Line {
        QByteArray raw; // as read, without the line ending
        QString text;   // decoded: UTF-8, or Latin-1 for bytes that are not UTF-8
    };

    qsizetype findEntry(const QString &section, const QString &key) const;
    qsizetype sectionEnd(const QString &section) const;

    QList<Line> m_lines;
    bool m_byteOrderMark = false;
    bool m_crlf = false;
    bool m_finalNewline = true;
};

} // namespace vta::support
