/*
 * Lets a layout request reach QTabWidget only when the widget's size or the tab bar's hints differ
 * from those recorded at the last request let through.
 */
#include "technicians/SteadyTabWidget.h"

#include <QEvent>
#include <QTabBar>

namespace vta::technicians {

bool SteadyTabWidget::event(QEvent *event) {
    // While hidden, every request passes through and nothing is recorded.
    if (event->type() == QEvent::LayoutRequest && isVisible()) {
        const QSize barHint = tabBar()->sizeHint();
        const QSize barMinimum = tabBar()->minimumSizeHint();
        if (m_placed && size() == m_size && barHint == m_barHint && barMinimum == m_barMinimum) {
            updateGeometry();
            return true;
        }
        m_placed = true;
        m_size = size();
        m_barHint = barHint;
        m_barMinimum = barMinimum;
    }
    return QTabWidget::event(event);
}

} // namespace vta::technicians
