#pragma once

class QLabel;
class QStatusBar;
class QString;

// The status bar's panels show their text whole while the bar has room for it. A panel the
// bar cannot give its text's width shows the beginning of it followed by "…" (in its own
// colours), and its tooltip then holds the whole text; whole again, the panel gets back the
// tooltip it was given. What was set on a panel stays its text(): only the drawing is cut.
//
// The bar's room goes first to the panels' texts: a panel keeps its text's width up to
// about twenty characters (or the minimum width it was given, if wider), and only the
// longer texts are shortened when the bar is narrow.
namespace vta::technicians {

// Call once every panel (label) of the bar is there.
void fitStatusPanels(QStatusBar &bar);

// The text the panel shows at its present width, as plain text: its whole text, or the
// part that fits followed by "…".
QString shownPanelText(const QLabel &panel);

} // namespace vta::technicians
