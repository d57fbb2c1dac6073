/*
 * Bounds-checks an index into the error collection, raising errnum::ItemNotFound with source
 * ADODB.Errors for any negative index and any index at or past Count().
 */
#include "platform/ado/Error.h"

#include "platform/core/RuntimeError.h"

namespace vta::ado {

const Error &Errors::Item(int index) const {
    if (index < 0 || index >= m_items.size())
        throw RuntimeError(errnum::ItemNotFound,
                           QStringLiteral("No hay ningún error con el índice %1 en la colección.").arg(index),
                           QStringLiteral("ADODB.Errors"));
    return m_items.at(index);
}

} // namespace vta::ado
