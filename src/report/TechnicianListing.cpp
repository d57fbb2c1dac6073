/*
 * Reads the technicians' listing and turns it into a print table. readTechnicianLines runs the
 * statement from listingStatement and builds one line per row, including the province name and the
 * smallest photo. After closing the recordset it fills in each supplier name, then sorts the lines
 * by code as numbers when the order is by code. technicianTable then lays those lines out under a
 * title and a subtitle, with one picture per row.
 */
#include "report/TechnicianListing.h"

#include "app/SettingsSnapshot.h"
#include "data/DB_Dll.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RuntimeError.h"
#include "platform/support/ValueConversions.h"
#include "technicians/PhotoFiles.h"
#include "technicians/PhotoPaths.h"
#include "technicians/TechnicianRecord.h"
#include "technicians/TextoABooleano.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

namespace vta::report {

namespace {

constexpr int kPhotoPixels = 160; // the largest side of a photo as the list holds it

QString text(ado::Recordset &rs, const char *column) {
    // Every text field is trimmed, so blanks stored in the columns never reach the report.
    return support::valueToText(rs.Fields()[QLatin1String(column)].Value()).trimmed();
}

// The smallest picture of the technician: its thumbnail in the photo folder's "thumbs4"
// (as the window finds it), else the file its Fotografia column names.
QString smallestPhoto(const QString &code, const QString &fotografia, const QString &photoFolder) {
    const QString stem = technicians::photoFileStem(code);
    // A code with no stem, or no photo folder, skips the thumbnail search.
    if (!stem.isEmpty() && !photoFolder.isEmpty()) {
        // A .jpg thumbnail is preferred over a .bmp one.
        for (const char *suffix : {".jpg", ".bmp"}) {
            const QString thumbnail = photoFolder + QStringLiteral("thumbs4/") + stem + QLatin1String(suffix);
            if (technicians::ExisteRuta(thumbnail))
                return technicians::localFilePath(thumbnail);
        }
    }
    // Quotes around the stored path are removed before it is resolved; an empty Fotografia column
    // is resolved but never used.
    const QString resolved = technicians::ResolverRuta(QString(fotografia).remove(QLatin1Char('"')));
    if (!fotografia.isEmpty() && technicians::ExisteRuta(resolved))
        return technicians::localFilePath(resolved);
    return {};
}

// A code that is a number (blanks around it allowed), as that number; -1 otherwise.
int codeNumber(const QString &code) {
    const QString digits = code.trimmed();
    // Allowing at most nine digits keeps toInt inside int (999,999,999 at most). For example " 42
    // " gives 42, while "4a" or "" gives -1.
    if (digits.isEmpty() || digits.size() > 9)
        return -1;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    return digits.toInt();
}

} // namespace

QString listingStatement(ListingOrder order, ListingRows rows) {
    QString sql = QStringLiteral("SELECT T.IdTecnico, T.Nombre, T.Cargo, T.Localidad, T.IdProvincia, "
                                 "E.DESCRIPCION AS Provincia, T.Telefono, T.CostoHora, T.Fotografia, T.Baja "
                                 "FROM V_TA_TECNICOS T LEFT JOIN TA_ESTADOS E ON E.CODIGO = T.IdProvincia");
    switch (rows) {
    case ListingRows::Active:
        // A technician whose Baja is NULL counts as active.
        sql += QStringLiteral(" WHERE (T.Baja = 0 OR T.Baja IS NULL)");
        break;
    case ListingRows::Deleted:
        sql += QStringLiteral(" WHERE T.Baja = 1");
        break;
    case ListingRows::All:
        break;
    }
    // In name order, two technicians with the same name are ordered by their code.
    sql += order == ListingOrder::Name ? QStringLiteral(" ORDER BY T.Nombre, T.IdTecnico")
                                       : QStringLiteral(" ORDER BY T.IdTecnico");
    return sql;
}

bool codeComesFirst(const QString &a, const QString &b) {
    const int x = codeNumber(a), y = codeNumber(b);
    // Numeric codes compare by value, so "9" comes before "10".
    if (x >= 0 && y >= 0)
        return x < y;
    // A numeric code comes before a non-numeric one, so "9" comes before "A1".
    if ((x >= 0) != (y >= 0))
        return x >= 0;
    // Two non-numeric codes compare as trimmed text, which is case-sensitive.
    return a.trimmed() < b.trimmed();
}

std::optional<QList<TechnicianLine>> readTechnicianLines(data::DB_Dll &db, ListingOrder order,
                                                         ListingRows rows, const QString &photoFolder) {
    QString sql = listingStatement(order, rows);
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // A recordset that did not open gives nullopt, so the caller can tell a failed read from an
    // empty list.
    if (rs.State() == ado::objectstate::Closed)
        return std::nullopt;
    // Each technician's supplier is a setting: one read of the settings answers them all.
    const app::SettingsSnapshot settings;
    QHash<QString, QString> supplierNames;
    QList<TechnicianLine> lines;
    const QLocale locale;
    for (; !rs.Eof(); rs.MoveNext()) {
        TechnicianLine line;
        line.code = text(rs, "IdTecnico");
        line.name = text(rs, "Nombre");
        line.position = text(rs, "Cargo");
        line.locality = text(rs, "Localidad");
        line.province = text(rs, "Provincia");
        // When TA_ESTADOS has no row for the code, the join leaves Provincia empty and the raw
        // code is shown instead.
        if (line.province.isEmpty())
            line.province = text(rs, "IdProvincia");
        line.telephone = text(rs, "Telefono");
        const Variant cost = rs.Fields()[QStringLiteral("CostoHora")].Value();
        if (!cost.isNull() && !cost.isEmpty())
            line.hourlyCost = locale.toString(cost.toDouble(), 'f', 2);
        const Variant baja = rs.Fields()[QStringLiteral("Baja")].Value();
        // The deleted mark needs a non-empty value that TextoABooleano reads as true, with false
        // as the fallback.
        line.deleted = !baja.isNull() && !baja.isEmpty() &&
                       technicians::TextoABooleano(support::valueToText(baja), false);
        line.photoFile = smallestPhoto(line.code, text(rs, "Fotografia"), photoFolder);
        lines << line;
    }
    // The recordset is closed before the supplier lookups below, which use the same session.
    db.CierraRecordset(rs);

    for (TechnicianLine &line : lines) {
        const QString supplier = technicians::supplierOf(line.code).value_or(QString());
        if (supplier.isEmpty())
            continue;
        // Each supplier is looked up once per read. A supplier with no description shows its code.
        if (!supplierNames.contains(supplier)) {
            const QString name = technicians::supplierDescription(db, supplier);
            supplierNames.insert(supplier, name.isEmpty() ? supplier : name);
        }
        line.supplier = supplierNames.value(supplier);
    }
    // Code order is sorted again in the program with codeComesFirst, so codes are ordered as
    // numbers. The stable sort keeps the statement's order for codes that compare equal.
    if (order == ListingOrder::Code)
        std::stable_sort(lines.begin(), lines.end(), [](const TechnicianLine &a, const TechnicianLine &b) {
            return codeComesFirst(a.code, b.code);
        });
    return lines;
}

QString listingSubtitle(ListingOrder order, ListingRows rows) {
    const QString by = order == ListingOrder::Name ? QStringLiteral("Ordenados por nombre")
                                                   : QStringLiteral("Ordenados por código");
    switch (rows) {
    case ListingRows::Active:
        return by + QStringLiteral(" · Activos");
    case ListingRows::Deleted:
        return by + QStringLiteral(" · Dados de baja");
    case ListingRows::All:
        break;
    }
    return by + QStringLiteral(" · Todos");
}

print::PrintTable technicianTable(const QList<TechnicianLine> &lines, ListingOrder order, ListingRows rows,
                                  const QString &company) {
    print::PrintTable table;
    table.company = company;
    table.title = QStringLiteral("Listado de Técnicos");
    table.subtitle = listingSubtitle(order, rows);
    table.printedAt = QDateTime::currentDateTime();
    table.columns = {{QStringLiteral("Código"), 0.6},
                     {QStringLiteral("Nombre"), 1.8},
                     {QStringLiteral("Cargo"), 2.2},
                     {QStringLiteral("Localidad"), 1.6},
                     {QStringLiteral("Provincia"), 1.2},
                     {QStringLiteral("Teléfono"), 1.4},
                     {QStringLiteral("Costo hora"), 0.9, true},
                     {QStringLiteral("Proveedor"), 2.1},
                     {QStringLiteral("Foto"), 0.6}};
    // Column 8 is "Foto", whose text cell is left empty for the picture.
    table.pictureColumn = 8;
    for (const TechnicianLine &line : lines) {
        QString name = line.name;
        // The "(baja)" mark is only needed in the All view, since the other two views hold only
        // one kind of technician.
        if (rows == ListingRows::All && line.deleted)
            name += QStringLiteral(" (baja)");
        table.rows << QStringList{line.code,       name,          line.position,
                                  line.locality,   line.province, line.telephone,
                                  line.hourlyCost, line.supplier, QString()};
        QImage picture;
        if (!line.photoFile.isEmpty()) {
            // Read small: a photo of many megapixels is never held whole for a thumbnail. A
            // file that is no picture leaves the cell empty.
            try {
                picture = technicians::readPhoto(line.photoFile, QSize(kPhotoPixels, kPhotoPixels)).picture;
            } catch (const RuntimeError &) {
                picture = QImage();
            }
        }
        // A picture is appended for every row, empty ones included, so pictures stays aligned with
        // rows by index.
        table.pictures << picture;
    }
    return table;
}

} // namespace vta::report
