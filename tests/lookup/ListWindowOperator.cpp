/*
 * Stands in for the operator of the lookup's list or tree window by building modal handlers for
 * the recording UI double. Each handler checks that the window it gets has the expected class. It
 * then copies the properties the controller set into the caller's ShownList, writes the
 * OperatorAnswer's values back into the window, and returns the answer's dialog result as the way
 * the window closed. `shown` is captured by reference, so it must still exist when the window
 * opens. `answer` is captured by copy, so a temporary default answer is fine.
 */
#include "ListWindowOperator.h"

#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"

#include <QTest>

using vta::lookup::Lib_FrmCons3;
using vta::lookup::Lib_FrmCons3Tree;

vta::test::RecordingUi::ModalHandler operateList(ShownList &shown, const OperatorAnswer &answer) {
    return [&shown, answer](QWidget *window) {
        auto *list = qobject_cast<Lib_FrmCons3 *>(window);
        if (!list) {
            QTest::qFail("the lookup showed another window than the list", __FILE__, __LINE__);
            // A handler must still return a dialog result, so Rejected is returned after the
            // failure is recorded.
            return int(QDialog::Rejected);
        }
        shown.shown = true;
        shown.title = list->windowTitle();
        shown.stkNivel = {list->StkNivel1, list->StkNivel2, list->StkNivel3, list->StkNivel4};
        shown.muestraStock = list->MuestraStock;
        shown.cfgUsaConsultaLike = list->CfgUsaConsultaLIKE;
        shown.ordenarPorLwv = list->OrdenarPorLwv;
        shown.filtroInicial = list->FiltroInicial;
        shown.campoBusqueda = list->CampoBusqueda;
        // The window's load appends one blank to the statement it runs; the statement the
        // controller handed over is the one without it.
        shown.sql = list->SQL.endsWith(QLatin1Char(' ')) ? list->SQL.chopped(1) : list->SQL;
        shown.gConnString = list->gConnString;
        shown.campoDevuelto = list->CampoDevuelto;
        shown.checkBoxes = list->CheckBoxes;
        shown.usaCantidades = list->UsaCantidades;
        shown.valoresDefault = list->ValoresDefault;
        shown.cmpsDevueltos = list->CmpsDevueltos;
        // The returned values are written only after everything handed in has been recorded, so
        // `shown` holds what the controller passed and never the answer.
        list->ValorDevuelto = answer.valorDevuelto;
        list->Valores = answer.valores;
        list->Cantidades = answer.cantidades;
        return answer.result;
    };
}

vta::test::RecordingUi::ModalHandler operateTree(ShownList &shown, const OperatorAnswer &answer) {
    return [&shown, answer](QWidget *window) {
        auto *tree = qobject_cast<Lib_FrmCons3Tree *>(window);
        if (!tree) {
            QTest::qFail("the lookup showed another window than the tree", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        shown.shown = true;
        // The tree's statement is recorded as it stands, without the trailing-blank chop the list
        // handler applies.
        shown.sql = tree->SQL;
        shown.campoDevuelto = tree->CampoDevuelto;
        shown.checkBoxes = tree->CheckBoxes;
        tree->ValorDevuelto = answer.valorDevuelto;
        tree->Valores = answer.valores;
        return answer.result;
    };
}
