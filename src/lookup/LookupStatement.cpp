/*
 * Builds the SELECT text a lookup runs, in one of three ways. givenStatement appends a WHERE to
 * the caller's own statement. maskStatement assembles a TOP-limited, with(nolock), ordered query
 * from a mask record, and refuses any result that is not exactly one statement. columnsFromFields
 * or fixedColumns choose a column list and a search field, and columnStatement turns them into a
 * query. rowLimit and normalizedWhere prepare the limit and the filter these builders take.
 */
#include "lookup/LookupStatement.h"

#include "platform/sqldialect/BatchSplitter.h"
#include "platform/support/TextFunctions.h"

#include <algorithm>

namespace vta::lookup {

namespace {

// Used when the text does not start with a positive number.
constexpr int kDefaultRowLimit = 1000;

bool sameName(const QString &a, const char *b) {
    return support::sameName(a, QLatin1String(b));
}

bool containsWord(const QString &text, const char *word) {
    return text.contains(QLatin1String(word), Qt::CaseInsensitive);
}

// Whether the text holds exactly one statement (blank pieces between ";" aside).
bool isOneStatement(const QString &text) {
    // Batch pieces with no significant token are not counted. Zero statements also give false.
    int statements = 0;
    for (const sql::StatementTokens &statement : sql::splitBatch(sql::tokenize(text))) {
        if (std::any_of(statement.tokens.cbegin(), statement.tokens.cend(),
                        [](const sql::Token &token) { return token.isSignificant(); }))
            ++statements;
    }
    return statements == 1;
}

QString topClause(int limit, const QString &columns) {
    return QStringLiteral("SELECT TOP ") + QString::number(limit) + QLatin1Char(' ') + columns;
}

QString whereClause(const QString &filter) {
    // Only the keyword is returned, and callers append the filter after it.
    return filter.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ");
}

bool isBookkeepingColumn(const QString &name) {
    return sameName(name, "ID") || sameName(name, "FECHAHORA_MODIFICACION") ||
           sameName(name, "FECHAHORA_GRABACION");
}

bool isDescriptiveColumn(const QString &name) {
    return sameName(name, "DESCRIPCION") || sameName(name, "NOMBRE") || sameName(name, "DETALLE");
}

// Views whose bookkeeping columns are what the operator searches by.
bool searchesByBookkeeping(const QString &table) {
    return sameName(table, "v_mv_mutuales") || sameName(table, "V_MV_TROPA_STOCK");
}

} // namespace

QString normalizedWhere(const QString &where) {
    // Example: "a=1 OR b=2" becomes " (a=1 OR b=2) ". A blank or one-character filter is left
    // unchanged. The test for "(" looks at the untrimmed text, so " (x)" is wrapped again.
    if (where.trimmed().size() > 1 && !where.startsWith(QLatin1Char('(')))
        return QStringLiteral(" (") + where + QStringLiteral(") ");
    return where;
}

int rowLimit(const QString &topConsArt) {
    const QString text = topConsArt.trimmed();
    qsizetype end = 0;
    // Only leading ASCII digits are taken, because isDigit also accepts other scripts' digits.
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 0x80)
        ++end;
    bool ok = false;
    const int limit = text.left(end).toInt(&ok);
    // Example: "250 filas" gives 250. "abc", "0" and a number too large for int all give 1000.
    return ok && limit > 0 ? limit : kDefaultRowLimit;
}

bool isStatement(const QString &sql) {
    // The word may occur anywhere in the text, in any case.
    return containsWord(sql, "SELECT");
}

QString givenStatement(const QString &sql, QString &where) {
    QString statement = sql;
    if (containsWord(statement, "V_MA_ARTICULOS"))
        statement = support::replaceAll(statement, QStringLiteral("V_MA_ARTICULOS"),
                                        QStringLiteral("VT_MA_ARTICULOS"), Qt::CaseInsensitive);
    // where is changed in place, so the caller also sees the added " WHERE ".
    if (!where.trimmed().isEmpty()) {
        if (!containsWord(where, "WHERE"))
            where = QStringLiteral(" WHERE ") + where;
        statement += where;
    }
    return statement;
}

std::optional<MaskStatement> maskStatement(const MascaraConsulta &record, int limit,
                                           const QString &campoBusqueda, const QString &where) {
    QString table = maskFieldText(record.Tabla);
    // The mask separates fields with "|". For example "|Codigo|Descripcion|" becomes
    // "Codigo,Descripcion" once one leading and one trailing comma are removed.
    QString columns =
        support::replaceAll(maskFieldText(record.Campos), QStringLiteral("|"), QStringLiteral(",")).trimmed();
    if (columns.startsWith(QLatin1Char(',')))
        columns.remove(0, 1);
    if (columns.endsWith(QLatin1Char(',')))
        columns.chop(1);
    if (columns.isEmpty())
        columns = QStringLiteral("*");

    MaskStatement result;
    result.campoBusqueda = campoBusqueda;
    // With no search field given, the first column is used: "Codigo,Descripcion" gives "Codigo". A
    // single column or "*" has no comma, so there is no mask statement.
    if (result.campoBusqueda.isEmpty()) {
        const qsizetype comma = columns.indexOf(QLatin1Char(','));
        if (comma < 0)
            return std::nullopt;
        result.campoBusqueda = columns.left(comma);
    }

    QString filter = maskFieldText(record.Filtro);
    // The mask's own filter wins, and the caller's where is only a fallback.
    if (filter.isEmpty() && !where.trimmed().isEmpty())
        filter = where;
    if (sameName(table, "VT_PROVEEDORES") || sameName(table, "VT_CLIENTES")) {
        if (filter.isEmpty())
            filter = QStringLiteral("Dada_De_Baja = 0");
    } else if (sameName(table, "V_MA_ARTICULOS")) {
        table = QStringLiteral("VT_MA_ARTICULOS");
        if (filter.isEmpty())
            filter = QStringLiteral("SUSPENDIDO = 0");
    }

    // Example: limit 1000, columns "Codigo,Descripcion", table VT_CLIENTES and no filter give
    // "SELECT TOP 1000 Codigo,Descripcion FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0
    // ORDER BY Codigo".
    result.statement = topClause(limit, columns) + QStringLiteral(" FROM ") + table +
                       QStringLiteral("  with(nolock) ") + whereClause(filter) + filter +
                       QStringLiteral(" ORDER BY ") + result.campoBusqueda;
    // A lookup only reads. The mask file is text anyone with the folder can edit: fields
    // that add a statement of their own make a mask that needs configuring.
    if (!isOneStatement(result.statement))
        return std::nullopt;
    return result;
}

TableColumns columnsFromFields(const QString &table, const QStringList &fieldNames,
                               const QString &campoBusqueda) {
    // The given search field stays only if no field replaces it. The first kept column always
    // replaces it.
    TableColumns result{QString(), campoBusqueda};
    for (const QString &name : fieldNames) {
        // Bookkeeping fields are dropped except in the two views, where the latest one becomes the
        // search field.
        if (isBookkeepingColumn(name)) {
            if (!searchesByBookkeeping(table))
                continue;
            result.campoBusqueda = name;
        } else if (isDescriptiveColumn(name) || result.columns.isEmpty()) {
            result.campoBusqueda = name;
        }
        // Each field goes in front: the list ends up in reverse table order.
        result.columns = name + QLatin1Char(',') + result.columns;
    }
    return result;
}

bool hasFixedColumns(const QString &table) {
    return sameName(table, "V_TA_DEPOSITO");
}

TableColumns fixedColumns() {
    // The trailing comma matches columnsFromFields, because columnStatement removes one last
    // character.
    return {QStringLiteral("Descripcion,IdDeposito,UnidadNegocio,"), QStringLiteral("IDDEPOSITO")};
}

QString columnStatement(const QString &table, const TableColumns &columns, int limit, const QString &where) {
    QString list = columns.columns;
    // A non-blank list is assumed to end in ",", since its last character is removed unchecked.
    if (list.trimmed().isEmpty())
        list = QStringLiteral(" * ");
    else
        list.chop(1); // the trailing ","
    // The added space keeps the filter apart from the table name. whereClause trims, so a blank
    // where still gets no WHERE.
    const QString filter = QLatin1Char(' ') + where;
    QString statement =
        topClause(limit, list) + QStringLiteral(" FROM ") + table + whereClause(filter) + filter;
    // A query is ordered only when a search field is known.
    if (!columns.campoBusqueda.isEmpty())
        statement += QStringLiteral(" ORDER BY ") + columns.campoBusqueda;
    return statement;
}

} // namespace vta::lookup
