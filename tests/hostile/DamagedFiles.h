#pragma once

// Ways a file the program reads arrives damaged or hostile: cut short, replaced by random
// bytes (a fixed seed, so that a failure repeats), NULs, a line of 10 000 characters, text
// in another encoding. Each damage is applied to the good content of the file at hand.

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

namespace vta::test {

inline QByteArray randomBytes(int size, quint32 seed = 20261213) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

struct FileDamage {
    const char *name;
    QByteArray (*apply)(const QByteArray &good);
    bool goodPartSurvives; // whether the whole good content is still in the file, on its own lines
};

inline QList<FileDamage> fileDamages() {
    return {
        {"cut in half", [](const QByteArray &good) { return good.left(good.size() / 2); }, false},
        {"random bytes", [](const QByteArray &) { return randomBytes(4096); }, false},
        {"random bytes before", [](const QByteArray &good) { return randomBytes(4096) + "\r\n" + good; },
         true},
        {"random bytes after", [](const QByteArray &good) { return good + randomBytes(4096); }, true},
        {"NULs", [](const QByteArray &good) { return QByteArray(good.size(), '\0'); }, false},
        {"NULs after", [](const QByteArray &good) { return good + QByteArray(2048, '\0'); }, true},
        {"a line of 10 000 characters",
         [](const QByteArray &good) { return QByteArray(10000, 'x') + "\r\n" + good; }, true},
        {"UTF-16",
         [](const QByteArray &good) {
             const QString text = QString::fromLatin1(good);
             return QByteArray("\xFF\xFE") +
                    QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
         },
         false},
        {"empty", [](const QByteArray &) { return QByteArray(); }, false},
    };
}

} // namespace vta::test
