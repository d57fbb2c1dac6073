/*
 * Runs every kind of lookup the program opens: option check-lists, single-choice menus, text-file
 * choosers, and data lookups shown as a list or a tree. Each routine builds its window, fills it,
 * shows it modally, copies the operator's choice into the controller's fields and unloads the
 * window, with each stage written as a step for runSteps. ConsultaSearch first settles the
 * statement, either as given, from a query mask or from the table's columns, and opens no window
 * when none results. After a list or tree lookup, Checks and CampoDevuelto are reset.
 */
#include "lookup/Lib_ClsCons3.h"

#include "app/Configuration.h"
#include "app/ErrorReport.h"
#include "data/DB_Dll.h"
#include "lookup/ChooserRows.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "lookup/LookupStatement.h"
#include "lookup/MascaraConsulta.h"
#include "lookup/TextFileLines.h"
#include "platform/core/StepRunner.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"

#include <QFile>

#include <memory>

namespace vta::lookup {

namespace {

// A stock colour: the number 0 stands for a setting nobody filled in.
Variant stockLevel(const char *key) {
    // A blank or missing setting gives the number 0; anything else stays text, so " 3 " becomes
    // "3".
    const QString value = app::Cfg(QLatin1String(key)).trimmed();
    return value.isEmpty() ? Variant(0) : Variant(value);
}

// The choosers' window: no statement of its own (so it loads no data), the caption, no
// "new search", one column headed `Titulo`, the rows and a width that shows the longest.
std::vector<Step> chooserSteps(Lib_FrmCons3 &window, const QString &Titulo, bool checkBoxes,
                               const QList<ChooserRow> &rows) {
    // The lambdas capture the window by reference and the title and rows by value, so the steps
    // must run while the window object lives; each caller keeps it in a unique_ptr until it
    // returns.
    return {[&window, checkBoxes] {
                window.CheckBoxes = checkBoxes;
                window.SQL.clear();
                window.Form_Load();
            },
            [&window, Titulo] {
                window.setWindowTitle(Titulo);
                window.hideNewSearch();
                window.useSingleColumn(Titulo);
            },
            [&window, rows] {
                for (const ChooserRow &row : rows)
                    window.addRow(row.text, row.checked);
            },
            [&window, Titulo, rows] { window.fitWidthToCharacters(chooserWidthCharacters(Titulo, rows)); }};
}

} // namespace

Lib_ClsCons3::Lib_ClsCons3() {
    // Each setting is read in a step of its own; a field whose step does not complete keeps its
    // default-constructed value.
    runSteps(
        {[this] { MuestraStock = app::Cfg(QStringLiteral("MostrarStockenConsultas")).trimmed(); },
         [this] { StkNivel1 = stockLevel("Stk_Nivel1"); }, [this] { StkNivel2 = stockLevel("Stk_Nivel2"); },
         [this] { StkNivel3 = stockLevel("Stk_Nivel3"); }, [this] { StkNivel4 = stockLevel("Stk_Nivel4"); },
         [this] {
             // Only "SI", in any letter case and after trimming, turns like-search on: "Si "
             // counts, "S" does not.
             m_likeSearch = app::Cfg(QStringLiteral("UsaConsultaLike"))
                                .trimmed()
                                .compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
         }},
        ignoreAllErrors());
}

Lib_ClsCons3::~Lib_ClsCons3() = default;

void Lib_ClsCons3::CheckOpciones(const QString &Titulo, QStringList *, const QStringList &Opc) {
    auto window = std::make_unique<Lib_FrmCons3>();
    std::vector<Step> steps = chooserSteps(*window, Titulo, true, checkListRows(Opc));
    steps.insert(steps.end(), {[&] { ui::services().showModal(window.get()); },
                               [&] { Valores = window->Valores; }, [&] { window->Form_Unload(); }});
    runSteps(steps, ignoreAllErrors());
}

QString Lib_ClsCons3::MenuOpciones(const QString &Titulo, const QStringList &Opc) {
    QString chosen;
    auto window = std::make_unique<Lib_FrmCons3>();
    // The one column is headed `Titulo`: the chosen row's text is the value returned.
    std::vector<Step> steps = {[&] { window->CampoDevuelto = Titulo; }};
    const std::vector<Step> chooser = chooserSteps(*window, Titulo, false, menuRows(Opc));
    steps.insert(steps.end(), chooser.begin(), chooser.end());
    steps.insert(steps.end(),
                 {[&] { ui::services().showModal(window.get()); },
                  [&] { chosen = window->ValorDevuelto.toString(); }, [&] { window->Form_Unload(); }});
    runSteps(steps, ignoreAllErrors());
    return chosen;
}

void Lib_ClsCons3::ConsultaSearch(const QString &SQL, QStringList *CmpsDevueltos, const QString &Clave,
                                  QString &CampoBusqueda, QString &Where, const QString &SentenciaOpcional,
                                  bool TreeView, const QString &ValoresDefault) {
    // rowLimit of an empty text provides the limit that is used if the TopConsArt step below never
    // assigns one.
    int limit = rowLimit(QString()); // the default, should the setting fail to read
    std::optional<QString> statement;
    runSteps({[&] {
                  // The connection string is taken from the main database only when it is empty; a
                  // value already set, by a caller or by an earlier lookup, is kept.
                  if (gConnString.isEmpty())
                      gConnString = data::mainDb().gConnString;
              },
              [&] { Where = normalizedWhere(Where); },
              [&] { limit = rowLimit(app::Cfg(QStringLiteral("TopConsArt"))); },
              [&] { statement = chooseStatement(SQL, CampoBusqueda, Where, SentenciaOpcional, limit); }},
             ignoreAllErrors());
    // statement stays empty both when chooseStatement declines and when its step does not
    // complete; in either case no window opens.
    if (!statement)
        return;
    if (TreeView)
        showTree(*statement, CmpsDevueltos);
    else
        showList(*statement, CmpsDevueltos, Clave, CampoBusqueda, ValoresDefault);
}

std::optional<QString> Lib_ClsCons3::chooseStatement(const QString &SQL, QString &CampoBusqueda,
                                                     QString &Where, const QString &SentenciaOpcional,
                                                     int limit) {
    // A full statement bypasses masks and table columns and goes to givenStatement together with
    // Where.
    if (isStatement(SQL))
        return givenStatement(SQL, Where);
    const std::optional<MascaraConsulta> record =
        gUsarMascarasConsultas ? findMask(gRutaMascaraConsultas, SQL) : std::nullopt;
    if (!record)
        return tableStatement(SQL, CampoBusqueda, Where, SentenciaOpcional, limit);
    const std::optional<MaskStatement> fromMask = maskStatement(*record, limit, CampoBusqueda, Where);
    // A mask record that yields no statement stops the lookup with a notice instead of falling
    // back to the table's columns.
    if (!fromMask) {
        ui::services().messageBox(QStringLiteral("Debe configurar la consulta para esta tabla"),
                                  ui::mb::Information, QStringLiteral("Aviso al operador"));
        return std::nullopt;
    }
    CampoBusqueda = fromMask->campoBusqueda;
    return fromMask->statement;
}

QString Lib_ClsCons3::tableStatement(const QString &table, QString &CampoBusqueda, const QString &Where,
                                     const QString &SentenciaOpcional, int limit) {
    // A non-empty SentenciaOpcional replaces the generated statement outright, and CampoBusqueda
    // then keeps the caller's value.
    if (!SentenciaOpcional.isEmpty())
        return SentenciaOpcional;
    TableColumns columns;
    if (hasFixedColumns(table)) {
        columns = fixedColumns();
    } else {
        data::DB_Dll &db = data::mainDb();
        ado::Recordset rs;
        QStringList names;
        runSteps({[&] {
                      // A single row is enough to learn the table's column names.
                      QString sql = QStringLiteral("select top 1 * from ") + table;
                      db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
                  },
                  [&] {
                      const ado::Fields fields = rs.Fields();
                      for (int i = 0; i < fields.Count(); ++i)
                          names << fields[i].Name();
                  },
                  [&] { db.CierraRecordset(rs); }},
                 ignoreAllErrors());
        // If the recordset could not be opened or read, names stays empty and columnsFromFields
        // receives no columns.
        columns = columnsFromFields(table, names, CampoBusqueda);
    }
    CampoBusqueda = columns.campoBusqueda;
    return columnStatement(table, columns, limit, Where);
}

void Lib_ClsCons3::showList(const QString &statement, QStringList *CmpsDevueltos, const QString &Clave,
                            const QString &CampoBusqueda, const QString &ValoresDefault) {
    auto window = std::make_unique<Lib_FrmCons3>();
    Lib_FrmCons3 &w = *window;
    runSteps({[&] {
                  w.StkNivel1 = StkNivel1;
                  w.StkNivel2 = StkNivel2;
                  w.StkNivel3 = StkNivel3;
                  w.StkNivel4 = StkNivel4;
                  w.MuestraStock = MuestraStock;
                  w.CfgUsaConsultaLIKE = m_likeSearch;
                  // The window is asked to order the rows only when the statement has no ORDER BY
                  // of its own; the test ignores letter case.
                  w.OrdenarPorLwv = !statement.contains(QLatin1String("ORDER BY"), Qt::CaseInsensitive);
                  w.FiltroInicial = Clave;
                  w.CampoBusqueda = CampoBusqueda;
                  w.SQL = statement;
                  w.gConnString = gConnString;
                  w.CampoDevuelto = CampoDevuelto;
                  w.CheckBoxes = Checks;
                  w.UsaCantidades = UsaCantidades;
                  w.ValoresDefault = ValoresDefault;
                  // Earlier results are cleared before the window loads, so a lookup that returns
                  // nothing leaves Valores and Cantidades empty.
                  Valores.clear();
                  Cantidades.clear();
                  // A null CmpsDevueltos gives the window an empty list.
                  w.CmpsDevueltos = CmpsDevueltos ? *CmpsDevueltos : QStringList();
              },
              [&] { w.Form_Load(); },
              [&] {
                  // uncheckAll runs after Form_Load, and only in check mode.
                  if (Checks)
                      w.uncheckAll();
              },
              [&] { ui::services().showModal(&w); }, [&] { Checks = false; },
              [&] {
                  Valores = w.Valores;
                  Cantidades = w.Cantidades;
                  ValorDevuelto = w.ValorDevuelto;
                  w.CampoDevuelto.clear();
              },
              [&] { CampoDevuelto.clear(); },
              [&] {
                  // The caller's list of returned columns is emptied through the pointer once the
                  // results have been copied.
                  if (CmpsDevueltos)
                      CmpsDevueltos->clear();
              },
              [&] {
                  // The window's copies are cleared before Form_Unload; the controller's own
                  // copies stay.
                  w.Valores.clear();
                  w.Cantidades.clear();
                  w.CmpsDevueltos.clear();
              },
              [&] { w.Form_Unload(); }},
             ignoreAllErrors());
}

void Lib_ClsCons3::showTree(const QString &statement, QStringList *CmpsDevueltos) {
    // The tree path takes no initial search, no defaults and no quantities, and Cantidades keeps
    // whatever an earlier lookup left in it.
    auto window = std::make_unique<Lib_FrmCons3Tree>();
    Lib_FrmCons3Tree &w = *window;
    runSteps({[&] {
                  w.SQL = statement;
                  w.CampoDevuelto = CampoDevuelto;
                  w.CheckBoxes = Checks;
                  Valores.clear();
              },
              [&] { w.Form_Load(); }, [&] { ui::services().showModal(&w); },
              [&] {
                  ValorDevuelto = w.ValorDevuelto;
                  Valores = w.Valores;
              },
              [&] { Checks = false; }, [&] { CampoDevuelto.clear(); },
              [&] {
                  if (CmpsDevueltos)
                      CmpsDevueltos->clear();
              },
              [&] { w.Valores.clear(); }},
             ignoreAllErrors());
}

QString Lib_ClsCons3::ConsultaDesdeArchivo(const QString &Titulo, const QString &QueArchivo,
                                           const QString &) {
    // The suite's file test ignores double quotes around (or in) the path.
    QString path = QueArchivo;
    // The quotes are removed only to open the file; the message below shows the path as the caller
    // passed it.
    path.remove(QLatin1Char('"'));
    QFile file(path);
    // A file that cannot be opened produces the message and an empty answer, and no window is
    // built.
    if (!file.open(QIODevice::ReadOnly)) {
        ui::services().messageBox(QStringLiteral("No existe el archivo ") + QueArchivo +
                                      QStringLiteral(" que desea consultar consulta "),
                                  ui::mb::OkOnly);
        return {};
    }
    QString chosen;
    auto window = std::make_unique<Lib_FrmCons3>();
    Lib_FrmCons3 &w = *window;
    // The whole file is read and closed before the window is filled.
    const QList<ChooserRow> rows = lineRows(textFileLines(file.readAll()));
    file.close();
    std::vector<Step> steps = {[&] {
        w.OrdenarPorLwv = true;
        w.gConnString.clear();
        // The title both heads the single column and names the returned field, so the chosen line
        // comes back in ValorDevuelto.
        w.CampoDevuelto = Titulo;
    }};
    const std::vector<Step> chooser = chooserSteps(w, Titulo, false, rows);
    steps.insert(steps.end(), chooser.begin(), chooser.end());
    steps.insert(steps.end(), {[&] { ui::services().showModal(&w); },
                               [&] { chosen = w.ValorDevuelto.toString(); }, [&] { w.Form_Unload(); }});
    // Unlike the other lookups, failures here go to the error handler named after this routine.
    runSteps(steps, app::reportaErrorHandler(QStringLiteral("ConsultaDesdeArchivo")));
    return chosen;
}

Lib_ClsCons3 &lookupController() {
    // A function-local static is built on the first call, which is when its constructor reads the
    // settings, and every later caller shares it.
    static Lib_ClsCons3 controller;
    return controller;
}

} // namespace vta::lookup
