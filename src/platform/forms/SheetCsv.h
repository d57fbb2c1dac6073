#pragma once

#include <QChar>
#include <QString>

class QLocale;

namespace vta::forms {

class SheetModel;

// How a sheet is written as CSV for a spreadsheet of the operator's locale: where the
// decimal sign is a comma (Spanish), fields are separated by ";", otherwise by ",".
struct CsvFormat {
    QChar separator = QLatin1Char(';');
    QChar decimal = QLatin1Char(',');

    // The format for the program's decimal separator (decimalSeparator()).
    static CsvFormat operatorFormat();
    static CsvFormat forDecimal(QChar decimal);
};

// One field, between double quotes (inner ones doubled) when it holds the separator, a
// quote, a line break or blanks at either end, as it is otherwise.
QString csvField(const QString &value, QChar separator);

// The sheet as CSV text: a line of the column names, then each row in the order the sheet
// shows them, lines ended by CR LF. Numbers carry the format's decimal sign and no
// thousands separator; the other values are written as the sheet shows them.
QString sheetCsv(const SheetModel &model, const CsvFormat &format);

// Writes sheetCsv to `path` in UTF-8 with a byte-order mark (by which spreadsheets tell
// UTF-8 from the system's code page). The file is replaced only once it is whole. False,
// with the reason in `why`, when it could not be written.
bool writeSheetCsv(const SheetModel &model, const QString &path, const CsvFormat &format,
                   QString *why = nullptr);

} // namespace vta::forms
