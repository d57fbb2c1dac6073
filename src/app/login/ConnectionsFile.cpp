/*
 * Reads, searches and appends BASES.TXT lines of five comma-separated fields. readConnections
 * parses every line, and findConnection scans its result. appendConnection writes one line built
 * from connectionName and support::encode. Fields are joined without quotes, so callers use
 * canRegister before appending; a comma inside a field would shift the later fields when the file
 * is read back.
 */
#include "app/login/ConnectionsFile.h"

#include "app/login/ServerAddress.h"

#include "platform/support/AppFolder.h"
#include "platform/support/Codec.h"

#include <QFile>
#include <QStringDecoder>

namespace vta::app {

namespace {

// A field is unquoted only when it holds at least two characters and both starts and ends with a
// double quote: "\"x\"" gives "x", while a lone "\"" stays as it is. The inside is trimmed again.
QString unquoted(const QString &field) {
    const QString trimmed = field.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"')))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return trimmed;
}

// Files written on Windows are in the ANSI code page; ours in UTF-8.
QString decodeFile(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence makes the whole file fall back to the Latin-1 reading, not just
    // the line it is in.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

QString connectionsFilePath() {
    return support::applicationFolder() + QStringLiteral("BASES.TXT");
}

QString connectionName(const QString &dbName, const QString &server) {
    // The port is dropped: "srv:1433" and "srv" give the same name, and a server without a colon
    // is its whole trimmed text.
    return dbName.trimmed().toUpper() + QStringLiteral(" / ") + ServerAddress::parse(server).host.toUpper();
}

std::optional<QList<RegisteredConnection>> readConnections(const QString &path) {
    QFile file(path);
    if (!file.exists())
        return QList<RegisteredConnection>{};
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<RegisteredConnection> connections;
    // Lines are split on "\n" only; the "\r" of a Windows line end stays at the end of the fifth
    // field until unquoted trims it.
    const QStringList lines = decodeFile(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        // fields.value gives an empty text for a missing index, so a short line still yields a
        // connection with empty later fields; fields past the fifth are ignored.
        const QStringList fields = line.split(QLatin1Char(','));
        RegisteredConnection connection;
        connection.name = unquoted(fields.value(0));
        connection.database = unquoted(fields.value(1));
        connection.user = unquoted(fields.value(2));
        connection.password = support::decode(unquoted(fields.value(3)));
        connection.server = unquoted(fields.value(4));
        connections.append(connection);
    }
    return connections;
}

std::optional<RegisteredConnection> findConnection(const QString &path, const QString &name) {
    const auto connections = readConnections(path);
    if (!connections)
        return std::nullopt;
    for (const RegisteredConnection &connection : *connections) {
        // Stored names were already trimmed by unquoted, so only the argument needs trimming; the
        // comparison is exact.
        if (connection.name == name.trimmed())
            return connection;
    }
    return std::nullopt;
}

bool appendConnection(const QString &path, const QString &dbName, const QString &server) {
    const QString database = dbName.trimmed();
    // The database name fills both the login user and, encoded, the password.
    const QString line = QStringList{connectionName(database, server), database, database,
                                     support::encode(database), server.trimmed()}
                             .join(QLatin1Char(',')) +
                         QLatin1Char('\n');
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A file that another tool left without a final line break would glue the new line to
    // its last one.
    if (file.size() > 0) {
        // The append handle is write-only, so a second handle reads the last byte to see whether a
        // line break is missing.
        QFile reader(path);
        if (reader.open(QIODevice::ReadOnly) && reader.seek(reader.size() - 1) && reader.read(1) != "\n")
            file.write("\n");
    }
    // The byte count checks this write; file.error() after close also catches a failure to flush.
    const bool written = file.write(line.toUtf8()) == line.toUtf8().size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

bool canRegister(const QString &dbName, const QString &server) {
    // Both the database name and the server are checked; the first forbidden character found gives
    // false.
    for (const QString &field : {dbName, server}) {
        if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char(';')) ||
            field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')))
            return false;
    }
    return true;
}

} // namespace vta::app
