#pragma once

#include <QFile>
#include <QHash>
#include <QString>

// The key=value lines of the private PostgreSQL server's server.env, as the test-server
// helper writes them (host, port, superuser, password, ...). Empty when the file is missing.
inline QHash<QString, QString> readEnv(const QString &file) {
    QHash<QString, QString> values;
    QFile f(file);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            values.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        }
    }
    return values;
}
