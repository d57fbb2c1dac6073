#pragma once

#include <QString>

namespace vta::ado {

// A name written between double quotes for SQLite, with inner quotes doubled.
inline QString quotedIdentifier(const QString &identifier) {
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

} // namespace vta::ado
