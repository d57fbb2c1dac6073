#pragma once

// Texts an operator, a file or another database may hand the program, chosen to break a
// statement, a file format or a widget: quotes that close a literal, a statement tacked on,
// backslashes, a NUL, a text far wider than any column, letters outside ASCII and control
// characters.

#include <QList>
#include <QString>

namespace vta::test {

struct HostileInput {
    const char *name;
    QString text;
};

inline QList<HostileInput> hostileInputs() {
    return {
        {"quotes", QStringLiteral("O'Brien \"el 'Tano'\"")},
        {"tautology", QStringLiteral("x' OR '1'='1")},
        {"statement", QStringLiteral("'; DROP TABLE V_TA_TECNICOS --")},
        // An engine that reads a backslash as an escape would let this quote end the text.
        {"backslashes", QStringLiteral("C:\\Fotos\\' OR '1'='1' -- \\")},
        {"NUL", QStringLiteral("an") + QChar(0) + QStringLiteral("a' OR '1'='1")},
        {"10 000 characters", QString(10000, QChar(0x00D1))}, // Ñ
        {"accents and emoji", QString::fromUtf8("Peña Ñandú – São Tomé 😀 ü")},
        {"tab", QStringLiteral("Mitre\t100")},
        {"CR", QStringLiteral("Mitre\r100")},
        {"LF", QStringLiteral("Mitre\n100; DROP TABLE V_TA_TECNICOS")},
        {"ESC", QStringLiteral("Mitre") + QChar(0x1B) + QStringLiteral("100")},
        {"DEL", QStringLiteral("Mitre") + QChar(0x7F) + QStringLiteral("100")},
    };
}

} // namespace vta::test
