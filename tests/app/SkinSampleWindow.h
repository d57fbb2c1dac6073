#pragma once

#include <QWidget>

class QStatusBar;

// A small window with one of each control a skin must dress (toolbar, tabs, group box,
// labels, line edits, check box, buttons, status bar), some of them disabled.
class SkinSampleWindow : public QWidget {
public:
    SkinSampleWindow();
    QStatusBar *bar = nullptr;
};
