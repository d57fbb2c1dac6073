#include "replication/GroupReplication.h"

#include "app/Configuration.h"
#include "app/Dll_Display.h"
#include "app/ParameterLine.h"
#include "app/TerminalCheck.h"
#include "data/DB_Dll.h"
#include "data/Synonyms.h"
#include "platform/ado/SessionHandover.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"
#include "replication/GroupTables.h"
#include "replication/PendingDeliveries.h"
#include "replication/RowReplication.h"
#include "replication/SourceRows.h"
#include "replication/TableGroups.h"

#include <QSet>

namespace vta::replication {

namespace {

struct Terminal {
    QString codigo;
    QString descripcion;
    QString server;
    QString dbname;
    QString usuario;
    bool excluded = false; // its exception flag keeps this table away
};

// The active terminals that take the table, read whole before any of them is tried (the
// check of each terminal writes to the same table).
QList<Terminal> terminalsFor(const QString &table) {
    QList<Terminal> terminals;
    const TerminalGroup group = terminalGroupOf(table);
    if (group == TerminalGroup::None)
        return terminals;
    const QString flag = exceptionFlagOf(group);
    data::DB_Dll &db = data::mainDb();
    ado::Recordset rs;
    QString sql =
        QStringLiteral("SELECT * FROM V_TA_TPV  with(nolock)  WHERE INTERNET = 0 AND BAJA = 0 ORDER BY "
                       "CODIGO ");
    db.AbrirRecordset(sql, rs);
    if (rs.State() == ado::objectstate::Closed)
        return terminals;
    for (; !rs.Eof(); rs.MoveNext()) {
        const ado::Fields f = rs.Fields();
        Terminal t;
        t.codigo = f[QStringLiteral("Codigo")].Value().toString();
        t.descripcion = f[QStringLiteral("Descripcion")].Value().toString();
        t.server = f[QStringLiteral("Server")].Value().toString();
        t.dbname = f[QStringLiteral("Dbname")].Value().toString();
        t.usuario = f[QStringLiteral("Usuario")].Value().toString();
        t.excluded = !flag.isEmpty() && f[flag].Value().toBool();
        if (!t.excluded)
            terminals << t;
    }
    db.CierraRecordset(rs);
    return terminals;
}

void showOnBanner(const QString &line1, const QString &line2) {
    bool cancelled = false;
    app::sharedBanner().CartelMostrar(cancelled, Variant(line1), Variant(line2), Variant(QString()));
}

void rememberFailure(const ReplicationTarget &target, const RowChange &change, const TargetResult &result) {
    if (result.outcome != TargetResult::Outcome::Failed)
        return;
    PendingDelivery delivery{target, change, result.reason};
    // The target as it was really reached, so that the retry needs no settings.
    if (!result.server.isEmpty())
        delivery.target.server = result.server;
    if (!result.database.isEmpty())
        delivery.target.database = result.database;
    PendingDeliveries().remember(delivery);
}

// A target that cannot be reached is tried once per pass: its other entries wait for the
// next pass instead of costing the login timeout each.
ReplicationResults retryQuietly(data::DB_Dll &replica, SourceRows &sourceRows) {
    ReplicationResults results;
    PendingDeliveries store;
    QSet<QString> unreachable;
    for (const PendingDelivery &delivery : store.entries()) {
        const QString where =
            (delivery.target.server + QLatin1Char('/') + delivery.target.database).toUpper();
        TargetResult result;
        if (unreachable.contains(where)) {
            result = TargetResult{delivery.target.kind,
                                  delivery.target.name,
                                  delivery.target.server,
                                  delivery.target.database,
                                  TargetResult::Outcome::Failed,
                                  QStringLiteral("sigue sin responder"),
                                  true,
                                  false};
        } else {
            showOnBanner(QStringLiteral("Reenviando a ") + delivery.target.name, delivery.change.table);
            result = replicateToTarget(replica, delivery.target, delivery.change, false, sourceRows);
            result.retried = true;
            if (!result.reached)
                unreachable.insert(where);
        }
        // A failed entry stays as it is: another instance may have written a newer change
        // of the same row meanwhile.
        if (result.outcome != TargetResult::Outcome::Failed)
            store.forget(delivery);
        results << result;
    }
    if (replica.gCnn.State() != ado::objectstate::Closed)
        replica.gCnn.Close();
    return results;
}

} // namespace

ReplicationResults replicateRow(QString &Tabla, qint32 &Operacion, QString &Clave1, QString &Clave2,
                                QString &Clave3, QString &Clave4, QString &Clave5, QString &Clave6,
                                QString &Condicion, QString &, bool &) {
    Tabla = data::removeAdminMarkers(Tabla);
    const RowChange change{Tabla, Operacion, {Clave1, Clave2, Clave3, Clave4, Clave5, Clave6}, Condicion};

    data::DB_Dll replica;
    // Every target of this call is sent the row as the call first reads it.
    SourceRows sourceRows;
    app::Dll_Display &banner = app::sharedBanner();
    banner.CartelInicio(QStringLiteral("Enviando a los puntos de venta y al grupo"), false);
    ReplicationResults results = retryQuietly(replica, sourceRows);

    for (const Terminal &terminal : terminalsFor(change.table)) {
        showOnBanner(QStringLiteral("Punto de venta: ") + terminal.descripcion.trimmed(),
                     QStringLiteral("Comprobando la conexión con ") + terminal.server.trimmed());
        ReplicationTarget target{TargetResult::Kind::Terminal,
                                 terminal.descripcion.trimmed(),
                                 app::NombreServidor(terminal.server.trimmed()),
                                 terminal.dbname,
                                 terminal.usuario,
                                 QStringLiteral("111")};
        // The copy reaches the terminal the check has just reached: the check's session is
        // handed over to it instead of logging in a second time.
        const ado::SessionHandover handover;
        if (!app::VerificaTerminal(terminal.server, terminal.dbname, terminal.dbname, terminal.dbname,
                                   terminal.codigo, QString())) {
            ui::services().messageBox(QStringLiteral("No se pudo conectar al Punto de ventas ") +
                                          terminal.descripcion,
                                      ui::mb::Information, QStringLiteral("Aviso al operador"));
            TargetResult result{TargetResult::Kind::Terminal,
                                target.name,
                                target.server,
                                target.database,
                                TargetResult::Outcome::Failed,
                                QStringLiteral("no responde"),
                                false};
            rememberFailure(target, change, result);
            results << result;
            continue;
        }
        showOnBanner(QStringLiteral("Punto de venta: ") + target.name,
                     QStringLiteral("Enviando ") + change.table);
        const TargetResult result = replicateToTarget(replica, target, change, true, sourceRows);
        rememberFailure(target, change, result);
        results << result;
    }

    if (groupTakesTable(change.table)) {
        ReplicationTarget group{TargetResult::Kind::Group,
                                QString(),
                                app::Cfg(QStringLiteral("GRP_Server")).trimmed(),
                                app::Cfg(QStringLiteral("GRP_Base")).trimmed(),
                                app::Cfg(QStringLiteral("GRP_User")).trimmed(),
                                app::Cfg(QStringLiteral("GRP_Tipos")).trimmed()};
        group.name = group.database;
        showOnBanner(QStringLiteral("Base del grupo: ") + group.database,
                     QStringLiteral("Enviando ") + change.table);
        const TargetResult result = replicateToTarget(replica, group, change, true, sourceRows);
        rememberFailure(group, change, result);
        results << result;
    }
    if (replica.gCnn.State() != ado::objectstate::Closed)
        replica.gCnn.Close();
    banner.CartelCerrar();
    return results;
}

ReplicationResults retryPendingDeliveries() {
    data::DB_Dll replica;
    SourceRows sourceRows;
    app::Dll_Display &banner = app::sharedBanner();
    banner.CartelInicio(QStringLiteral("Reintentando envíos"), false);
    ReplicationResults results = retryQuietly(replica, sourceRows);
    banner.CartelCerrar();
    return results;
}

} // namespace vta::replication
