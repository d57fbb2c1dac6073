#pragma once

#include "app/login/ConnectionsFile.h"
#include "platform/core/Variant.h"

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vta::app {

class DemoOffer;

// The suite's login and connection dialog "Control de Acceso": the operator types or picks
// a connection and types the application user and password. It also keeps the list of
// registered connections (BASES.TXT), registers a new one after testing it, and creates a
// launcher for the program on the desktop. While no connection is registered it offers to
// make the demo company in the application folder and says how to register a server.
//
// Shown modally by its caller; accept and cancel hide it, and the caller reads Aceptar,
// the boxes and the registered entry afterwards. Cancel ends the program.
class frmAcceso : public QDialog {
    Q_OBJECT

public:
    // What the family's label shows and where its link leads.
    static const QString kProductFamily;
    static const QString kVendorAddress;

    explicit frmAcceso(QWidget *parent = nullptr);

    QLineEdit *TxtUserId = nullptr;
    QLineEdit *TxtUserPassword = nullptr;
    QLineEdit *TxtDbName = nullptr;
    QLineEdit *TxtServidor = nullptr;
    QLineEdit *TxtPuerto = nullptr;
    QComboBox *CboPlataformaDB = nullptr;
    QListWidget *lstBases = nullptr;
    QPushButton *bcAceptar = nullptr;
    QPushButton *bcCancelar = nullptr;
    QPushButton *CmdRegistrar = nullptr;
    QPushButton *CmdLineaComando = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    std::array<QLabel *, 2> Label1{};
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QFrame *framAcceso = nullptr;
    QFrame *Line1 = nullptr;
    // Shown only when the dialog opens with no registered connection.
    DemoOffer *demoOffer = nullptr;

    // True when the dialog was closed with "Conectar".
    bool Aceptar = false;

    // The registered entry DatosBase found; empty while none matched.
    struct EntradaRegistrada {
        QString servidor;
        QString dbName;
        QString usuario;
        QString password; // decoded
        Variant puerto;
    };
    EntradaRegistrada entrada;

    // BASES.TXT in the application folder.
    QString archivoBases;
    // The scripts the demo company is made from: the ones the program ships.
    QString carpetaScriptsDemo;

    void llenarlist();
    void DatosBase(const QString &Nombre);
    void AsignarDatosBase();
    void MensajeInicial(QLineEdit *ObjTxt);
    // Whether a connection opens with these data (the shared session is closed for it).
    bool ExisteBaseDeDatos(const QString &Servidor, const QString &Dbname, const QString &Usuario,
                           const QString &Password, const QString &Proveedor);
    // The hint an empty box shows.
    QString placeholderFor(const QLineEdit *ObjTxt) const;

    // What the operator's buttons do; public so that callers and tests press them.
    void bcAceptar_Click();
    void bcCancelar_Click();
    void CmdLineaComando_Click();
    // Tests the typed connection and adds it to BASES.TXT; refuses one that is there.
    void CmdRegistrar_Click();
    void Label8_Click();
    // Makes the demo company in the application folder, registers it and fills the boxes
    // with it and its demo user; a failure is told and leaves the folder as it was.
    void CmdCrearDemo_Click();

    // Escape and the window's close box cancel, as the cancel button does.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // "Plataforma" names the engine of the server typed.
    void showPlatform();
    void centreOnScreen();
    // Reads BASES.TXT, letting the operator retry or skip when it cannot be read.
    QList<RegisteredConnection> readRegistered(const QString &routine);
};

} // namespace vta::app
