/*
 * Holds an INI file as its lines, each kept as its raw bytes plus a decoded text. toBytes can then
 * write back byte for byte every line that setValue did not rewrite, along with the byte-order
 * mark, the line-ending style and the final newline read by fromBytes. Lookups re-parse the lines
 * on each call with parseLine, comparing names through sameName. canStore tells beforehand whether
 * setValue would write a line that reads back as the same entry.
 */
#include "platform/support/IniDocument.h"

#include "platform/support/TextFunctions.h"

#include <QStringDecoder>

namespace vta::support {

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

enum class LineKind { Blank, Comment, Section, Entry, Malformed };

struct ParsedLine {
    LineKind kind = LineKind::Malformed;
    QString name; // the section or the key
    QString value;
};

// "[a]b" is read as section "a", with the text after "]" ignored. For "k=a=b", the value is "a=b",
// since only the first "=" splits the line.
ParsedLine parseLine(const QString &text) {
    const QString line = text.trimmed();
    if (line.isEmpty())
        return {LineKind::Blank, {}, {}};
    if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
        return {LineKind::Comment, {}, {}};
    if (line.startsWith(QLatin1Char('['))) {
        const qsizetype close = line.indexOf(QLatin1Char(']'));
        if (close < 0)
            return {LineKind::Malformed, {}, {}};
        return {LineKind::Section, line.mid(1, close - 1).trimmed(), {}};
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // A line starting with "=" has no key and is malformed, as is a line with no "=".
    if (equals <= 0)
        return {LineKind::Malformed, {}, {}};
    const QString key = line.left(equals).trimmed();
    if (key.isEmpty())
        return {LineKind::Malformed, {}, {}};
    return {LineKind::Entry, key, line.mid(equals + 1).trimmed()};
}

QString decodeLine(const QByteArray &raw) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(raw);
    // A file written by a Windows tool may be in a single-byte code page; Latin-1 reads
    // its names well enough to match them, and the raw bytes are written back untouched.
    return utf8.hasError() ? QString::fromLatin1(raw) : text;
}

bool hasLineBreak(const QString &text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

IniDocument IniDocument::fromBytes(const QByteArray &bytes) {
    IniDocument document;
    QByteArray content = bytes;
    if (content.startsWith(kByteOrderMark)) {
        document.m_byteOrderMark = true;
        content.remove(0, kByteOrderMark.size());
    }
    if (content.isEmpty())
        return document;

    const qsizetype firstBreak = content.indexOf('\n');
    // The ending style is taken from the first line only: a file whose first line ends in "\r\n"
    // is written back entirely with "\r\n".
    document.m_crlf = firstBreak > 0 && content.at(firstBreak - 1) == '\r';
    document.m_finalNewline = content.endsWith('\n');

    // "a\nb\n" splits into "a", "b" and "", and the last empty piece is dropped here.
    QList<QByteArray> rawLines = content.split('\n');
    if (document.m_finalNewline)
        rawLines.removeLast(); // the empty piece after the final line ending
    for (QByteArray &raw : rawLines) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        // The "\r" is chopped from each line on its own, so mixed endings are read correctly but
        // written back in one style.
        document.m_lines.append({raw, decodeLine(raw)});
    }
    return document;
}

QByteArray IniDocument::toBytes() const {
    const QByteArray lineEnding = m_crlf ? "\r\n" : "\n";
    QByteArray bytes = m_byteOrderMark ? kByteOrderMark : QByteArray();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        bytes += m_lines.at(i).raw;
        // A line ending goes between lines, and after the last one only if the file had one. An
        // empty document with a byte-order mark writes just those three bytes.
        if (i + 1 < m_lines.size() || m_finalNewline)
            bytes += lineEnding;
    }
    return bytes;
}

qsizetype IniDocument::findEntry(const QString &section, const QString &key) const {
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ParsedLine line = parseLine(m_lines.at(i).text);
        if (line.kind == LineKind::Section)
            inSection = sameName(line.name, section);
        else if (inSection && line.kind == LineKind::Entry && sameName(line.name, key))
            return i;
    }
    return -1;
}

// Where a new key of the section goes: after its last entry (comments and blank lines that
// follow usually belong to the next section), -1 when the document has no such section.
qsizetype IniDocument::sectionEnd(const QString &section) const {
    qsizetype end = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ParsedLine line = parseLine(m_lines.at(i).text);
        if (line.kind == LineKind::Section) {
            if (end >= 0)
                return end; // only the first section of that name grows
            inSection = sameName(line.name, section);
            if (inSection)
                end = i + 1;
        } else if (inSection && line.kind == LineKind::Entry) {
            end = i + 1;
        }
    }
    return end;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const {
    const qsizetype index = findEntry(section.trimmed(), key.trimmed());
    if (index < 0)
        return std::nullopt;
    return parseLine(m_lines.at(index).text).value;
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value) {
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    const QString trimmedValue = value.trimmed();

    // Rewritten and new lines are stored as UTF-8, whatever encoding the rest of the file uses.
    const auto makeLine = [](const QString &text) { return Line{text.toUtf8(), text}; };

    const qsizetype existing = findEntry(sectionName, keyName);
    if (existing >= 0) {
        // Keep the key as the file spells it; only the value changes.
        const QString spelledKey = parseLine(m_lines.at(existing).text).name;
        m_lines[existing] = makeLine(spelledKey + QLatin1Char('=') + trimmedValue);
        return;
    }
    const Line entry = makeLine(keyName + QLatin1Char('=') + trimmedValue);
    const qsizetype end = sectionEnd(sectionName);
    if (end >= 0) {
        m_lines.insert(end, entry);
        return;
    }
    // A blank line separates the new section from the previous content, unless the file already
    // ends in one.
    if (!m_lines.isEmpty() && parseLine(m_lines.last().text).kind != LineKind::Blank)
        m_lines.append(makeLine(QString()));
    m_lines.append(makeLine(QLatin1Char('[') + sectionName + QLatin1Char(']')));
    m_lines.append(entry);
    // The appended lines are then always followed by a line ending on writing.
    m_finalNewline = true;
}

bool IniDocument::canStore(const QString &section, const QString &key, const QString &value) {
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (sectionName.isEmpty() || keyName.isEmpty())
        return false;
    if (hasLineBreak(sectionName) || hasLineBreak(keyName) || hasLineBreak(value.trimmed()))
        return false;
    if (sectionName.contains(QLatin1Char(']')) || keyName.contains(QLatin1Char('=')))
        return false;
    // This rejects keys that setValue could write but parseLine would misread. For example, "#k="
    // reads back as a comment and "[k=" as a section or a malformed line. The value needs no "="
    // check, because everything after the first "=" is the value.
    return parseLine(keyName + QLatin1Char('=')).kind == LineKind::Entry;
}

} // namespace vta::support
