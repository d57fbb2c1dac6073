#pragma once

#include "platform/core/Variant.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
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
    QMenu *MNU_Emergente = nullptr;

    // The tree's builders: families by their relative, anything else by longest prefix.
    void ArmarTreeVFamilias();
    void ArmarTreeVAutomatico();

    // The marker "Llenar Con Posibles Valores" sets; nothing reads it in this program.
    const QString &fillMarker() const { return m_fillMarker; }

public slots:
    // "&Cancelar", also Escape: nothing is returned.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildTree(const QString &statement, bool byRelative);
    // The first node whose code or description begins with the search box's text.
    void searchAsTyped();
    // F5: the statement narrowed to the descriptions that contain the box's text.
    void searchOnServer();
    void newSearch();
    void acceptChosen();
    void propagateCheck(QTreeWidgetItem *node);
    // The value a chosen node returns in Valores (Empty: nothing to return).
    Variant valueOf(const QString &code) const;
    bool searchBoxKey(int qtKey);

    QString m_openedWith; // the statement the window was first loaded with
    QTreeWidgetItem *m_root = nullptr;
    QList<QTreeWidgetItem *> m_nodes; // one per row, in the statement's order
    QStringList m_nodeTexts;          // their texts, for the search
    bool m_copyingChecks = false;
    QString m_fillMarker;
};

} // namespace vta::lookup
