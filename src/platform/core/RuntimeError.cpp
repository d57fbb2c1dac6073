#include "platform/core/RuntimeError.h"

namespace vta {

// Builds the what() text once, as the number, a colon and the description, and keeps it so the
// returned pointer lives as long as the error.
RuntimeError::RuntimeError(qint32 number, QString description, QString source)
    : m_number(number)
    , m_description(std::move(description))
    , m_source(std::move(source))
    , m_what(QStringLiteral("%1: %2").arg(m_number).arg(m_description).toStdString()) {}

} // namespace vta
