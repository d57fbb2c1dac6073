#pragma once

#include "platform/core/Variant.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace vta::lookup {

// The hierarchical lookup window: the rows of a statement as a tree of codes (families,
// positions, cost centres, accounts), searched as the operator types, with check boxes
// that tick whole subtrees. The controller fills the properties, calls Form_Load, shows it
// modally and reads ValorDevuelto and Valores.
class Lib_FrmCons3Tree : public QDialog {
    Q_OBJECT

public:
    explicit Lib_FrmCons3Tree(QWidget *parent = nullptr);
    ~Lib_FrmCons3Tree() override;

    // Properties (names as the suite has them).
    QString SQL;
    QString CampoDevuelto;
    bool CheckBoxes = false;
    QString gConnString;
    Variant ValorDevuelto;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = false;
    QList<Variant> Valores;

    // Builds the tree from SQL; again after F5 and "&Nueva Busqueda".
    void Form_Load();

    // Controls, by their names in the suite.
    QPushButton *CmdNueva = nullptr;
    QPushButton *CmdCancelar = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QWidget *picFields = nullptr;
    QTreeWidget *TreeV = nullptr;
    QList<QComboBox *> CmbSearch;
    QLabel *lblFieldName = nullptr;
};

} // namespace vta::lookup
