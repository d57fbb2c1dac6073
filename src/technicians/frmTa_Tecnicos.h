#pragma once

#include "platform/ado/Recordset.h"
#include "platform/forms/FormBinding.h"
#include "technicians/DescriptionReads.h"
#include "technicians/EditConflict.h"

#include <QList>
#include <QMainWindow>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTabWidget;

namespace vta::toolbar {
class CommandToolbar;
}

namespace vta::replication {
class ReplicationPanel;
}

namespace vta::technicians {

class FlexGrid;
class PhotoArea;

// The program's start-up object and the one window the operator works in: a technician
// is reached by its code (code entry), then shown and edited (editing). Its load runs the
// start-up sequence (the program ends inside it when no session can be made); its unload
// closes the session and ends the program.
//
// Controls and state are public, as the suite's code and the tests read them by name.
class frmTa_Tecnicos : public QMainWindow {
    Q_OBJECT

public:
    explicit frmTa_Tecnicos(QWidget *parent = nullptr);
    ~frmTa_Tecnicos() override;

    // Runs once, before the window is shown.
    void Form_Load();
    // Also the "CERRAR" command. Every step runs even when the one before failed.
    void Form_Unload();

    // Back to code entry with the next free code proposed.
    void Inicializa();
    // Empties the detail controls (everything bound but the code) and the scaled photo.
    void InicializaDetalle();
    // Editing state (true) or code-entry state (false): the fields, the toolbar's
    // buttons and the photo area.
    void DetalleOn(bool on);
    // The window re-arranged after its contents changed.
    void Redimensionar();

    // Opens the working recordset on the first row of `tabla`; a failure asks the operator
    // to retry, ignore or leave.
    void AbrirRecordset(const QString &tabla);
    // Checks the field `index` as an accepting key does; sets bError and tells the operator
    // when it is refused.
    void CampoValida(int index);
    // Every field checked, lowest index first, up to the first refusal.
    bool Datosvalidos();
    // Copies the working recordset's current row into the window, step by step.
    void MostrarRegistro();
    // Shows the description of the supplier code, or clears a code without an account.
    void ValidaProveedor();

    // The task grid emptied to its header and three empty rows (an open edit box closed).
    void InicializaMarca();
    // The task grid emptied, then one row per task the database holds, by description.
    void CargarServicios();

    // The toolbar's command event.
    void UtilKov1_Comando(const QString &key);

    // Stores the record (with bBorrar, marks it deleted) in one transaction, then the
    // photo and the supplier, and copies the row to the terminals and the group; sets
    // bError when the record was not stored.
    void ActualizarRegistro();
    // "Reintentar envíos": sends the deliveries that failed before again and shows where
    // each one went.
    void ReintentarEnvios();
    // The lookup of the focused field (or of the supplier box when it has the focus); the
    // chosen value goes into the field and is checked as Enter checks it.
    void ConsultaCampo();
    // The descriptions of the coded fields; a code without one sets bError and says so.
    void VerRelacion();
    // The key-down handling of the field `index`: an accepting key checks the field and,
    // when it is accepted, moves the focus on. True when the key was an accepting key.
    bool txtfields_KeyDown(int index, int keyCode, int shift);

    // Controls, by their names in the suite.
    QList<QLineEdit *> txtfields; // indexed 0..10, bound by column name
    QList<QLabel *> lblLabels;    // captions, indexed as the suite numbers them
    QList<QLabel *> lblDesc;      // lblDesc(0): the province's description
    QCheckBox *ChkCliente = nullptr;
    QCheckBox *ChkFotos = nullptr;
    QLineEdit *txtProveedor = nullptr;
    QLabel *lblDescPROVEEDOR = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QFrame *FrmDatos = nullptr;
    QFrame *Frame1 = nullptr;
    PhotoArea *FrmFoto = nullptr;
    FlexGrid *MSFlexGrid2 = nullptr; // the tasks, in Frame1
    QLineEdit *txtEdit2 = nullptr;   // the box that edits MSFlexGrid2's current cell
    toolbar::CommandToolbar *UtilKov1 = nullptr;
    QStatusBar *sbStatusBar = nullptr;
    replication::ReplicationPanel *replicationPanel = nullptr; // where the last save's row went
    QAction *actReintentarEnvios = nullptr;

    // State.
    ado::Recordset rsRegistro;
    forms::FormBinding binding;
    QString sTablaActiva;
    QString sRutaImagenes;
    bool bNuevo = false;
    bool bModifica = false;
    bool bBorrar = false;
    bool bGrabando = false;
    bool bError = false;
    bool bProveedor = false;
    qint16 nCampoActivo = 0;

    // The columns of txtfields, by index.
    static QStringList fieldColumns();
    // The code field: txtfields(0), the head of the record as the suite's windows bind it.
    QLineEdit *codeField() const { return txtfields[0]; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
    // The status bar's replication panel and the "Reintentar envíos" entry.
    void buildReplicationControls();
    void connectEvents();
    void loadPhotoFolder();
    void loadPhotoPreference();
    void startWithParameterCode();
    void ChkFotos_Click();
    // The code check: the code field's branch of CampoValida.
    void checkCode();
    // Focus to the code field with its whole text selected.
    void focusCode();
    // The refusal message of a field other than the code, empty when it is accepted.
    QString fieldRefusal(int index) const;
    void supplierLookup();
    // The toolbar's key method; true when the key raised a command.
    bool forwardKeyToToolbar(QKeyEvent *event);
    void setLookupState(int index);
    void showStatus(const QString &message);
    // After connectEvents: the grid's own key handling runs before the window's.
    void buildTaskGrid();

    // The columns the save writes, as the table names them.
    QStringList writtenColumns() const;
    // What the save stores in Fotografia for the technician `code`.
    QString photoColumnText(const QString &code) const;
    // True when `code` is still the one whose Enter loaded the technician (or opened it as
    // new); otherwise tells the operator, sets bError and gives the code field the focus.
    bool refuseOtherCode(const QString &code);
    // Closing while editing with changes not stored: asks to save, discard or stay; true
    // when the window may close.
    bool mayCloseWithChanges();

    bool m_unloaded = false;
    // Inicializa filled the task grid: the load does not read the tasks a second time.
    bool m_tasksLoaded = false;
    // What the technician's row held when it was loaded, checked again by its save.
    LoadedRow m_loadedRow;
    // The coded fields' descriptions, read once per check of all the fields.
    DescriptionReads m_descriptionReads;
    // The column of the field the save took last, named when a value cannot be converted.
    QString m_columnaActual;
    // The code whose Enter put the window in editing (loaded or opened as new).
    QString m_codigoEnEdicion;
    // The technician's Fotografia as loaded: stored again when the photo was not changed.
    QString m_fotografiaCargada;
    // The operator changed something of the record since it was shown or stored.
    bool m_cambiosSinGrabar = false;
    // The supplier shown is the one stored (false when its setting could not be read and
    // the operator gave none since): only then does the save write it.
    bool m_proveedorLeido = true;

public:
    // The program is ending (the desktop session, a signal): the window closes without
    // asking about changes, as there is nobody left to answer.
    void closeUnasked();
    bool hasUnsavedChanges() const { return m_cambiosSinGrabar; }

private:
    bool m_closeUnasked = false;
};

} // namespace vta::technicians
