#pragma once

#include "common/RecordingUi.h"
#include "platform/core/Variant.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// What the lookup controller handed the list window before showing it, kept by the
// operator that the recording UI double lets answer the window instead of showing it.
struct ShownList {
    bool shown = false;
    QString title;
    std::array<vta::Variant, 4> stkNivel;
    QString muestraStock;
    bool cfgUsaConsultaLike = false;
    bool ordenarPorLwv = false;
    QString filtroInicial;
    QString campoBusqueda;
    QString sql;
    QString gConnString;
    QString campoDevuelto;
    bool checkBoxes = false;
    bool usaCantidades = false;
    QString valoresDefault;
    QStringList cmpsDevueltos;
};

// The operator's answer: the row accepted (ValorDevuelto), the rows ticked and their
// quantities, and how the window closed.
struct OperatorAnswer {
    vta::Variant valorDevuelto;
    QList<vta::Variant> valores;
    QList<vta::Variant> cantidades;
    int result = QDialog::Accepted;
};

// Plays the operator in the list window: records what it was given into `shown` and
// leaves `answer` in it. A window of another kind is rejected and fails the test.
vta::test::RecordingUi::ModalHandler operateList(ShownList &shown, const OperatorAnswer &answer = {});

// The same for the tree window (only the statement, the returned column and the check
// boxes are handed to it).
vta::test::RecordingUi::ModalHandler operateTree(ShownList &shown, const OperatorAnswer &answer = {});
