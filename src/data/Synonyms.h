#pragma once

#include <QString>

// The text steps every statement goes through before it reaches the connection: the
// administrator marker "@Admin_" that scripts put in front of object names, and the
// synonyms ("SS_" names) through which a non-administrator reaches the company's shared
// tables. Every test and replacement ignores letter case; string literals are never
// touched.
namespace vta::data {

// The text with every "@Admin_" removed.
QString removeAdminMarkers(const QString &sql);

// What SS_TSinonimos answers: an administrator keeps the tables (markers removed); for
// everybody else the shared tables become their synonyms, unless the statement reads
// MV_ASIENTOS while the confidentiality setting is off.
QString synonymsFor(const QString &sql, bool esAdmin, bool confidencialidad);

// The rewriting step in front of execution: statements that both create and drop (the
// schema scripts) go through the synonyms unless they are marked or delete; everything
// else only loses its markers.
QString rewriteForExecution(const QString &sql, bool esAdmin, bool confidencialidad);

} // namespace vta::data
