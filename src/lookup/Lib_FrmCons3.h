#pragma once

#include "platform/core/Variant.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QKeyEvent;
class QResizeEvent;
class QMenu;
class QLabel;
class QPushButton;
class QScrollBar;
class QTableView;
class QWidget;

namespace vta::ado {
class Recordset;
}

namespace vta::lookup {

class LookupRowsModel;

// The generic modal search window behind almost every lookup: runs one SELECT, shows the
// rows as a multi-column list with a search box over each column, narrows by typing
// (locally) or by F5 (on the server), and returns the accepted row (or the ticked rows).
// The controller fills the public properties, calls Form_Load, shows it modally and reads
// the results back. The choosers of the controller (check-list, menu, lines of a file)
// reuse it with no statement and rows of their own.
class Lib_FrmCons3 : public QDialog {
    Q_OBJECT

public:
    explicit Lib_FrmCons3(QWidget *parent = nullptr);
    ~Lib_FrmCons3() override;

    // Properties, set before Form_Load (names as the suite has them).
    Variant StkNivel1, StkNivel2, StkNivel3, StkNivel4; // stock colours
    QString MuestraStock;                               // "SI": colour article rows by stock
    QString SQL;
    QString CampoDevuelto;
    QStringList CmpsDevueltos; // columns whose values Valores returns; empty for none
    bool CheckBoxes = false;
    QString gConnString;
    Variant ValorDevuelto;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = false;
    QList<Variant> Valores;
    QList<Variant> Cantidades;
    bool UsaCantidades = false;
    QString ValoresDefault;
    bool CfgUsaConsultaLIKE = false;
    bool GrabarCfg = false;
    bool UsarUDBC = false;

    // Runs the statement and fills the window; again after F5 and "&Nueva Busqueda".
    // With an empty SQL it only prepares the window (the caller adds rows itself).
    void Form_Load();
    // Saves the widths when GrabarCfg is set and clears the list.
    void Form_Unload();

    // Used by the controller's choosers: one column headed `titulo` as wide as the list.
    void useSingleColumn(const QString &titulo);
    // Adds a row to a single-column list.
    void addRow(const QString &text, bool checked = false);
    // Hides "&Nueva Busqueda".
    void hideNewSearch();
    // Unticks every row.
    void uncheckAll();
    // The choosers' width: `longestChars` characters at 120 twips each, at most the screen.
    void fitWidthToCharacters(int longestChars);

    // Incremental search: the 1-based position, in the current order, of the first row
    // whose cell in column `Clave` (0-based) begins with `QueValor`, trimmed and without
    // regard to case; it becomes the selected row. 0 when none.
    int Busqueda(int Clave, const QString &QueValor);
    // The 1-based number of the column headed `Columna` (trimmed, without regard to case);
    // 0 when none.
    int IndiceColumna(const QString &Columna) const;
    // The width in pixels of a column sized for `characters` characters.
    int columnWidthForCharacters(int characters) const;
    // The rows as the list shows them.
    LookupRowsModel *rows() const { return m_model; }
    // The table the statement reads (the word after "from").
    QString tableName() const { return m_table; }

    // Controls, by their names in the suite.
    QPushButton *CmdTodos = nullptr;
    QPushButton *CmdNuevo = nullptr;
    QPushButton *CmdNueva = nullptr;
    QPushButton *CmdCancelar = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QWidget *picFields = nullptr;
    QLabel *lblFieldName = nullptr;
    QList<QComboBox *> CmbSearch;
    QTableView *ListView1 = nullptr;
    QMenu *MNU_Emergente = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public slots:
    void accept() override; // "&Aceptar"
    void reject() override; // "&Cancelar", Escape and the window's close

private:
    void Encolumnar(ado::Recordset &rs);
    void Leer(ado::Recordset &rs, int Cdesde = 0, int Cuantas = 0);
    void CalcularAncho();
    void AplicarAnchosGuardados();
    void GuardarAnchos();

    QComboBox *searchBox(int index);
    int boxIndex(const QObject *watched) const;
    void placeSearchBoxes();
    void setColumnWidthTwips(int column, int twips);
    int columnWidthTwips(int column) const;
    int selectedRow() const;
    void selectRow(int row);
    void makeFirstRowCurrent();
    void showColumns(const QStringList &headers, const QList<int> &characters);
    void searchInBox(int index);
    void serverSearch(int index);
    void newSearch();
    void sortByHeader(int column);
    void toggleAll();
    void openMaintenance();
    bool searchBoxKey(int index, QKeyEvent *event);
    bool listKey(QKeyEvent *event);
    void typeIntoCurrentBox(const QString &text);
    void changeQuantity(int row, int step);
    void askQuantity(int row);
    void reportShortage();
    QString cell(int row, const QString &column) const;
    Variant quantityOf(int row) const;

    LookupRowsModel *m_model = nullptr;
    QString m_initialSql;
    QString m_table;
    int m_currentColumn = 0;
    bool m_articles = false;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder; // reversed by every header click
    QString m_fillMarker;                           // set by "Llenar Con Posibles Valores"
};

} // namespace vta::lookup
