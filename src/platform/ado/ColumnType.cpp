#include "platform/ado/ColumnType.h"

#include "platform/ado/AdoTypes.h"

#include <QRegularExpression>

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

} // namespace

ColumnType columnTypeFromDeclaration(const QString &declared) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([a-z][a-z0-9 ]*?)\s*(?:\(\s*(max|\d+)\s*(?:,\s*(\d+)\s*)?\))?(?:\s.*)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    ColumnType result;
    const auto match = pattern.match(declared);
    if (!match.hasMatch())
        return result;
    const QString name = match.captured(1).toLower().simplified();
    const QString size = match.captured(2).toLower();
    for (const auto &k : kKnown) {
        if (name != QLatin1String(k.name))
            continue;
        result.known = true;
        result.adoType = k.adoType;
        result.definedSize = k.fixedSize;
        if (isTextType(k.adoType) || k.adoType == adotype::VarBinary || k.adoType == adotype::Binary) {
            if (size == QLatin1String("max")) {
                result.adoType = k.adoType == adotype::VarWChar ? adotype::LongVarWChar
                                 : isTextType(k.adoType)        ? adotype::LongVarChar
                                                                : adotype::LongVarBinary;
                result.definedSize = 2147483647;
            } else if (!size.isEmpty()) {
                result.definedSize = size.toLongLong();
            }
        } else if (k.adoType == adotype::Numeric) {
            result.precision = size.isEmpty() ? 18 : size.toInt();
            result.scale = match.captured(3).toInt();
        }
        return result;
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
