/*
 * Reads and writes the query-mask file as fixed-width records. maskRecordBytes encodes each field
 * to the Windows code page and cuts or pads it to its width, and maskFromRecordBytes slices the
 * same widths back at running offsets. appendMasks writes a batch of encoded records after the
 * last whole record of the file. findMask reads one record length at a time until a record's table
 * matches. Both directions share the widths in the mask namespace, so changing one moves the
 * fields of every stored record.
 */
#include "lookup/MascaraConsulta.h"

#include "lookup/Windows1252.h"
#include "platform/support/AppFolder.h"
#include "platform/support/TextFunctions.h"

#include <QFile>

namespace vta::lookup {

namespace {

// The cut is made on the encoded bytes, so the width counts bytes, not characters. For example
// "AB" at width 5 becomes "AB" plus three blanks. After left() the size never exceeds the width,
// so the padding count is never negative.
QByteArray fixedWidth(const QString &text, qsizetype width) {
    QByteArray bytes = toWindows1252(text).left(width);
    bytes.append(width - bytes.size(), ' ');
    return bytes;
}

// The slice keeps the padding. Callers pass a whole record, so offset plus width stays inside it;
// maskFieldText trims the text later.
QString field(QByteArrayView record, qsizetype offset, qsizetype width) {
    return fromWindows1252(record.sliced(offset, width));
}

// Every default has an empty filter; the literals are plain ASCII, so reading them as Latin-1
// keeps them as written.
MascaraConsulta defaultMask(const char *titulo, const char *tabla, const char *campos) {
    return {QString::fromLatin1(titulo), QString::fromLatin1(tabla), QString::fromLatin1(campos), QString()};
}

} // namespace

QByteArray maskRecordBytes(const MascaraConsulta &record) {
    QByteArray bytes;
    bytes.reserve(mask::kRecordLength);
    // The table is stored as given: its padding absorbs trailing blanks anyway.
    bytes += fixedWidth(record.Titulo.trimmed(), mask::kTituloWidth);
    bytes += fixedWidth(record.Tabla, mask::kTablaWidth);
    bytes += fixedWidth(record.Campos.trimmed(), mask::kCamposWidth);
    bytes += fixedWidth(record.Filtro.trimmed(), mask::kFiltroWidth);
    // The CR LF closes the record: 100 + 100 + 500 + 500 + 2 makes the 1202 bytes of
    // kRecordLength.
    bytes += "\r\n";
    return bytes;
}

// Only the first 1200 bytes are read; the closing CR LF is never looked at.
MascaraConsulta maskFromRecordBytes(QByteArrayView bytes) {
    MascaraConsulta record;
    qsizetype offset = 0;
    record.Titulo = field(bytes, offset, mask::kTituloWidth);
    offset += mask::kTituloWidth;
    record.Tabla = field(bytes, offset, mask::kTablaWidth);
    offset += mask::kTablaWidth;
    record.Campos = field(bytes, offset, mask::kCamposWidth);
    offset += mask::kCamposWidth;
    record.Filtro = field(bytes, offset, mask::kFiltroWidth);
    return record;
}

QList<MascaraConsulta> defaultMasks() {
    return {
        defaultMask("ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"),
        defaultMask("CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"),
        defaultMask("PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"),
        defaultMask("CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"),
        defaultMask("VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"),
        defaultMask("TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"),
        defaultMask("MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"),
        defaultMask("CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"),
        defaultMask("TAREAS", "V_TA_Tareas  ", "|Descripcion|IdTarea|"),
        defaultMask("UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"),
        defaultMask("DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"),
    };
}

bool appendMasks(const QString &path, const QList<MascaraConsulta> &records) {
    QFile file(path);
    // ReadWrite creates the file when it is missing, so a new installation can be seeded through
    // this same call.
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // A torn last record is overwritten: new records start after the last whole one.
    if (!file.seek((file.size() / mask::kRecordLength) * mask::kRecordLength))
        return false;
    QByteArray bytes;
    for (const MascaraConsulta &record : records)
        bytes += maskRecordBytes(record);
    // The resize drops whatever lay past the new records. For example, a 2500-byte file (two
    // records and 96 torn bytes) is written from 2404; with no records to write, the resize alone
    // cuts it back to 2404.
    return file.write(bytes) == bytes.size() && file.resize(file.pos());
}

QString maskFieldText(const QString &field) {
    // NUL padding left by other tools becomes a blank, which the trim then drops.
    return support::filterCharacter(field, QChar(0)).trimmed();
}

std::optional<MascaraConsulta> findMask(const QString &path, const QString &tabla) {
    QFile file(support::existingFileIgnoringCase(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString wanted = tabla.trimmed();
    // The loop ends only on a match or on a short read, which covers both the end of the file and
    // a torn last record.
    for (;;) {
        const QByteArray bytes = file.read(mask::kRecordLength);
        if (bytes.size() < mask::kRecordLength)
            return std::nullopt;
        MascaraConsulta record = maskFromRecordBytes(bytes);
        // The stored table goes through the same NUL filtering and trimming the lookup applies,
        // while the wanted name was trimmed once before the loop.
        if (maskFieldText(record.Tabla).compare(wanted, Qt::CaseInsensitive) == 0)
            return record;
    }
}

} // namespace vta::lookup
