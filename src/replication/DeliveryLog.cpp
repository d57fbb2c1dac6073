#include "replication/DeliveryLog.h"

#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"

namespace vta::replication {

DeliveryLog::DeliveryLog(QString folder)
    : m_store(std::move(folder)) {}

QList<PendingDelivery> DeliveryLog::entries() {
    return m_store.entries();
}

bool DeliveryLog::noteWrite(bool written) {
    if (!written)
        m_writeFailed = true;
    return written;
}

bool DeliveryLog::record(QList<PendingDelivery> &deliveries) {
    if (deliveries.isEmpty())
        return true;
    if (noteWrite(m_store.add(deliveries)))
        return true;
    for (PendingDelivery &delivery : deliveries)
        delivery.id.clear(); // not in the list: nothing to settle, nothing promised
    return false;
}

void DeliveryLog::finish(const PendingDelivery &delivery, TargetResult &result) {
    if (delivery.id.isEmpty()) {
        result.recorded = false;
        return;
    }
    // The entry was written before the attempt: a failure is recorded whatever happens to
    // this note of it, and a settled entry left behind by a failed write only costs a later
    // delivery that reads the row anew.
    if (result.outcome != TargetResult::Outcome::Failed)
        m_settled << delivery.id;
    else
        m_failures << qMakePair(delivery.id, result.reason);
}

void DeliveryLog::flush() {
    noteWrite(m_store.apply(m_settled, m_failures));
    m_settled.clear();
    m_failures.clear();
}

void DeliveryLog::tellProblems() {
    flush();
    if (!m_store.keptAside().isEmpty())
        ui::services().messageBox(
            QStringLiteral("La lista de envíos pendientes no se podía leer. Se guardó aparte como\n%1\n"
                           "y se empezó una lista nueva: los envíos que tenía no se reintentarán.")
                .arg(m_store.keptAside()),
            ui::mb::Exclamation, QStringLiteral("Aviso al operador"));
    if (m_writeFailed)
        ui::services().messageBox(
            QStringLiteral("No se pudo escribir la lista de envíos pendientes\n%1\n"
                           "Los destinos que no recibieron el registro no se reintentarán solos.")
                .arg(m_store.filePath()),
            ui::mb::Exclamation, QStringLiteral("Aviso al operador"));
}

} // namespace vta::replication
