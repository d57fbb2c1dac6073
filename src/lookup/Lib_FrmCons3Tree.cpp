#include "lookup/Lib_FrmCons3Tree.h"

namespace vta::lookup {

// Scaffold: the window's behaviour comes with the tree window's own change.
Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Lib_FrmCons3Tree"));
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

void Lib_FrmCons3Tree::Form_Load() {}

} // namespace vta::lookup
