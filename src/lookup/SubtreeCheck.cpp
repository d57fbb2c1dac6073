/*
 * Copies a node's check state down its subtree, one level less per recursive call; a null node or
 * no levels left does nothing.
 */
#include "lookup/SubtreeCheck.h"

#include <QTreeWidgetItem>

namespace vta::lookup {

void copyCheckToSubtree(QTreeWidgetItem *node, int levels) {
    if (!node || levels <= 0)
        return;
    const Qt::CheckState state = node->checkState(0);
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem *child = node->child(i);
        child->setCheckState(0, state);
        copyCheckToSubtree(child, levels - 1);
    }
}

} // namespace vta::lookup
