#include "platform/ado/ColumnType.h"

#include "platform/ado/AdoTypes.h"

#include "platform/core/TextScan.h"

namespace vta::ado {

namespace {

struct Known {
    const char *name;
    int adoType;
    qint64 fixedSize; // size when the declaration gives none
};

constexpr Known kKnown[] = {
    {"varchar", adotype::VarChar, 1},
    {"char", adotype::Char, 1},
    {"nvarchar", adotype::VarWChar, 1},
    {"nchar", adotype::WChar, 1},
    {"character varying", adotype::VarChar, 1},
    {"character", adotype::Char, 1},
    {"text", adotype::LongVarChar, 2147483647},
    {"ntext", adotype::LongVarWChar, 1073741823},
    {"int", adotype::Integer, 4},
    {"integer", adotype::Integer, 4},
    {"smallint", adotype::SmallInt, 2},
    {"tinyint", adotype::UnsignedTinyInt, 1},
    {"bigint", adotype::BigInt, 8},
    {"bit", adotype::Boolean, 2},
    {"boolean", adotype::Boolean, 2},
    {"money", adotype::Currency, 8},
    {"smallmoney", adotype::Currency, 8},
    {"numeric", adotype::Numeric, 19},
    {"decimal", adotype::Numeric, 19},
    {"float", adotype::Double, 8},
    {"double precision", adotype::Double, 8},
    {"double", adotype::Double, 8},
    {"real", adotype::Single, 4},
    {"datetime", adotype::DBTimeStamp, 16},
    {"smalldatetime", adotype::DBTimeStamp, 16},
    {"datetime2", adotype::DBTimeStamp, 16},
    {"timestamp", adotype::DBTimeStamp, 16},
    {"date", adotype::DBDate, 6},
    {"image", adotype::LongVarBinary, 2147483647},
    {"varbinary", adotype::VarBinary, 1},
    {"binary", adotype::Binary, 1},
    {"blob", adotype::LongVarBinary, 2147483647},
};

// The parts of a declaration such as "varchar(30)", "numeric ( 12 , 3 )" or
// "int identity(1,1)": a name of letters, digits and spaces, a size or not, then words.
struct Declaration {
    QStringView name;
    QStringView size; // digits or "max"
    QStringView scale;
};

// Nothing, a final line feed alone, or a blank and then words up to the end of the line.
bool wordsToTheEnd(QStringView text, qsizetype at) {
    if (scan::endsAt(text, at))
        return true;
    if (!scan::isBlank(text[at]))
        return false;
    const qsizetype lineEnd = text.indexOf(u'\n', at + 1);
    return lineEnd < 0 || lineEnd == text.size() - 1;
}

// "(max)", "(12)" or "(12, 3)" at `at`, blanks allowed inside: the position after it, or -1.
qsizetype readSize(QStringView text, qsizetype at, Declaration *parts) {
    if (scan::charAt(text, at) != u'(')
        return -1;
    at = scan::skipBlanks(text, at + 1);
    const QStringView max = text.mid(at, 3);
    const qsizetype sizeLength = max.compare(u"max", Qt::CaseInsensitive) == 0 ? 3 : scan::digitsAt(text, at);
    if (sizeLength == 0)
        return -1;
    parts->size = text.mid(at, sizeLength);
    at = scan::skipBlanks(text, at + sizeLength);
    if (scan::charAt(text, at) == u',') {
        at = scan::skipBlanks(text, at + 1);
        const qsizetype scaleLength = scan::digitsAt(text, at);
        if (scaleLength == 0)
            return -1;
        parts->scale = text.mid(at, scaleLength);
        at = scan::skipBlanks(text, at + scaleLength);
    }
    return scan::charAt(text, at) == u')' ? at + 1 : -1;
}

// What follows the name at `at`: blanks, a size or not, then words to the end of the line.
bool readRest(QStringView text, qsizetype at, Declaration *parts) {
    const qsizetype afterBlanks = scan::skipBlanks(text, at);
    Declaration sized;
    const qsizetype afterSize = readSize(text, afterBlanks, &sized);
    if (afterSize >= 0 && wordsToTheEnd(text, afterSize)) {
        parts->size = sized.size;
        parts->scale = sized.scale;
        return true;
    }
    // Without the size, the words may begin at any of the blanks.
    for (qsizetype blank = at; blank <= afterBlanks; ++blank) {
        if (wordsToTheEnd(text, blank))
            return true;
    }
    return false;
}

const Known *knownType(QStringView name) {
    const QString folded = name.toString().toLower().simplified();
    for (const auto &k : kKnown) {
        if (folded == QLatin1String(k.name))
            return &k;
    }
    return nullptr;
}

// No known name is longer than this, blanks included.
constexpr qsizetype kLongestKnownName = 32;

// The shortest name after which the rest reads as a size and words, unless a longer such name
// is a known type: "character varying(10)" is a variable text of 10, not "character" followed
// by a word.
bool readDeclaration(QStringView text, Declaration *parts) {
    const qsizetype start = scan::skipBlanks(text, 0);
    if (!scan::isLetter(scan::charAt(text, start)))
        return false;
    bool found = false;
    for (qsizetype end = start + 1;; ++end) {
        Declaration reading;
        if (readRest(text, end, &reading)) {
            reading.name = text.mid(start, end - start);
            if (!found || knownType(reading.name)) {
                *parts = reading;
                found = true;
            }
        }
        if (found && end - start >= kLongestKnownName)
            return true;
        const QChar next = scan::charAt(text, end);
        if (!scan::isLetter(next) && !scan::isDigit(next) && next != u' ')
            return found;
    }
}

} // namespace

ColumnType columnTypeFromDeclaration(const QString &declared) {
    ColumnType result;
    Declaration parts;
    if (!readDeclaration(declared, &parts))
        return result;
    const Known *k = knownType(parts.name);
    if (!k)
        return result;
    const QString size = parts.size.toString().toLower();
    result.known = true;
    result.adoType = k->adoType;
    result.definedSize = k->fixedSize;
    if (isTextType(k->adoType) || k->adoType == adotype::VarBinary || k->adoType == adotype::Binary) {
        if (size == QLatin1String("max")) {
            result.adoType = k->adoType == adotype::VarWChar ? adotype::LongVarWChar
                             : isTextType(k->adoType)        ? adotype::LongVarChar
                                                             : adotype::LongVarBinary;
            result.definedSize = 2147483647;
        } else if (!size.isEmpty()) {
            result.definedSize = size.toLongLong();
        }
    } else if (k->adoType == adotype::Numeric) {
        result.precision = size.isEmpty() ? 18 : size.toInt();
        result.scale = parts.scale.toInt();
    }
    return result;
}

int schemaDataType(int adoType) {
    switch (adoType) {
    case adotype::VarChar:
    case adotype::Char:
    case adotype::LongVarChar:
        return adotype::Char;
    case adotype::VarWChar:
    case adotype::WChar:
    case adotype::LongVarWChar:
        return adotype::WChar;
    case adotype::VarBinary:
    case adotype::LongVarBinary:
        return adotype::Binary;
    default:
        return adoType;
    }
}

bool isTextType(int adoType) {
    switch (adoType) {
    case adotype::VarChar:
    case adotype::Char:
    case adotype::LongVarChar:
    case adotype::VarWChar:
    case adotype::WChar:
    case adotype::LongVarWChar:
        return true;
    default:
        return false;
    }
}

} // namespace vta::ado
