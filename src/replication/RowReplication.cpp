#include "replication/RowReplication.h"

#include "app/Dll_Display.h"
#include "app/Executable.h"
#include "data/DB_Dll.h"
#include "data/ScriptRunner.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"
#include "replication/CommonColumns.h"
#include "replication/KeyCatalog.h"
#include "replication/RowStatements.h"
#include "replication/TargetConnection.h"

#include <QCoreApplication>

namespace vta::replication {

namespace {

bool allows(const QString &mask, int position) {
    return mask.mid(position, 1) == QLatin1String("1");
}

// These tables are read through the administrator's name on the terminals.
QString targetReadName(const QString &table) {
    for (const char *name : {"MA_CUENTAS", "V_TA_DEPOSITO", "MV_ASIENTOS", "V_TA_FAMILIAS", "V_TA_CAJAS"})
        if (table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QStringLiteral("@admin_") + table;
    return table;
}

// The company's row as one read found it: its columns' names and the literals a target is
// sent; or that the row is not there; or that the read itself failed, and why.
struct SourceRead {
    struct Column {
        QString name;
        QString literal;
    };
    enum class Outcome { Found, Gone, Failed };
    Outcome outcome = Outcome::Failed;
    QList<Column> columns;
    QString failure;
};

class OneTarget {
public:
    OneTarget(data::DB_Dll &replica, const ReplicationTarget &target, const RowChange &change,
              const DeliveryWay &way)
        : m_replica(replica)
        , m_target(target)
        , m_change(change)
        , m_way(way)
        , m_tell(way.tellOperator) {
        m_result.kind = target.kind;
        m_result.name = target.name;
    }

    TargetResult run() {
        connectTarget(m_replica, m_target.server, m_target.database, m_target.user,
                      m_tell && m_way.askOnFailedLogin);
        m_result.server = m_replica.gServidor;
        m_result.database = m_replica.gDBName;
        if (m_result.name.isEmpty())
            m_result.name = m_result.database;
        if (!m_replica.gOpenFlag)
            return failed(QStringLiteral("no se pudo conectar con la base de datos"));
        m_result.reached = true;

        const QStringList keys = keyColumns(m_change.table).mid(0, 6);
        bool keyed = true;
        m_where = rowWhereClause(m_change.condition, keys, m_change.keyValues, &keyed);
        if (m_change.operation != 1 && m_change.operation != 2 && m_change.operation != 3)
            return notSent(QStringLiteral("la operación no envía cambios"));
        // A statement that names no row would change every row of the target.
        if (!keyed || touchesEveryRow(m_where))
            return failed(QStringLiteral("no se sabe qué fila de %1 enviar").arg(m_change.table));
        if (m_change.operation == 3)
            return m_tell ? remove() : replayRemove();
        return copy();
    }

private:
    TargetResult copy() {
        ado::Recordset existing;
        QString sql = QStringLiteral("SELECT * FROM ") + targetReadName(m_change.table) + m_where;
        m_replica.AbrirRecordset(sql, existing);
        if (existing.State() == ado::objectstate::Closed)
            return failed(QStringLiteral("no se pudo leer la tabla %1").arg(m_change.table));
        const bool present = !existing.Eof();
        m_replica.CierraRecordset(existing);
        if (!present)
            return allows(m_target.mask, 0) ? insert() : notSent(QStringLiteral("no admite altas"));
        return allows(m_target.mask, 1) ? update() : notSent(QStringLiteral("no admite modificaciones"));
    }

    TargetResult insert() {
        if (!sourceOpen())
            return sourceMissing(closedSource());
        const CommonColumns columns = commonColumns(m_change.table, m_way.source, m_replica);
        if (columns.isEmpty())
            return failed(QStringLiteral("la tabla %1 no existe en la base de destino").arg(m_change.table));
        QString sql = QStringLiteral("SELECT ") + columns.list + QStringLiteral(" FROM [") +
                      m_way.source.gDBName + QStringLiteral("].DBO.") + m_change.table + m_where;
        QStringList names;
        QStringList values;
        const SourceRead row = readSource(sql);
        if (row.outcome != SourceRead::Outcome::Found)
            return sourceMissing(row);
        for (const SourceRead::Column &column : row.columns) {
            if (skippedOnInsert(column.name))
                continue;
            names << QLatin1Char('[') + column.name + QLatin1Char(']');
            values << column.literal;
        }
        QString insert = QStringLiteral("INSERT INTO ") + m_change.table + QLatin1Char('(') +
                         names.join(QLatin1Char(',')) + QStringLiteral(")  VALUES (") +
                         values.join(QLatin1Char(',')) + QLatin1Char(')');
        m_replica.EjecutaConsultaSQL(insert);
        if (m_replica.gCnn.Errors().Count() == 0)
            return m_result;
        const QString description = m_replica.gCnn.Errors().Item(0).Description();
        if (m_tell) {
            closeBanner();
            ui::services().messageBox(QStringLiteral("Error en base de datos ") + description,
                                      ui::mb::Information, QStringLiteral("Atencion"));
        }
        return failed(description);
    }

    TargetResult update() {
        QString sql = QStringLiteral("SELECT * FROM  ") + m_change.table + m_where;
        const SourceRead row = readSource(sql);
        if (row.outcome != SourceRead::Outcome::Found)
            return sourceMissing(row);
        QStringList assignments;
        for (const SourceRead::Column &column : row.columns)
            if (!skippedOnUpdate(column.name))
                assignments << QLatin1Char('[') + column.name + QStringLiteral("]=") + column.literal;
        QString update = QStringLiteral("UPDATE ") + m_change.table + QStringLiteral(" SET ") +
                         assignments.join(QStringLiteral("  , ")) + m_where;
        return runChange(update);
    }

    TargetResult remove() {
        if (!allows(m_target.mask, 2))
            return notSent(QStringLiteral("no admite bajas"));
        return runChange(QStringLiteral("DELETE ") + m_change.table + m_where);
    }

    // A delete sent again later: the company's row decides. Still gone, it is deleted; back
    // in the company since, the target gets the row as it is now instead of losing it.
    TargetResult replayRemove() {
        QString sql = QStringLiteral("SELECT * FROM  ") + m_change.table + m_where;
        const SourceRead row = readSource(sql);
        if (row.outcome == SourceRead::Outcome::Failed)
            return sourceMissing(row);
        return row.outcome == SourceRead::Outcome::Gone ? remove() : copy();
    }

    // A row the company's database did not give: gone is an answer (the target is not
    // sent it, and nothing is left to retry), a failed read is a failure to retry.
    TargetResult sourceMissing(const SourceRead &row) {
        if (row.outcome == SourceRead::Outcome::Gone)
            return notSent(QStringLiteral("la fila ya no está en la base de la empresa"));
        return failed(QStringLiteral("no se pudo leer la fila en la base de la empresa") +
                      (row.failure.isEmpty() ? QString() : QStringLiteral(": ") + row.failure));
    }

    // An update or delete: its errors go to the error table and to the operator.
    TargetResult runChange(QString statement) {
        m_replica.EjecutaConsultaSQL(statement);
        if (m_replica.gCnn.Errors().Count() == 0)
            return m_result;
        const ado::Error first = m_replica.gCnn.Errors().Item(0);
        if (m_tell) {
            const ErrorTableRow row{m_result.server, first.NativeError(), first.Description()};
            if (m_way.deferred)
                *m_way.deferred << row;
            else
                writeErrorTableRow(row);
            closeBanner();
            ui::services().messageBox(QStringLiteral("No se pudo actualizar la base de datos ") +
                                          m_result.database + QStringLiteral("\nServer: ") + m_result.server +
                                          QStringLiteral("\n\n") + first.Description(),
                                      ui::mb::Exclamation, QStringLiteral("Atención"));
        }
        return failed(first.Description());
    }

    // The saved row as the company's database holds it now, each column with the literal a
    // target is sent. Read anew for every target: a row another workstation saved since the
    // last target is the one this target gets.
    SourceRead readSource(QString &sql) {
        if (!m_way.deferred)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!sourceOpen())
            return closedSource();
        data::DB_Dll &source = m_way.source;
        ado::Recordset rs;
        SourceRead read;
        source.AbrirRecordset(sql, rs);
        if (rs.State() == ado::objectstate::Closed) {
            if (source.gCnn.Errors().Count() > 0)
                read.failure = source.gCnn.Errors().Item(0).Description().trimmed();
            return read;
        }
        read.outcome = rs.Eof() ? SourceRead::Outcome::Gone : SourceRead::Outcome::Found;
        if (read.outcome == SourceRead::Outcome::Found) {
            const ado::Fields fields = rs.Fields();
            for (int i = 0; i < fields.Count(); ++i) {
                const ado::Field field = fields[i];
                read.columns.append({field.Name(), copiedValueLiteral(field.Value(), field.Type())});
            }
        }
        source.CierraRecordset(rs);
        return read;
    }

    // A worker's company session that could not be opened reads nothing, and asks nobody.
    bool sourceOpen() const {
        return m_way.source.gOpenFlag && m_way.source.gCnn.State() != ado::objectstate::Closed;
    }
    SourceRead closedSource() const {
        SourceRead read;
        read.failure = QStringLiteral("no se pudo conectar con la base de la empresa");
        if (m_way.source.gCnn.Errors().Count() > 0)
            read.failure += QStringLiteral(" (") +
                            m_way.source.gCnn.Errors().Item(0).Description().trimmed() + QLatin1Char(')');
        return read;
    }

    // The banner is the interface thread's: a worker leaves it to that thread.
    void closeBanner() const {
        if (!m_way.deferred)
            app::sharedBanner().CartelCerrar();
    }

    TargetResult failed(const QString &reason) {
        m_result.outcome = TargetResult::Outcome::Failed;
        m_result.reason = reason;
        return m_result;
    }
    TargetResult notSent(const QString &reason) {
        m_result.outcome = TargetResult::Outcome::NotSent;
        m_result.reason = reason;
        return m_result;
    }

    data::DB_Dll &m_replica;
    const ReplicationTarget &m_target;
    const RowChange &m_change;
    const DeliveryWay &m_way;
    const bool m_tell;
    QString m_where;
    TargetResult m_result;
};

} // namespace

TargetResult replicateToTarget(data::DB_Dll &replica, const ReplicationTarget &target,
                               const RowChange &change, const DeliveryWay &way) {
    return OneTarget(replica, target, change, way).run();
}

void writeErrorTableRow(const ErrorTableRow &row) {
    data::RegistrarErrorScript(row.server, app::executableName(), row.nativeError, row.description);
}

} // namespace vta::replication
