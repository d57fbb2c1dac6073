/*
 * Reads a text flag as a bool by matching its upper-cased form against one fixed word list, chosen
 * by the default.
 */
#include "technicians/TextoABooleano.h"

#include <QStringList>

namespace vta::technicians {

bool TextoABooleano(const QString &Texto, bool Defecto) {
    static const QStringList kFalse = {QStringLiteral("FALSE"), QStringLiteral("FALSO"), QStringLiteral("0"),
                                       QStringLiteral("NO"), QStringLiteral("N")};
    static const QStringList kTrue = {QStringLiteral("TRUE"), QStringLiteral("VERDADERO"),
                                      QStringLiteral("1"), QStringLiteral("SI"), QStringLiteral("S")};
    const QString upper = Texto.toUpper();
    // Only the list opposite the default is checked, so an empty string gives the default.
    return Defecto ? !kFalse.contains(upper) : kTrue.contains(upper);
}

} // namespace vta::technicians
