#include "lookup/Lib_FrmCons3.h"

namespace vta::lookup {

// Scaffold: the window's behaviour comes with the list window's own change.
Lib_FrmCons3::Lib_FrmCons3(QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Lib_FrmCons3"));
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

void Lib_FrmCons3::Form_Load() {}
void Lib_FrmCons3::Form_Unload() {}
void Lib_FrmCons3::useSingleColumn(const QString &) {}
void Lib_FrmCons3::addRow(const QString &, bool) {}
void Lib_FrmCons3::hideNewSearch() {}
void Lib_FrmCons3::uncheckAll() {}
void Lib_FrmCons3::fitWidthToCharacters(int) {}

} // namespace vta::lookup
