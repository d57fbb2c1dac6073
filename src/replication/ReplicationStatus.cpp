/*
 * Turns the per-target results of a replication into Spanish text for the operator.
 * targetStatusLine gives one sentence per target. replicationStatusText gives a headline with
 * counts, followed by the lines of only the targets that did not get the row. ReplicationPanel
 * shows a line for every target in a one-line rich-text label and puts the summary in its tooltip.
 */
#include "replication/ReplicationStatus.h"

#include <QStringList>

namespace vta::replication {

namespace {

QString targetName(const TargetResult &result) {
    // A group is shown by the result's name, whereas deliveryTargetText uses the target's
    // database.
    if (result.kind == TargetResult::Kind::Group)
        return QStringLiteral("Grupo (%1)").arg(result.name);
    return result.name;
}

} // namespace

QString targetStatusLine(const TargetResult &result) {
    const QString name = targetName(result);
    switch (result.outcome) {
    case TargetResult::Outcome::Delivered:
        return result.retried ? QStringLiteral("%1: recibió el envío pendiente.").arg(name)
                              : QStringLiteral("%1: recibió el registro.").arg(name);
    case TargetResult::Outcome::NotSent:
        return QStringLiteral("%1: no se envió (%2).").arg(name, result.reason);
    // Failed leaves the switch so that the lines below can say whether the failure was written
    // down for a retry.
    case TargetResult::Outcome::Failed:
        break;
    }
    if (!result.recorded)
        return QStringLiteral("%1: no lo recibió (%2). No quedó anotado para reintentarlo.")
            .arg(name, result.reason);
    return QStringLiteral("%1: no lo recibió (%2). Se reintentará.").arg(name, result.reason);
}

QString replicationStatusText(const ReplicationResults &results) {
    // With no results the summary is empty.
    if (results.isEmpty())
        return {};
    int delivered = 0;
    int failed = 0;
    int pending = 0; // failures written down to be retried
    QStringList others;
    for (const TargetResult &result : results) {
        if (result.outcome == TargetResult::Outcome::Delivered) {
            ++delivered;
            continue;
        }
        if (result.outcome == TargetResult::Outcome::Failed) {
            ++failed;
            pending += result.recorded ? 1 : 0;
        }
        others << targetStatusLine(result);
    }
    const int total = int(results.size());
    QString head;
    // The headline is picked in this order: all delivered; some delivered; none delivered and none
    // failed (so every target was NotSent); all failures recorded; none recorded; some recorded.
    // Example: 3 targets, 0 delivered, 3 failed, 1 recorded falls to the last case and gives "(0
    // de 3); se reintentará en 1 de ellos."
    if (delivered == total)
        head = QStringLiteral("Registro enviado a todos los destinos (%1).").arg(total);
    else if (delivered > 0)
        head = QStringLiteral("Registro enviado a %1 de %2 destinos.").arg(delivered).arg(total);
    else if (failed == 0)
        head = QStringLiteral("Registro no enviado: ningún destino toma este cambio.");
    else if (pending == failed)
        head = QStringLiteral("Registro no enviado: ningún destino lo recibió (0 de %1); se reintentará.")
                   .arg(total);
    else if (pending == 0)
        head = QStringLiteral("Registro no enviado: ningún destino lo recibió (0 de %1) y no quedó anotado "
                              "para reintentarlo.")
                   .arg(total);
    else
        head =
            QStringLiteral("Registro no enviado: ningún destino lo recibió (0 de %1); se reintentará en %2 "
                           "de ellos.")
                .arg(total)
                .arg(pending);
    return others.isEmpty() ? head : head + QLatin1Char(' ') + others.join(QLatin1Char(' '));
}

ReplicationPanel::ReplicationPanel(QWidget *parent)
    : QLabel(parent) {
    setObjectName(QStringLiteral("ReplicationPanel"));
    // Rich text lets the lines of failed targets carry a coloured span.
    setTextFormat(Qt::RichText);
    // One line in the status bar, cut where the bar ends: the tooltip holds the whole text,
    // and twenty terminals must not grow the status bar over the form.
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ReplicationPanel::showResults(const ReplicationResults &results) {
    QStringList lines;
    for (const TargetResult &result : results) {
        // Each line is escaped before it is wrapped, so a reason holding < or & is shown as text
        // and not read as markup.
        const QString line = targetStatusLine(result).toHtmlEscaped();
        lines << (result.outcome == TargetResult::Outcome::Failed
                      ? QStringLiteral("<span style=\"color:#b00000\">%1</span>").arg(line)
                      : line);
    }
    setText(lines.join(QStringLiteral(" &nbsp;·&nbsp; ")));
    // The tooltip holds the summary, which leaves out delivered targets, while the label lists
    // every target.
    setToolTip(replicationStatusText(results));
}

} // namespace vta::replication
