#pragma once

#include <QString>
#include <QStringList>

// The search as the operator types in the tree lookup: a node's text is its code, " - ",
// and its description.
namespace vta::lookup {

// Whether the code part or the description part of `text` (split at its first "-", both
// trimmed) begins with `search`, letter case ignored. A text without "-" is all code.
bool nodeTextMatches(const QString &text, const QString &search);

// The index of the first of `texts` that matches `search`, -1 when none does.
qsizetype firstMatchingNode(const QStringList &texts, const QString &search);

} // namespace vta::lookup
