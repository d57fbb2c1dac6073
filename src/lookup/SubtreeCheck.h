#pragma once

class QTreeWidgetItem;

namespace vta::lookup {

// How many levels below a node checking it reaches.
inline constexpr int kCheckedSubtreeLevels = 6;

// Every descendant of `node` down to `levels` levels below it takes the check state of its
// parent, level by level, so the whole subtree ends with the node's state.
void copyCheckToSubtree(QTreeWidgetItem *node, int levels = kCheckedSubtreeLevels);

} // namespace vta::lookup
