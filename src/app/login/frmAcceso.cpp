/*
 * Builds and drives the login dialog. The constructor lays out the boxes, the list and the
 * buttons, fills the list from the connections file and centres the window. Choosing a row copies
 * that registered entry into `entrada` and the boxes through DatosBase and AsignarDatosBase.
 * Conectar looks the typed database and server pair up again, stores the application user and
 * password in the global Session and accepts. Registering snapshots the shared DB_Dll session,
 * tests the typed server through it, appends the pair to the file and restores the session; each
 * stage runs as steps under runSteps, whose handlers choose to ignore or abort.
 */
#include "app/login/frmAcceso.h"

#include "app/DatabaseScripts.h"
#include "app/Documents.h"
#include "app/ErrorReport.h"
#include "app/ProgramExit.h"
#include "app/Session.h"
#include "app/login/DemoCompany.h"
#include "app/login/DemoOffer.h"
#include "app/login/DesktopShortcut.h"
#include "app/login/PlatformName.h"
#include "app/login/ServerAddress.h"
#include "app/login/SessionSnapshot.h"
#include "data/DB_Dll.h"
#include "platform/ado/ConnectionString.h"
#include "platform/core/StepRunner.h"
#include "platform/support/AppFolder.h"
#include "platform/ui/UiServices.h"

#include <QFileInfo>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vta::app {

const QString frmAcceso::kProductFamily = QStringLiteral("Quorvantium");
// Label8 shows this escaped inside an anchor, and activating it goes through Label8_Click and
// EjecutaDocumento rather than Qt's own link opening.
const QString frmAcceso::kVendorAddress = QStringLiteral("https://www.quorvantium.example/");

namespace {

// The box is owned by `parent`, so Qt deletes it with the parent; the object name lets tests and
// lookups find it by name.
QLineEdit *lineEdit(QWidget *parent, const char *name, const QString &toolTip) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(toolTip);
    return box;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text) {
    auto *caption = new QLabel(text, parent);
    caption->setObjectName(name);
    return caption;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text) {
    auto *push = new QPushButton(text, parent);
    push->setObjectName(QLatin1String(name));
    return push;
}

} // namespace

frmAcceso::frmAcceso(QWidget *parent)
    : QDialog(parent)
    , carpetaScriptsDemo(shippedScriptsFolder()) {
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(QStringLiteral("Control de Acceso"));
    buildControls();

    // Load.
    llenarlist();
    // A first start: nothing to pick, so the dialog offers a company to try.
    demoOffer->setVisible(lstBases->count() == 0);
    // Centring comes after llenarlist and the demo offer's visibility are settled, because
    // adjustSize measures the final set of visible widgets.
    centreOnScreen();
    // Each box gets its hint and is emptied only when it holds blanks, so the server and database
    // text that selecting row 0 put in stays.
    for (QLineEdit *box : {TxtUserId, TxtUserPassword, TxtDbName, TxtDbName, TxtServidor})
        MensajeInicial(box);
}

void frmAcceso::buildControls() {
    framAcceso = new QFrame(this);
    framAcceso->setObjectName(QStringLiteral("framAcceso"));
    framAcceso->setFrameShape(QFrame::StyledPanel);

    TxtUserId = lineEdit(framAcceso, "TxtUserId", QStringLiteral("Ingrese el nombre de usuario"));
    TxtUserPassword = lineEdit(framAcceso, "TxtUserPassword", QStringLiteral("Ingrese la contraseña"));
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    TxtDbName = lineEdit(framAcceso, "TxtDbName", QStringLiteral("ingrese el nombre de la base de datos"));
    TxtServidor =
        lineEdit(framAcceso, "TxtServidor", QStringLiteral("ingrese el nombre del servidor e instancia"));
    TxtPuerto = lineEdit(framAcceso, "TxtPuerto", QStringLiteral("Ingrese el Puerto "));
    // AsignarDatosBase overwrites this starting value with the port parsed from the chosen entry's
    // server.
    TxtPuerto->setText(QStringLiteral("1433"));
    CboPlataformaDB = new QComboBox(framAcceso);
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    // showPlatform renames item 0 whenever the server box changes; item 1 keeps its text.
    CboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE")});

    Label1[0] = label(this, QStringLiteral("Label1_0"), QStringLiteral("AUTENTICACION"));
    Label1[1] = label(this, QStringLiteral("Label1_1"), QStringLiteral("Conexiones registradas"));
    QFont heading = Label1[0]->font();
    heading.setBold(true);
    Label1[0]->setFont(heading);
    Label1[1]->setFont(heading);
    Label2 = label(framAcceso, QStringLiteral("Label2"), QStringLiteral("Usuario"));
    Label3 = label(framAcceso, QStringLiteral("Label3"), QStringLiteral("Contraseña"));
    Label4 = label(framAcceso, QStringLiteral("Label4"), QStringLiteral("Base de datos"));
    Label5 = label(framAcceso, QStringLiteral("Label5"), QStringLiteral("Servidor"));
    Label6 = label(framAcceso, QStringLiteral("Label6"), QStringLiteral("Plataforma"));
    Label7 = label(this, QStringLiteral("Label7"), kProductFamily);
    Label8 = label(this, QStringLiteral("Label8"),
                   QStringLiteral("<a href=\"%1\">%1</a>").arg(kVendorAddress.toHtmlEscaped()));
    Label8->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Qt is kept from opening the link itself; linkActivated sends it to Label8_Click instead.
    Label8->setOpenExternalLinks(false);
    connect(Label8, &QLabel::linkActivated, this, [this] { Label8_Click(); });

    lstBases = new QListWidget(this);
    lstBases->setObjectName(QStringLiteral("lstBases"));
    lstBases->setMinimumWidth(220);

    bcAceptar = button(this, "bcAceptar", QStringLiteral("Conectar"));
    bcCancelar = button(this, "bcCancelar", QStringLiteral("Cancelar"));
    CmdRegistrar = button(this, "CmdRegistrar", QStringLiteral("Registrar"));
    CmdLineaComando = button(this, "CmdLineaComando", QStringLiteral("Crear Acceso Directo"));

    // The offer starts hidden, and the constructor shows it only once the list has been filled and
    // found empty.
    demoOffer = new DemoOffer(support::applicationFolder(), this);
    demoOffer->hide();

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    auto *fields = new QGridLayout(framAcceso);
    int row = 0;
    // Each caption and box takes one row, from 0 to 4, with the caption in column 0.
    for (auto [caption, box] : {std::pair<QLabel *, QWidget *>{Label2, TxtUserId},
                                {Label3, TxtUserPassword},
                                {Label4, TxtDbName},
                                {Label5, TxtServidor},
                                {Label6, CboPlataformaDB}}) {
        fields->addWidget(caption, row, 0);
        // Every box spans columns 1 and 2 except the server box, which leaves column 2 of its row
        // to the port box.
        fields->addWidget(box, row, 1, 1, box == TxtServidor ? 1 : 2);
        ++row;
    }
    // Row 3 is the server's row, so the port box sits to the right of the server box.
    fields->addWidget(TxtPuerto, 3, 2);
    TxtPuerto->setMaximumWidth(70);
    fields->setColumnMinimumWidth(1, 220);

    auto *top = new QGridLayout;
    top->addWidget(Label1[0], 0, 0);
    top->addWidget(Label1[1], 0, 1);
    top->addWidget(framAcceso, 1, 0);
    top->addWidget(lstBases, 1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CmdLineaComando);
    buttons->addWidget(CmdRegistrar);
    buttons->addStretch();
    buttons->addWidget(bcAceptar);
    buttons->addWidget(bcCancelar);

    auto *footer = new QHBoxLayout;
    footer->addWidget(Label7);
    footer->addStretch();
    footer->addWidget(Label8);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(demoOffer);
    layout->addLayout(buttons);
    layout->addWidget(Line1);
    layout->addLayout(footer);
    // SetFixedSize makes the dialog follow its layout's size hint, so showing or hiding demoOffer
    // grows or shrinks the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter moves from box to box (see eventFilter); only a focused button reacts to it.
    for (QPushButton *push : {bcAceptar, bcCancelar, CmdRegistrar, CmdLineaComando}) {
        push->setAutoDefault(true);
        push->setDefault(false);
    }
    for (QLineEdit *box : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor})
        box->installEventFilter(this);

    // Because the check runs on every change, a box where only spaces are typed is emptied at
    // once.
    connect(TxtDbName, &QLineEdit::textChanged, this, [this] { MensajeInicial(TxtDbName); });
    connect(TxtServidor, &QLineEdit::textChanged, this, [this] {
        MensajeInicial(TxtServidor);
        showPlatform();
    });
    connect(TxtUserPassword, &QLineEdit::textChanged, this, [this] { MensajeInicial(TxtUserPassword); });
    // The row is -1 while the list is cleared (llenarlist clears it), so only a real row copies an
    // entry into the boxes.
    connect(lstBases, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            AsignarDatosBase();
    });
    // A double-click loads the row's entry and then connects, just as pressing Conectar would.
    connect(lstBases, &QListWidget::itemDoubleClicked, this, [this] {
        AsignarDatosBase();
        bcAceptar_Click();
    });
    connect(bcAceptar, &QPushButton::clicked, this, &frmAcceso::bcAceptar_Click);
    connect(bcCancelar, &QPushButton::clicked, this, &frmAcceso::bcCancelar_Click);
    connect(CmdLineaComando, &QPushButton::clicked, this, &frmAcceso::CmdLineaComando_Click);
    connect(CmdRegistrar, &QPushButton::clicked, this, &frmAcceso::CmdRegistrar_Click);
    connect(demoOffer->CmdCrearDemo, &QPushButton::clicked, this, &frmAcceso::CmdCrearDemo_Click);
}

void frmAcceso::centreOnScreen() {
    adjustSize();
    // primaryScreen can be null when no screen is attached, and the window then stays where Qt put
    // it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // For example, a 1920x1080 screen at the origin and a 600x400 dialog give a position of
        // (660, 340).
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

bool frmAcceso::eventFilter(QObject *watched, QEvent *event) {
    // Re-applying the hint on focus empties a user box that holds only blanks before typing
    // starts.
    if (event->type() == QEvent::FocusIn && watched == TxtUserId)
        MensajeInicial(TxtUserId);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves focus down the chain user, password, database, server, then Conectar.
            // Returning true consumes the key; a second Enter on the focused Conectar then presses
            // it through autoDefault.
            QWidget *next = watched == TxtUserId         ? static_cast<QWidget *>(TxtUserPassword)
                            : watched == TxtUserPassword ? static_cast<QWidget *>(TxtDbName)
                            : watched == TxtDbName       ? static_cast<QWidget *>(TxtServidor)
                            : watched == TxtServidor     ? static_cast<QWidget *>(bcAceptar)
                                                         : nullptr;
            if (next) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    // Other events, and Enter in any box outside the chain, go to QDialog's own handling.
    return QDialog::eventFilter(watched, event);
}

QString frmAcceso::placeholderFor(const QLineEdit *ObjTxt) const {
    // The password box gets no hint. Every box not named here, TxtDbName among them, gets the
    // database hint.
    if (ObjTxt == TxtUserId)
        return QStringLiteral("Ingrese el usuario");
    if (ObjTxt == TxtUserPassword)
        return {};
    if (ObjTxt == TxtServidor)
        return QStringLiteral("ingrese el nombre del servidor e instancia");
    return QStringLiteral("ingrese el nombre de la base de datos");
}

// The hint is shown by the box itself while it is empty, so it can never be taken for a
// user, a database or a server name; a box holding only blanks or the hint is emptied.
void frmAcceso::MensajeInicial(QLineEdit *ObjTxt) {
    const QString hint = placeholderFor(ObjTxt);
    ObjTxt->setPlaceholderText(hint);
    const QString text = ObjTxt->text().trimmed();
    // A box is emptied when it is blank or holds exactly its own hint. For example, a server box
    // holding "ingrese el nombre del servidor e instancia" is emptied. The password box, whose
    // hint is empty, is emptied only when it is blank.
    if (text.isEmpty() || (!hint.isEmpty() && text == hint)) {
        // Clearing emits textChanged, which re-enters this method through the connections; this
        // check makes that second call stop without clearing again.
        if (!ObjTxt->text().isEmpty())
            ObjTxt->clear();
        ObjTxt->selectAll();
        ObjTxt->update();
    }
}

// The step throws error 75 when the file cannot be read, and reportaErrorHandler(routine) handles
// it with the calling routine's name. `connections` is assigned only on a successful read, so
// otherwise the list returned is empty.
QList<RegisteredConnection> frmAcceso::readRegistered(const QString &routine) {
    QList<RegisteredConnection> connections;
    runSteps({[&] {
                 const auto read = readConnections(archivoBases);
                 if (!read)
                     throw RuntimeError(75,
                                        QStringLiteral("No se puede leer el archivo %1").arg(archivoBases),
                                        QStringLiteral("frmAcceso"));
                 connections = *read;
             }},
             reportaErrorHandler(routine));
    return connections;
}

void frmAcceso::llenarlist() {
    // The path is set here first. DatosBase sets it itself when llenarlist has not run, and
    // CmdRegistrar appends to it.
    archivoBases = connectionsFilePath();
    lstBases->clear();
    for (const RegisteredConnection &connection : readRegistered(QStringLiteral("FormLoad"))) {
        // Entries with an empty name are read but not listed.
        if (!connection.name.isEmpty())
            lstBases->addItem(connection.name);
    }
    // Selecting row 0 emits currentRowChanged, so the first entry is loaded into the boxes at
    // once.
    if (lstBases->count() > 0)
        lstBases->setCurrentRow(0);
}

// The names are compared exactly, case included, with only the argument trimmed. When nothing
// matches, `entrada` keeps its earlier values, so callers clear entrada.servidor first and test it
// afterwards. The port is never set here.
void frmAcceso::DatosBase(const QString &Nombre) {
    if (archivoBases.isEmpty())
        archivoBases = connectionsFilePath();
    for (const RegisteredConnection &connection : readRegistered(QStringLiteral("DatosBase"))) {
        if (connection.name == Nombre.trimmed()) {
            entrada.servidor = connection.server;
            entrada.dbName = connection.database;
            entrada.usuario = connection.user;
            entrada.password = connection.password;
            return;
        }
    }
}

void frmAcceso::AsignarDatosBase() {
    const QListWidgetItem *selected = lstBases->currentItem();
    // With no current item, DatosBase is asked for an empty name.
    DatosBase(selected ? selected->text().trimmed() : QString());
    // The stored server is split into host and port. The host goes to the server box in upper case
    // and the port to the port box.
    const ServerAddress address = ServerAddress::parse(entrada.servidor);
    entrada.puerto = address.port.isEmpty() ? Variant() : Variant(address.port);
    TxtServidor->setText(address.host.toUpper());
    // The user boxes are emptied, so the stored user and password reach `entrada` but are never
    // shown.
    TxtUserId->clear();
    TxtUserPassword->clear();
    TxtDbName->setText(entrada.dbName);
    TxtPuerto->setText(entrada.puerto.toString());
}

void frmAcceso::bcAceptar_Click() {
    // Clearing first means that, after DatosBase, a non-empty server tells the caller that the
    // typed pair is a registered connection.
    entrada.servidor.clear();
    DatosBase(connectionName(TxtDbName->text(), TxtServidor->text()));

    Session &current = session();
    current.gUsuarioSistema = TxtUserId->text();
    current.gClaveSistema = TxtUserPassword->text();
    current.claveDesdeLinea = false;

    // Aceptar is set before done, so the caller already sees it when the modal run returns.
    Aceptar = true;
    done(QDialog::Accepted);
}

void frmAcceso::bcCancelar_Click() {
    Aceptar = false;
    // The base done hides the dialog as rejected before endProgram(0) ends the program.
    QDialog::done(QDialog::Rejected);
    endProgram(0);
}

void frmAcceso::reject() {
    // Escape and the close box go through the cancel path, so Aceptar is false and the program
    // ends.
    bcCancelar_Click();
}

// Closes the shared gCnn if it is open, then opens and closes it with a string built from the
// arguments. Any error in either step makes the handler set false and abort. gCnn is left closed
// in every case.
bool frmAcceso::ExisteBaseDeDatos(const QString &Servidor, const QString &Dbname, const QString &Usuario,
                                  const QString &Password, const QString &Proveedor) {
    ado::Connection &connection = data::mainDb().gCnn;
    bool exists = true;
    runSteps({[&] {
                  if (connection.State() != ado::objectstate::Closed)
                      connection.Close();
              },
              [&] {
                  connection.Open(ado::ConnectionStringBuilder()
                                      .add(QStringLiteral("PROVIDER"), Proveedor)
                                      .add(QStringLiteral("Server"), Servidor)
                                      .add(QStringLiteral("Database "), Dbname)
                                      .add(QStringLiteral("UId"), Usuario)
                                      .add(QStringLiteral("Pwd"), Password)
                                      .text());
                  connection.Close();
              }},
             [&](const RuntimeError &, std::size_t) {
                 exists = false;
                 return answer::Abort;
             });
    return exists;
}

namespace {

// These error numbers are ignored during registration. Any other number is reported and aborts the
// steps.
bool skippedWhileRegistering(qint32 number) {
    return number == errnum::ObjectClosed || number == errnum::hresult(0x80070420) || number == 1056 ||
           number == 440 || number == 20480;
}

} // namespace

void frmAcceso::CmdRegistrar_Click() {
    data::DB_Dll &db = data::mainDb();
    // The snapshot is taken before any step touches db, and it is restored on both exits from this
    // method.
    const SessionSnapshot saved(db);
    bool stop = false;
    // The three steps share `stop`: a step that refuses or fails sets it, and each later step
    // checks it and returns without acting.
    const std::vector<Step> registration = {
        [&] {
            entrada.servidor.clear();
            DatosBase(connectionName(TxtDbName->text(), TxtServidor->text()));
            // A non-empty server after DatosBase means the pair is already in the file, so the new
            // entry is refused.
            if (!entrada.servidor.trimmed().isEmpty()) {
                ui::services().messageBox(QStringLiteral("La conexion que intenta registrar ya existe "),
                                          ui::mb::Information, QStringLiteral("Atencion"));
                stop = true;
            } else if (!canRegister(TxtDbName->text(), TxtServidor->text())) {
                ui::services().messageBox(
                    QStringLiteral("El nombre de la base de datos y el del servidor no pueden "
                                   "contener comas ni punto y coma."),
                    ui::mb::Information, QStringLiteral("Atencion"));
                stop = true;
            }
        },
        [&] {
            if (stop)
                return;
            // The boxes are trimmed once, so the test, the session and the file all receive the
            // same text.
            for (QLineEdit *box : {TxtServidor, TxtUserId, TxtUserPassword, TxtDbName})
                box->setText(box->text().trimmed());
            const QString database = TxtDbName->text().toUpper();
            // When ExisteBaseDeDatos succeeds, the step returns with `stop` still false, so the
            // append step runs next.
            if (ExisteBaseDeDatos(TxtServidor->text(), database, database, database,
                                  QStringLiteral("SQLOLEDB")))
                return;
            if (db.gCnn.State() != ado::objectstate::Closed)
                db.gCnn.Close();
            // The session is closed and given the typed login. Passing an empty string lets
            // OpenServerADODB build its own string from these fields.
            db.gServidor = TxtServidor->text();
            db.gUsuario = TxtUserId->text();
            db.gUserPassWord = TxtUserPassword->text();
            db.gDBName = TxtDbName->text();
            db.OpenServerADODB(false, 3, QString(), true, true);
            // A false gOpenFlag after the open means the typed login failed, and `stop` keeps the
            // pair out of the file.
            if (!db.gOpenFlag) {
                ui::services().messageBox(
                    QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + TxtServidor->text() +
                        QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"),
                    ui::mb::Information, QStringLiteral("AVISO AL OPERADOR"));
                stop = true;
            }
        },
        [&] {
            if (stop)
                return;
            // A failed append is reported, but the dialog stays open for another try.
            if (!appendConnection(archivoBases, TxtDbName->text(), TxtServidor->text()))
                ui::services().messageBox(QStringLiteral("No se pudo agregar la conexion al archivo ") +
                                              archivoBases,
                                          ui::mb::Critical, QStringLiteral("Atencion"));
        },
    };
    runSteps(registration, [](const RuntimeError &error, std::size_t) {
        if (skippedWhileRegistering(error.number()))
            return answer::Ignore;
        ui::services().messageBox(QStringLiteral("SQL Server start failed.  \nSQL-DMO error:  ") +
                                  QString::number(error.number()) + QLatin1Char(' ') + error.description());
        return answer::Abort;
    });
    // A refused or failed registration restores the session and skips the connection tool and the
    // list reload.
    if (stop) {
        saved.restore(db);
        return;
    }

    const std::vector<Step> afterwards = {
        [&] {
            // The suite's connection tool, when installed beside the program, configures the
            // new connection for the workstation; it is not waited for.
            const QString tool = support::applicationFolder() + QStringLiteral("ODBC");
            if (QFileInfo(tool).isFile())
                ui::services().startProgram(tool, {ado::ConnectionStringBuilder()
                                                       .add(QStringLiteral("Server"), TxtServidor->text())
                                                       .add(QStringLiteral("DB"), TxtDbName->text())
                                                       .text()});
        },
        [&] {
            if (db.gCnn.State() != ado::objectstate::Closed)
                db.gCnn.Close();
        },
        [&] { llenarlist(); },
    };
    // These steps run under ignoreAllErrors, so a tool that fails to start does not stop the close
    // or the reload that shows the new entry.
    runSteps(afterwards, ignoreAllErrors());
    // The connection is re-opened only if it was open when Registrar was pressed.
    saved.restore(db);
}

void frmAcceso::CmdLineaComando_Click() {
    // An empty result means no shortcut was made; the message names the desktop folder.
    if (crearAccesoDirecto().isEmpty())
        ui::services().messageBox(
            QStringLiteral("No se pudo crear el acceso directo en el escritorio (%1).").arg(desktopFolder()),
            ui::mb::Information, QStringLiteral("Atencion"));
}

void frmAcceso::Label8_Click() {
    EjecutaDocumento(kVendorAddress, false, this);
}

void frmAcceso::CmdCrearDemo_Click() {
    demoOffer->showMaking();
    QString why;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // On failure, `why` receives the reason, which is appended to the message.
    const bool made = makeDemoCompany(support::applicationFolder(), carpetaScriptsDemo, &why);
    // The cursor is restored before any message box, so no box appears under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!made) {
        demoOffer->showOffer();
        ui::services().messageBox(QStringLiteral("No se pudo crear la empresa de demostración.\n\n") + why,
                                  ui::mb::Critical, QStringLiteral("Atencion"));
        return;
    }
    // The file is re-read so the new demo entry is listed. Selecting it by its connection name
    // then loads it into the boxes.
    llenarlist();
    const QList<QListWidgetItem *> demo = lstBases->findItems(
        connectionName(QLatin1String(kBaseDemo), QLatin1String(kServidorDemo)), Qt::MatchExactly);
    if (!demo.isEmpty())
        lstBases->setCurrentItem(demo.first());
    // Choosing a connection empties the user's boxes: the demo user goes in afterwards.
    TxtUserId->setText(QLatin1String(kUsuarioDemo));
    TxtUserPassword->setText(QLatin1String(kClaveDemo));
    demoOffer->showMade();
    // Focus on Conectar lets a single Enter log in to the demo company.
    bcAceptar->setFocus(Qt::OtherFocusReason);
}

void frmAcceso::showPlatform() {
    // The first choice is "not Oracle": it names the engine the server box leads to, as the
    // alias table of the INI file resolves it.
    CboPlataformaDB->setItemText(0, enginePlatformName(TxtServidor->text()));
}

} // namespace vta::app
