#pragma once

#include <QList>

class QLabel;
class QStatusBar;
class QString;

// The status bar's panels show their text whole while the bar has room for it. A panel the
// bar cannot give its text's width shows the beginning of it followed by "…" (in its own
// colours), and its tooltip then holds the whole text; whole again, the panel gets back the
// tooltip it was given. What was set on a panel stays its text(): only the drawing is cut.
//
// The message panels share the room the others leave, each never narrower than a few
// words: a long message never widens the window. The other panels (server, user, database,
// cash register, version) keep their texts' widths while the bar has them.
namespace vta::technicians {

// Call once every panel (label) of the bar is there; `messages` are those whose texts are
// long and change.
void fitStatusPanels(QStatusBar &bar, const QList<QLabel *> &messages);

// The text the panel shows at its present width, as plain text: its whole text, or the
// part that fits followed by "…".
QString shownPanelText(const QLabel &panel);

} // namespace vta::technicians
