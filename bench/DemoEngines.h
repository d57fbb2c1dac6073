#pragma once

#include "PrivateServer.h"
#include "RawEngines.h"
#include "app/DemoSession.h"

#include <QTextStream>

#include <functional>

namespace vta::bench {

// What a benchmark measures on a demo company, beside the raw engine on the same database.
using DemoMeasure = std::function<void(const QString &engine, DemoSession &demo, RawEngine &raw)>;

// A fresh demo company on SQLite files.
inline void measureOnSqlite(const DemoMeasure &measure,
                            DemoSession::Targets targets = DemoSession::Targets::Absent) {
    DemoSession demo(DemoSession::Engine::Sqlite, targets);
    if (!demo.isValid())
        qFatal("demo company: %s", qPrintable(demo.why()));
    RawSqlite raw(demo.folder() + QStringLiteral("/datos/DEMO.sqlite"), QStringLiteral("DEMO"));
    measure(QStringLiteral("SQLite"), demo, raw);
}

// A fresh demo company on a private PostgreSQL server; false when the server did not start.
inline bool measureOnPostgres(const QString &name, const DemoMeasure &measure,
                              DemoSession::Targets targets = DemoSession::Targets::Absent) {
    PrivateServer server(name);
    if (!server.started()) {
        QTextStream(stdout) << "No se pudo iniciar el servidor PostgreSQL de pruebas.\n";
        return false;
    }
    qputenv("VTA_PGTEST_ENV", server.envFile().toLocal8Bit());
    DemoSession demo(DemoSession::Engine::Postgres, targets);
    if (!demo.isValid())
        qFatal("demo company: %s", qPrintable(demo.why()));
    RawPostgres raw(QStringLiteral("host=%1 port=%2 user=%3 password=%4 dbname=demo")
                        .arg(server.value(QStringLiteral("host")), server.value(QStringLiteral("port")),
                             server.value(QStringLiteral("superuser")),
                             server.value(QStringLiteral("password")))
                        .toUtf8(),
                    QStringLiteral("DEMO"));
    measure(QStringLiteral("PostgreSQL"), demo, raw);
    return true;
}

// Both engines, or the one `only` names ("sqlite", "postgresql"); the process's exit code.
inline int measureOnDemoEngines(const QString &name, const QString &only, const DemoMeasure &measure,
                                DemoSession::Targets targets = DemoSession::Targets::Absent) {
    if (only.isEmpty() || only == QLatin1String("sqlite"))
        measureOnSqlite(measure, targets);
    if (only.isEmpty() || only == QLatin1String("postgresql"))
        return measureOnPostgres(name, measure, targets) ? 0 : 1;
    return 0;
}

} // namespace vta::bench
