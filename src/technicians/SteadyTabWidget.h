#pragma once

#include <QSize>
#include <QTabWidget>

namespace vta::technicians {

// A tab widget that places its tab bar and pages again only when the tab bar's size changed.
//
// A page whose contents change size (a description label given a longer text, a field
// restyled) asks the widgets above it for a new layout. QTabWidget answers every such request
// by placing its parts again and repainting itself whole, every page's widget included, which
// on the record's tab is the eleven fields, their captions and the descriptions at each
// technician loaded. When the tab bar is as it was, the places cannot change: the request is
// only passed on (the pages' sizes may matter to the window), and what changed repaints itself.
class SteadyTabWidget : public QTabWidget {
    Q_OBJECT

public:
    using QTabWidget::QTabWidget;

protected:
    bool event(QEvent *event) override;

private:
    bool m_placed = false;
    QSize m_size;
    QSize m_barHint;
    QSize m_barMinimum;
};

} // namespace vta::technicians
