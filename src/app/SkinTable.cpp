/*
 * Turns a skin number into a style sheet the window can apply. skinNumberFromIni reads the number
 * from the workstation user's INI section for the session's database, skinEntry maps it to a file
 * or folder, skinStyleSheetPath joins that with the application folder, and readSkinStyleSheet
 * loads the text. The text is returned only after checks on size, UTF-8 decoding and brace shape.
 * Each step is a free function with no shared state, so callers chain them in that order.
 */
#include "app/SkinTable.h"

#include "data/DB_Dll.h"
#include "platform/support/IniFile.h"
#include "platform/support/SystemInfo.h"
#include "platform/support/ValueConversions.h"

#include <QFile>
#include <QStringDecoder>

namespace vta::app {

namespace {

// A style sheet too large to be one of ours is not read whole into memory.
constexpr qint64 kLargestStyleSheet = 1024 * 1024;

// Braces must pair up outside comments and quoted strings, and at least one rule must be
// there; Qt itself drops a sheet it cannot parse without telling the program.
bool isShapedLikeStyleSheet(const QString &text) {
    // Nesting level of braces; it must be back at 0 at the end and may never go below 0.
    int depth = 0;
    bool anyRule = false;
    // Null while outside a string; otherwise the quote character that opened the string, so only
    // the same character closes it.
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A NUL character marks binary content rather than style sheet text.
        if (c == QChar(0))
            return false;
        if (!quote.isNull()) {
            // Inside a string a backslash skips the next character, so an escaped quote does not
            // end the string.
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            // A comment that is never closed rejects the whole sheet.
            if (end < 0)
                return false;
            i = end + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('{')) {
            ++depth;
            anyRule = true;
        } else if (c == QLatin1Char('}') && --depth < 0) {
            return false;
        }
    }
    // A string still open at the end also rejects, as does text with no "{" at all.
    return depth == 0 && quote.isNull() && anyRule;
}

} // namespace

SkinEntry skinEntry(int skin) {
    switch (skin) {
    case 1:
        return {QStringLiteral("Styles/Vista.cjstyles"), {}};
    case 2:
        return {QStringLiteral("Styles/WinXP.Luna.cjstyles"), {}};
    case 3:
        return {QStringLiteral("Styles/WinXP.Royale.cjstyles"), {}};
    case 4:
        return {QStringLiteral("Styles/iTunes"), QStringLiteral("Normalitunes.ini")};
    default:
        return {QStringLiteral("Styles/Office2007.cjstyles"), {}};
    }
}

QString skinIniSection(const QString &workstationUser, const QString &database) {
    return workstationUser.toUpper() + QLatin1Char('_') + database.toUpper() + QStringLiteral("Styles");
}

int skinNumberFromIni() {
    const QString section = skinIniSection(support::workstationUserName(), data::mainDb().gDBName);
    const QString value = support::readIni(QLatin1String(support::kIniFileName), section,
                                           QStringLiteral("Styles"), QString::number(kDefaultSkin));
    // The ten-thousandths are brought back to whole units by integer division, which drops any
    // fraction: "3" gives 30000, then 3.
    return int(support::textToTenThousandths(value) / 10000);
}

QString skinStyleSheetPath(const SkinEntry &entry, const QString &applicationFolder) {
    const QString file = applicationFolder + entry.file;
    // With applicationFolder "/app/", Vista gives "/app/Styles/Vista.cjstyles" and iTunes gives
    // "/app/Styles/iTunes/Normalitunes.ini".
    return entry.settingsFile.isEmpty() ? file : file + QLatin1Char('/') + entry.settingsFile;
}

std::optional<QString> readSkinStyleSheet(const QString &path) {
    QFile file(path);
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestStyleSheet)
        return std::nullopt;
    // One byte past the limit is read so that a file that grew after the size check is still
    // caught.
    const QByteArray bytes = file.read(kLargestStyleSheet + 1);
    if (bytes.size() > kLargestStyleSheet)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    // hasError catches bytes that are not valid UTF-8; a blank sheet is rejected before the shape
    // check.
    if (decoder.hasError() || text.trimmed().isEmpty() || !isShapedLikeStyleSheet(text))
        return std::nullopt;
    return text;
}

} // namespace vta::app
