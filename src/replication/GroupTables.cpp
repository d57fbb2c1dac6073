#include "replication/GroupTables.h"

#include "app/Configuration.h"
#include "data/Synonyms.h"

namespace vta::replication {

bool groupTakesTable(const QString &table) {
    // The list is read only when it can matter: a disabled group sends nothing whatever it
    // holds, and every save would otherwise pay for one more statement.
    const QString deshabilitado = app::Cfg(QStringLiteral("GRP_Deshabilitado")).trimmed();
    if (deshabilitado != QLatin1String("0"))
        return false;
    return groupTakesTable(table, deshabilitado, app::Cfg(QStringLiteral("GRP_Tablas")));
}

bool groupTakesTable(const QString &table, const QString &deshabilitado, const QString &tablas) {
    if (deshabilitado != QLatin1String("0"))
        return false;
    // These two follow the accounts wherever they go, whatever the list says.
    if (table.compare(QLatin1String("ma_contactos_cuentas"), Qt::CaseInsensitive) == 0 ||
        table.compare(QLatin1String("ma_cuentas_servicios"), Qt::CaseInsensitive) == 0)
        return true;
    QString list = tablas.trimmed();
    if (list.isEmpty())
        return false;
    if (!list.startsWith(QLatin1Char('|')))
        list.prepend(QLatin1Char('|'));
    const QString entry = QLatin1Char('|') + data::removeAdminMarkers(table) + QLatin1Char('|');
    return list.contains(entry, Qt::CaseInsensitive) ||
           table.contains(QLatin1String("V_MV_STATUS"), Qt::CaseInsensitive) ||
           table.contains(QLatin1String("V_MV_CPTE"), Qt::CaseInsensitive);
}

} // namespace vta::replication
