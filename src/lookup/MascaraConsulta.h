#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace vta::lookup {

// One record of the query-mask file: which columns a lookup on a table shows and which
// rows it offers. The file is a run of fixed-width records in the Windows code page, each
// field padded with blanks and the record closed by CR LF; there is no header, so the
// file's length tells how many records it holds.
struct MascaraConsulta {
    QString Titulo; // title of the lookup
    QString Tabla;  // table or view; the record's key, matched without regard to case
    QString Campos; // |COL1|COL2|...|, the first column searches and orders
    QString Filtro; // a filter without the word WHERE; blank for none
};

namespace mask {
constexpr qsizetype kTituloWidth = 100;
constexpr qsizetype kTablaWidth = 100;
constexpr qsizetype kCamposWidth = 500;
constexpr qsizetype kFiltroWidth = 500;
constexpr qsizetype kRecordLength = kTituloWidth + kTablaWidth + kCamposWidth + kFiltroWidth + 2; // 1202
} // namespace mask

// The record's bytes: each field cut or padded with blanks to its width, CR LF at the end.
QByteArray maskRecordBytes(const MascaraConsulta &record);
// The fields of one whole record (kRecordLength bytes), as stored: padding included.
MascaraConsulta maskFromRecordBytes(QByteArrayView bytes);

// The masks a new installation starts with.
QList<MascaraConsulta> defaultMasks();

// Appends the records after the last whole record of the file at `path`, creating it.
// False when the file cannot be written.
bool appendMasks(const QString &path, const QList<MascaraConsulta> &records);

// The first record whose table, with NUL characters neutralised and trimmed, equals
// `tabla` trimmed, without regard to case; nothing when the file is missing or no record
// matches. A file cut short or with a damaged tail is read up to its last whole record.
std::optional<MascaraConsulta> findMask(const QString &path, const QString &tabla);

// A stored field as the lookup uses it: NUL characters neutralised, blanks trimmed.
QString maskFieldText(const QString &field);

} // namespace vta::lookup
