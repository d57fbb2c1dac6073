#include "lookup/Lib_ClsCons3.h"

namespace vta::lookup {

// Scaffold: the controller's behaviour comes with its own change.
Lib_ClsCons3::Lib_ClsCons3() = default;
Lib_ClsCons3::~Lib_ClsCons3() = default;

void Lib_ClsCons3::CheckOpciones(const QString &, QStringList *, const QStringList &) {}
QString Lib_ClsCons3::MenuOpciones(const QString &, const QStringList &) {
    return {};
}
void Lib_ClsCons3::ConsultaSearch(const QString &, QStringList *, const QString &, QString &, QString &,
                                  const QString &, bool, const QString &) {}
QString Lib_ClsCons3::ConsultaDesdeArchivo(const QString &, const QString &, const QString &) {
    return {};
}

Lib_ClsCons3 &lookupController() {
    static Lib_ClsCons3 controller;
    return controller;
}

} // namespace vta::lookup
