/*
 * Checks database names, finds the file of a named database in a server folder and turns a file
 * path back into a database name. Lookup refuses any name that the check rejects, tries the exact
 * file name first and then compares the folder's file names without regard to case.
 */
#include "platform/ado/sqlite/SqliteDatabaseFiles.h"

#include <QDir>
#include <QFileInfo>

namespace vta::ado {

QString invalidDatabaseNameReason(const QString &name) {
    if (name.trimmed().isEmpty())
        return QStringLiteral("el nombre está vacío");
    if (name.size() > 128)
        return QStringLiteral("tiene más de 128 caracteres");
    if (name.startsWith(u'.'))
        return QStringLiteral("empieza con un punto");
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32)
            return QStringLiteral("contiene el carácter no permitido \"%1\"")
                .arg(c.unicode() < 32 ? QStringLiteral("\\0") : QString(c));
    }
    return {};
}

QString findDatabaseFile(const QString &folder, const QString &name) {
    if (!invalidDatabaseNameReason(name).isEmpty())
        return {};
    const QString wanted = name + QLatin1String(kSqliteDatabaseSuffix);
    const QDir dir(folder);
    const QString exact = dir.filePath(wanted);
    // An exact match is returned without listing the folder; otherwise the listing catches files
    // whose names differ only in case.
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &file : files) {
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    }
    return {};
}

QString databaseNameOfFile(const QString &filePath) {
    const QString file = QFileInfo(filePath).fileName();
    // Cuts off as many trailing characters as the suffix has (sizeof minus the terminator), so
    // "C:/data/Ventas.sqlite" gives "Ventas"; the path is expected to end in the suffix, since the
    // tail is not compared with it.
    return file.left(file.size() - qsizetype(sizeof(kSqliteDatabaseSuffix) - 1));
}

} // namespace vta::ado
