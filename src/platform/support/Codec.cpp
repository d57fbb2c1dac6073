/*
 * Reversibly scrambles text. encode takes UTF-8 bytes, XORs them with a mask, and writes them as
 * uppercase hex; decode checks the shape, un-hexes, unmasks, and validates UTF-8, returning its
 * input unchanged on any mismatch.
 */
#include "platform/support/Codec.h"

#include <QByteArray>
#include <QStringDecoder>

namespace vta::support {

namespace {

constexpr char kKey[] = "KD000PR-tecnicos";
constexpr int kKeyLength = sizeof(kKey) - 1;
static_assert(kKeyLength == 16);

// The same mask encodes and decodes: XOR is its own inverse.
QByteArray scramble(QByteArray bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The position term cycles every 256 bytes and the key every 16. For example, i = 1 gives
        // 38 and i = 9 gives 286 & 0xFF = 30.
        const auto mask = static_cast<unsigned char>(kKey[i % kKeyLength]) ^ ((i * 31 + 7) & 0xFF);
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ mask);
    }
    return bytes;
}

bool isUppercaseHex(const QString &text) {
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('F');
        if (!digit && !letter)
            return false;
    }
    return true;
}

} // namespace

QString encode(const QString &text) {
    return QString::fromLatin1(scramble(text.toUtf8()).toHex().toUpper());
}

QString decode(const QString &text) {
    // The shape is checked first because fromHex skips invalid characters rather than failing,
    // which would turn plain text into garbage.
    if (text.isEmpty() || text.size() % 2 != 0 || !isUppercaseHex(text))
        return text;
    const QByteArray bytes = scramble(QByteArray::fromHex(text.toLatin1()));
    // A leading byte-order mark belongs to the text that was encoded: keep it.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = utf8.decode(bytes);
    // Bytes that are not valid UTF-8 mean the input was never encoded here, so it is returned as
    // given.
    if (utf8.hasError())
        return text;
    return decoded;
}

} // namespace vta::support
