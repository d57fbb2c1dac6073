/*
 * Shows the pending deliveries of a folder as a list in a dialog and lets the operator retry them
 * or discard some or all of them. refresh reads the list again through a DeliveryLog, refills
 * m_entries and rebuilds the tree in the same order, so tree row i always stands for m_entries[i].
 * Every action ends by calling refresh, so the window shows whatever the list file holds after the
 * change. Discarding asks first, removes the entries by their ids and, only when the removal
 * succeeds, writes one error-table line per discarded delivery. The results of retries pile up in
 * m_results for as long as the window lives.
 */
#include "replication/PendingDeliveriesWindow.h"

#include "app/Executable.h"
#include "data/ScriptRunner.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"
#include "replication/DeliveryLog.h"
#include "replication/GroupReplication.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vta::replication {

namespace {

// These indexes follow the order of the header labels set in the constructor. The width loop in
// refresh stops before ReasonColumn, which leaves the last column free to stretch.
enum Column { TargetColumn, RowColumn, SinceColumn, AttemptsColumn, ReasonColumn };

QPushButton *button(const QString &text, const char *name, QWidget *parent) {
    auto *made = new QPushButton(text, parent);
    made->setObjectName(QLatin1String(name));
    // Auto-default is turned off so that a focused button does not become the dialog's default,
    // where Enter would press it.
    made->setAutoDefault(false);
    return made;
}

// The list forwards Delete to the window's discard.
class DeliveryList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // The window sets this to its discardChosen. While it is empty, Delete gets the tree's
    // ordinary handling.
    std::function<void()> onDelete;

protected:
    void keyPressEvent(QKeyEvent *event) override {
        if (event->key() == Qt::Key_Delete && onDelete) {
            onDelete();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

} // namespace

// Joins the table, each non-empty key value and the trimmed condition with spaces, and adds
// "(baja)" for operation 3. Example: table V_TA_TECNICOS, keys {"'  62'", ""}, no condition and
// operation 1 give "V_TA_TECNICOS '  62'", because the empty key is skipped.
QString deliveryRowText(const PendingDelivery &delivery) {
    QStringList parts{delivery.change.table};
    for (const QString &key : delivery.change.keyValues)
        if (!key.isEmpty())
            parts << key;
    if (!delivery.change.condition.trimmed().isEmpty())
        parts << delivery.change.condition.trimmed();
    if (delivery.change.operation == 3)
        parts << QStringLiteral("(baja)");
    return parts.join(QLatin1Char(' '));
}

QString deliveryTargetText(const PendingDelivery &delivery) {
    // A group is shown by the database it stores, and a terminal by its stored name.
    if (delivery.target.kind == TargetResult::Kind::Group)
        return QStringLiteral("Grupo (%1)").arg(delivery.target.database);
    return delivery.target.name;
}

PendingDeliveriesWindow::PendingDeliveriesWindow(QWidget *parent, QString folder)
    : QDialog(parent)
    , m_folder(std::move(folder)) {
    setObjectName(QStringLiteral("PendingDeliveriesWindow"));
    setWindowTitle(QStringLiteral("Envíos pendientes"));

    // A DeliveryList rather than a plain tree, so that Delete in the list asks to discard the
    // selection.
    auto *list = new DeliveryList(this);
    list->onDelete = [this] { discardChosen(); };
    m_list = list;
    m_list->setObjectName(QStringLiteral("lstEnvios"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({QStringLiteral("Destino"), QStringLiteral("Fila"), QStringLiteral("Desde"),
                             QStringLiteral("Intentos"), QStringLiteral("Último motivo")});
    m_list->header()->setStretchLastSection(true);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblResumen"));

    m_retry = button(QStringLiteral("&Reintentar ahora"), "cmdReintentar", this);
    m_discard = button(QStringLiteral("&Descartar"), "cmdDescartar", this);
    m_discardAll = button(QStringLiteral("Descartar &todos"), "cmdDescartarTodos", this);
    QPushButton *close = button(QStringLiteral("&Cerrar"), "cmdCerrar", this);
    connect(m_retry, &QPushButton::clicked, this, [this] { retryNow(); });
    connect(m_discard, &QPushButton::clicked, this, [this] { discardChosen(); });
    connect(m_discardAll, &QPushButton::clicked, this, [this] { discardAll(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_retry);
    buttons->addWidget(m_discard);
    buttons->addWidget(m_discardAll);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(900, 300);
    // refresh comes last because it writes to m_list, m_summary and all three action buttons, so
    // all of them must exist first.
    refresh();
}

void PendingDeliveriesWindow::refresh() {
    // A new DeliveryLog is made on each refresh, so the entries are read afresh and any change to
    // the list since the last read shows up.
    DeliveryLog log(m_folder);
    m_entries = log.entries();
    m_list->clear();
    for (const PendingDelivery &entry : std::as_const(m_entries)) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(TargetColumn, deliveryTargetText(entry));
        item->setText(RowColumn, deliveryRowText(entry));
        item->setText(SinceColumn, entry.since.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        item->setText(AttemptsColumn, QString::number(entry.attempts));
        item->setTextAlignment(AttemptsColumn, Qt::AlignRight | Qt::AlignVCenter);
        // An entry that was never tried and has no reason gets a placeholder. Once attempts is
        // above zero, the stored reason is shown as it is, even when it is empty.
        item->setText(ReasonColumn, entry.attempts == 0 && entry.reason.isEmpty()
                                        ? QStringLiteral("todavía no se intentó")
                                        : entry.reason);
    }
    for (int column = 0; column < ReasonColumn; ++column)
        m_list->resizeColumnToContents(column);
    if (!m_entries.isEmpty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    m_summary->setText(m_entries.isEmpty() ? QStringLiteral("No hay envíos pendientes.")
                       : m_entries.size() == 1
                           ? QStringLiteral("1 envío pendiente.")
                           : QStringLiteral("%1 envíos pendientes.").arg(m_entries.size()));
    // With no entries, retry and both discards are disabled. discardAll also checks for an empty
    // list itself.
    for (QPushButton *action : {m_retry, m_discard, m_discardAll})
        action->setEnabled(!m_entries.isEmpty());
    log.tellProblems();
}

void PendingDeliveriesWindow::retryNow() {
    // Appended, not replaced, so results() covers every retry made in this window. The refresh
    // after it shows what the retry left on the list.
    m_results << retryPendingDeliveries();
    refresh();
}

void PendingDeliveriesWindow::discardChosen() {
    QList<PendingDelivery> chosen;
    // Each selected item is mapped back to its entry by its top-level index. This relies on
    // refresh having built the tree in the order of m_entries.
    for (QTreeWidgetItem *item : m_list->selectedItems())
        chosen << m_entries.value(m_list->indexOfTopLevelItem(item));
    if (chosen.isEmpty())
        return;
    // One chosen entry is named by its row and target in the question; several are given only as a
    // count.
    discard(chosen, chosen.size() == 1
                        ? QStringLiteral("¿Descarta el envío de %1 a %2?\nEse destino no recibirá la fila.")
                              .arg(deliveryRowText(chosen[0]), deliveryTargetText(chosen[0]))
                        : QStringLiteral("¿Descarta los %1 envíos elegidos?\nEsos destinos no recibirán "
                                         "las filas.")
                              .arg(chosen.size()));
}

void PendingDeliveriesWindow::discardAll() {
    if (m_entries.isEmpty())
        return;
    discard(m_entries, QStringLiteral("¿Descarta todos los envíos pendientes (%1)?\nEsos destinos no "
                                      "recibirán las filas.")
                           .arg(m_entries.size()));
}

void PendingDeliveriesWindow::discard(const QList<PendingDelivery> &deliveries, const QString &question) {
    // The default button is the second one, No, so accepting the default keeps the entries. Any
    // answer other than Yes leaves without a change.
    if (ui::services().messageBox(question, ui::mb::YesNo | ui::mb::Question | ui::mb::DefaultButton2,
                                  QStringLiteral("Descartar envíos")) != answer::Yes)
        return;
    QStringList ids;
    for (const PendingDelivery &delivery : deliveries)
        ids << delivery.id;
    DeliveryLog log(m_folder);
    // Error lines are written only when the removal succeeded. Each line goes to that delivery's
    // target server, with native error 0.
    if (log.discard(ids)) {
        for (const PendingDelivery &delivery : deliveries)
            data::RegistrarErrorScript(
                delivery.target.server, app::executableName(), 0,
                QStringLiteral("Envío descartado por el operador: %1 a %2 (%3)")
                    .arg(deliveryRowText(delivery), deliveryTargetText(delivery), delivery.target.database));
    }
    log.tellProblems();
    // The list is refreshed even when the discard failed, so the window matches the file.
    refresh();
}

} // namespace vta::replication
