#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace vta::test {

// Counts the paints a widget gets: what the operator sees change, not what a grab redraws.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace vta::test
