#pragma once

#include "replication/PendingDeliveries.h"
#include "replication/TargetResult.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vta::replication {

// The deliveries still waiting, one line each (target, row, since when, attempts, last
// reason): the operator sends them again now, or discards the chosen one or all of them
// after a confirmation; a discarded delivery is written in the error table.
class PendingDeliveriesWindow : public QDialog {
public:
    // The list in `folder`; by default the application folder.
    explicit PendingDeliveriesWindow(QWidget *parent = nullptr, QString folder = {});

    // What the retries made in this window gave, for the status panel.
    const ReplicationResults &results() const { return m_results; }
    // Reads the list again.
    void refresh();

private:
    void retryNow();
    void discardChosen();
    void discardAll();
    void discard(const QList<PendingDelivery> &deliveries, const QString &question);

    QString m_folder;
    QList<PendingDelivery> m_entries;
    ReplicationResults m_results;
    QTreeWidget *m_list = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_retry = nullptr;
    QPushButton *m_discard = nullptr;
    QPushButton *m_discardAll = nullptr;
};

// "V_TA_TECNICOS '  62'": the table and the row's key values and condition.
QString deliveryRowText(const PendingDelivery &delivery);
// The target as the status panel names it.
QString deliveryTargetText(const PendingDelivery &delivery);

} // namespace vta::replication
