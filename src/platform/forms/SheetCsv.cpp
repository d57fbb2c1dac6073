/*
 * Writes a SheetModel as CSV text. forDecimal chooses the field separator from the decimal sign,
 * csvField quotes a single value, sheetCsv builds the header line and then each row in view order,
 * and writeSheetCsv saves the result to a file.
 */
#include "platform/forms/SheetCsv.h"

#include "platform/forms/ColumnKind.h"
#include "platform/forms/DecimalSeparator.h"
#include "platform/forms/SheetModel.h"

#include <QSaveFile>
#include <QStringList>

namespace vta::forms {

CsvFormat CsvFormat::operatorFormat() {
    return forDecimal(decimalSeparator());
}

CsvFormat CsvFormat::forDecimal(QChar decimal) {
    CsvFormat format;
    format.decimal = decimal;
    // Example: a decimal "," gives the separator ";", so "1234,5" needs no quotes. Any other
    // decimal sign gives ",".
    format.separator = decimal == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
    return format;
}

QString csvField(const QString &value, QChar separator) {
    // Example: a"b becomes "a""b", and " x" is quoted for its leading blank. An empty value is
    // never quoted.
    const bool quoted = value.contains(separator) || value.contains(QLatin1Char('"')) ||
                        value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) ||
                        (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!quoted)
        return value;
    QString inner = value;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString sheetCsv(const SheetModel &model, const CsvFormat &format) {
    const int columns = model.columnCount();
    QList<bool> numeric;
    QStringList header;
    for (int column = 0; column < columns; ++column) {
        const ColumnKind kind = columnKind(model.columnType(column));
        numeric << (kind == ColumnKind::Integer || kind == ColumnKind::Fractional);
        header << csvField(model.headerData(column, Qt::Horizontal).toString(), format.separator);
    }
    const QLatin1String lineEnd("\r\n");
    QString csv = header.join(format.separator) + lineEnd;
    for (int row = 0; row < model.totalRows(); ++row) {
        QStringList fields;
        for (int column = 0; column < columns; ++column) {
            QString text;
            const Variant value = model.cellValue(row, column);
            // In number columns, Null, Empty, binary and boolean values fall back to the shown
            // text. Example: 1234.5 with decimal "," is written as 1234,5.
            if (numeric[column] && !value.isNull() && !value.isEmpty() &&
                value.type() != Variant::Type::Binary && value.type() != Variant::Type::Boolean) {
                // The engine's own digits, with the decimal point the spreadsheet reads.
                text = value.toString();
                text.replace(QLatin1Char('.'), format.decimal);
            } else {
                text = model.cellText(row, column);
            }
            fields << csvField(text, format.separator);
        }
        csv += fields.join(format.separator) + lineEnd;
    }
    return csv;
}

bool writeSheetCsv(const SheetModel &model, const QString &path, const CsvFormat &format, QString *why) {
    QSaveFile file(path);
    // Each step runs only when the one before it succeeded. Without commit, QSaveFile discards its
    // temporary file and the existing file stays as it was.
    const bool written = file.open(QIODevice::WriteOnly) && file.write("\xEF\xBB\xBF") == 3 &&
                         file.write(sheetCsv(model, format).toUtf8()) >= 0 && file.commit();
    if (!written && why)
        *why = file.errorString();
    return written;
}

} // namespace vta::forms
