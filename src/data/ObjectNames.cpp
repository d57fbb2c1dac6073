/*
 * Splits and tidies object and file names using plain string searches. Each failure raises a
 * RuntimeError through invalidProcedureCall. stSTF and StripOwner also change the string the
 * caller passed in.
 */
#include "data/ObjectNames.h"

#include "platform/core/RuntimeError.h"

namespace vta::data {

namespace {

[[noreturn]] void invalidProcedureCall() {
    throw RuntimeError(errnum::InvalidProcedureCall, QStringLiteral("Llamada a procedimiento no válida"));
}

} // namespace

QString stSTF(QString &rsName, bool rnPart) {
    const qsizetype firstDot = rsName.indexOf(QLatin1Char('.'));
    // Any two dots count, wherever they are: "a.b.c" goes to StripOwner, which returns "b.c" and
    // stores it in rsName.
    const bool secondDot = firstDot >= 0 && rsName.indexOf(QLatin1Char('.'), firstDot + 1) >= 0;
    if (secondDot)
        return StripOwner(rsName);
    if (rnPart)
        return firstDot < 0 ? rsName : rsName.mid(firstDot + 1);
    if (firstDot < 0)
        invalidProcedureCall();
    return rsName.left(firstDot);
}

QString AddBrackets(const QString &rObjName) {
    if (rObjName.contains(QLatin1Char(' ')) && !rObjName.startsWith(QLatin1Char('[')))
        return QLatin1Char('[') + rObjName + QLatin1Char(']');
    return rObjName;
}

QString StripConnect(const QString &rsTblName) {
    const qsizetype arrow = rsTblName.indexOf(QLatin1String("->"));
    if (arrow < 0)
        return rsTblName;
    if (arrow == 0)
        invalidProcedureCall();
    // For "CLIENTES ->REMOTA" the arrow is at index 9, so left(8) gives "CLIENTES", without the
    // blank.
    return rsTblName.left(arrow - 1);
}

QString StripBrackets(const QString &rsObjName) {
    if (!rsObjName.startsWith(QLatin1Char('[')))
        return rsObjName;
    // A lone "[" has size 1. From two characters on, the first and last are dropped, whatever the
    // last one is.
    if (rsObjName.size() < 2)
        invalidProcedureCall();
    return rsObjName.mid(1, rsObjName.size() - 2);
}

QString StripOwner(QString &rsTblName) {
    const qsizetype dot = rsTblName.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        rsTblName = rsTblName.mid(dot + 1);
    return rsTblName;
}

QString StripFileName(const QString &rsFileName) {
    const qsizetype separator =
        std::max(rsFileName.lastIndexOf(QLatin1Char('\\')), rsFileName.lastIndexOf(QLatin1Char('/')));
    return separator < 0 ? QString() : rsFileName.left(separator);
}

} // namespace vta::data
