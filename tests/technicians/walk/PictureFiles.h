#pragma once

// The picture files a walk chooses as photos, made once per run in a folder of their own.

#include <QImage>
#include <QString>
#include <QTemporaryDir>

namespace vta::test::walk {

class PictureFiles {
public:
    // Makes the shared files; false (with why) when the folder cannot hold them.
    bool make(QString *why);

    // A small readable picture whose name carries the step's mark ("foto_g12Z.png"); made
    // on first use, so that a replayed walk chooses the same file.
    QString good(int id) const;
    QString textAsJpg() const { return m_folder.filePath(QStringLiteral("foto_texto.jpg")); }
    QString emptyPng() const { return m_folder.filePath(QStringLiteral("foto_vacia.png")); }
    QString huge() const { return m_folder.filePath(QStringLiteral("foto_enorme.png")); }
    // What the walk copies before "PEGAR".
    QImage clipboard() const;

    // The mark of good(id) in a stored path.
    static QString goodMark(int id);

private:
    QTemporaryDir m_folder;
};

} // namespace vta::test::walk
