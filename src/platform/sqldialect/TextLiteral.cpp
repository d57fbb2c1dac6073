#include "platform/sqldialect/TextLiteral.h"

namespace vta::sql {

// Copied a run at a time: the adapter quotes long texts (a padded key bound) on every lookup.
QString textLiteral(QStringView text) {
    QString literal;
    literal.reserve(text.size() + 2);
    literal += QLatin1Char('\'');
    qsizetype copied = 0;
    for (qsizetype quote = text.indexOf(u'\''); quote >= 0; quote = text.indexOf(u'\'', quote + 1)) {
        literal += text.sliced(copied, quote + 1 - copied);
        literal += QLatin1Char('\'');
        copied = quote + 1;
    }
    literal += text.sliced(copied);
    literal += QLatin1Char('\'');
    return literal;
}

} // namespace vta::sql
