#include "technicians/frmTa_Tecnicos.h"

#include "app/AccessLog.h"
#include "app/Appearance.h"
#include "app/Configuration.h"
#include "app/Session.h"
#include "app/SettingsSnapshot.h"
#include "app/SiblingPrograms.h"
#include "app/StartUp.h"
#include "data/DB_Dll.h"
#include "platform/core/StepRunner.h"
#include "platform/forms/AcceptingKey.h"
#include "platform/forms/BoundControls.h"
#include "platform/forms/SheetWindow.h"
#include "platform/support/AppFolder.h"
#include "platform/support/IniFile.h"
#include "platform/support/SystemInfo.h"
#include "platform/support/ValueConversions.h"
#include "platform/toolbar/CommandToolbar.h"
#include "platform/ui/ErrorDialog.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/VbKeys.h"
#include "platform/ui/WindowPreparation.h"
#include "replication/ReplicationStatus.h"
#include "technicians/PhotoArea.h"
#include "technicians/PhotoFolder.h"
#include "technicians/RepaintHold.h"
#include "technicians/StatusPanels.h"
#include "technicians/TechnicianRecord.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>

namespace vta::technicians {

namespace {

const QString kVerFotos = QStringLiteral("VerFotosEnTecnicos");

// The workstation's section of the INI file for the photo preference: host and user as
// the system gives them, neither upper-cased nor cut.
QString photoPreferenceSection() {
    return support::workstationName() + QLatin1Char('|') + support::workstationUserName();
}

bool isReturn(const QKeyEvent *event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

frmTa_Tecnicos::frmTa_Tecnicos(QWidget *parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmTa_Tecnicos"));
    setWindowTitle(QStringLiteral("Técnicos"));
    buildLayout();
    buildReplicationControls();
    fitStatusPanels(*sbStatusBar,
                    {sbStatusBar->findChild<QLabel *>(QStringLiteral("MENSAJE")), replicationPanel});
    connectEvents();
    buildTaskGrid();
    resize(900, 560);
}

frmTa_Tecnicos::~frmTa_Tecnicos() = default;

void frmTa_Tecnicos::connectEvents() {
    connect(UtilKov1, &toolbar::CommandToolbar::command, this, &frmTa_Tecnicos::UtilKov1_Comando);
    connect(ChkFotos, &QCheckBox::clicked, this, &frmTa_Tecnicos::ChkFotos_Click);
    // What the operator changes by hand, for the question on closing.
    const auto changed = [this] { m_cambiosSinGrabar = true; };
    for (int index = 1; index < txtfields.size(); ++index)
        connect(txtfields[index], &QLineEdit::textEdited, this, changed);
    connect(txtProveedor, &QLineEdit::textEdited, this, [this] {
        m_cambiosSinGrabar = true;
        m_proveedorLeido = true;
    });
    connect(ChkCliente, &QCheckBox::clicked, this, changed);
    connect(FrmFoto, &PhotoArea::photoChanged, this, changed);
    // The window sees every key before its controls: each control that takes the focus
    // hands its keys to the window first.
    for (QWidget *child : findChildren<QWidget *>()) {
        if (child->focusPolicy() != Qt::NoFocus)
            child->installEventFilter(this);
    }
}

void frmTa_Tecnicos::Form_Load() {
    // The start-up reads its settings from one read of the settings table.
    const app::SettingsSnapshot settings;
    bool conDatosIni = false;
    QString connString;
    int tipoCursor = 3; // client-side cursor
    app::InicioAplicacion(conDatosIni, QString(), connString, tipoCursor);

    app::CargaSkin(*this);
    showStatus(QString());
    // The lookup controller is created by the lookups on first use, with the session's
    // connection string.
    ui::prepareWindow(this, 0);
    app::AplicaIconoYBarra(*this, UtilKov1);
    ui::windowBusy(false);

    Inicializa();
    focusCode();
    loadPhotoFolder();
    loadPhotoPreference();
    if (!m_tasksLoaded) {
        InicializaMarca();
        CargarServicios();
    }
    startWithParameterCode();
    runSteps({[this] {
                 UtilKov1->setProperty(toolbar::dispid::Theme, app::Cfg(QStringLiteral("THEME")).toInt());
             }},
             ignoreAllErrors());
}

void frmTa_Tecnicos::loadPhotoFolder() {
    const PhotoFolder folder = preparePhotoFolder(support::applicationFolder(), data::mainDb().gDBName);
    sRutaImagenes = folder.sRutaImagenes;
    FrmFoto->setPhotoFolder(sRutaImagenes);
    if (!folder.failedFolder.isEmpty())
        showStatus(photoFolderFailureMessage(folder.failedFolder));
}

void frmTa_Tecnicos::loadPhotoPreference() {
    const QString value = support::readIni(QString::fromLatin1(support::kIniFileName),
                                           photoPreferenceSection(), kVerFotos, QStringLiteral("0"));
    // A value that is no number (a corrupt file) reads as 0, as the suite reads numbers.
    ChkFotos->setChecked(value.trimmed().toInt() != 0);
}

void frmTa_Tecnicos::ChkFotos_Click() {
    if (!support::writeIni(QString::fromLatin1(support::kIniFileName), photoPreferenceSection(), kVerFotos,
                           ChkFotos->isChecked() ? QStringLiteral("1") : QStringLiteral("0")))
        showStatus(QStringLiteral("No se pudo guardar la preferencia \"Ver Fotografías\" en %1.")
                       .arg(support::iniFilePath(QString::fromLatin1(support::kIniFileName))));
    Redimensionar();
}

void frmTa_Tecnicos::startWithParameterCode() {
    const QString code = app::session().gParametroAdicional.trimmed();
    if (code.isEmpty())
        return;
    // The field would cut a longer code to its size and load another technician.
    const int size = codeField()->maxLength();
    if (code.size() > size) {
        const QString shown = code.size() > 20 ? code.left(20) + QStringLiteral("...") : code;
        tellOperator(
            QStringLiteral("El código de técnico recibido al iniciar (%1) tiene más de %2 caracteres: "
                           "no corresponde a ningún técnico. Se propone un código nuevo.")
                .arg(shown)
                .arg(size));
        return;
    }
    codeField()->setText(code);
    codeField()->setFocus();
    ui::services().sendKey(codeField(), Qt::Key_Return);
}

void frmTa_Tecnicos::Inicializa() {
    m_tasksLoaded = false;
    m_codigoEnEdicion.clear();
    m_fotografiaCargada.clear();
    m_cambiosSinGrabar = false;
    const std::vector<Step> steps = {
        [this] {
            bNuevo = false;
            bBorrar = false;
            bModifica = false;
        },
        [this] {
            sTablaActiva = QString::fromLatin1(kTablaTecnicos);
            AbrirRecordset(sTablaActiva);
        },
        [this] {
            binding.clear(this);
            binding.bind(QList<QWidget *>(txtfields.cbegin(), txtfields.cend()), sTablaActiva,
                         data::mainDb().gCnn);
        },
        [this] {
            FrmFoto->clearPhoto();
            txtfields[8]->clear();
        },
        [this] { InicializaDetalle(); },
        [this] {
            const std::optional<QString> code = proposedCode(data::mainDb());
            codeField()->setText(code.value_or(QString()));
            if (code && code->isEmpty())
                showStatus(noFreeCodeMessage());
        },
        [this] {
            txtProveedor->clear();
            lblDescPROVEEDOR->clear();
        },
        [this] {
            DetalleOn(false);
            InicializaMarca();
            CargarServicios();
            m_tasksLoaded = true;
        },
    };
    runSteps(steps, ui::errorDialogHandler(QStringLiteral("Inicializa")));
}

void frmTa_Tecnicos::InicializaDetalle() {
    m_loadedRow.forget();
    m_proveedorLeido = true;
    m_fotografiaCargada.clear();
    m_cambiosSinGrabar = false;
    binding.clear(this, 1);
    // The whole photo, not only its scaled copy: the picture of the technician shown before
    // must not be written back for the one typed over it.
    FrmFoto->clearPhoto();
    // The supplier is no bound column: left alone, the technician shown before would hand
    // its supplier to the new one typed over it, and the save would store it for him.
    txtProveedor->clear();
    lblDescPROVEEDOR->clear();
}

void frmTa_Tecnicos::DetalleOn(bool on) {
    using namespace toolbar::dispid;
    for (QLineEdit *field : std::as_const(txtfields))
        field->setEnabled(on);
    if (on) {
        UtilKov1->setProperty(NewAndCloseState, false);
        UtilKov1->setProperty(CancelState, true);
        UtilKov1->setProperty(SaveState, true);
        UtilKov1->setProperty(DeleteState, true);
        UtilKov1->setProperty(SheetAndReportState, false);
    } else {
        codeField()->setEnabled(true);
        UtilKov1->setProperty(NewAndCloseState, true);
        UtilKov1->setProperty(SaveState, false);
        UtilKov1->setProperty(DeleteState, false);
        UtilKov1->setProperty(CancelState, false);
        UtilKov1->setProperty(SheetAndReportState, true);
    }
    FrmFoto->setEnabled(on);
}

void frmTa_Tecnicos::Redimensionar() {
    ui::prepareWindow(this, 0);
}

void frmTa_Tecnicos::AbrirRecordset(const QString &tabla) {
    QString sql = QStringLiteral("SELECT TOP 1 * FROM ") + tabla;
    runSteps({[&] { data::mainDb().AbrirRecordset(sql, rsRegistro, &data::mainDb().gCnn, 2, 3, -1, true); }},
             ui::errorDialogHandler(QStringLiteral("AbrirRecordset")));
}

void frmTa_Tecnicos::CampoValida(int index) {
    bError = false;
    QLineEdit *field = txtfields.value(index);
    if (!field)
        return;
    try {
        if (binding.column(index).name.compare(QLatin1String("IdTecnico"), Qt::CaseInsensitive) == 0) {
            checkCode();
        } else if (const QString refusal = fieldRefusal(index); !refusal.isEmpty()) {
            bError = true;
            tellOperator(refusal);
            field->setFocus();
        }
        if (bError)
            return;
        if (!binding.tag(index).trimmed().isEmpty())
            VerRelacion();
    } catch (const RuntimeError &error) {
        bError = true;
        tellOperator(error.description());
        field->setFocus();
    }
}

void frmTa_Tecnicos::checkCode() {
    const QString code = codeField()->text().trimmed();
    if (code.isEmpty()) {
        bError = true;
        tellOperator(QStringLiteral(" Debe informar el Codigo!"));
        codeField()->setFocus();
        return;
    }
    if (code.contains(QLatin1Char('\'')) || code.contains(QChar(0))) {
        // The save drops apostrophes and NULs from what it stores: the technician would
        // end up under another code than the one typed here.
        bError = true;
        tellOperator(QStringLiteral(" El Codigo no puede llevar apóstrofos (') ni caracteres invisibles. "));
        codeField()->setFocus();
        return;
    }
    const bool found = data::mainDb().ExisteEnTabla(sTablaActiva, code, binding.column(0).name, &rsRegistro,
                                                    Variant(8), QString(), false);
    if (rsRegistro.State() == ado::objectstate::Closed) {
        // The lookup failed (the data layer said why): that tells nothing about the code,
        // and taking it for a free one would turn an edit into a new technician.
        bError = true;
        tellOperator(QStringLiteral("No se pudo comprobar si existe el técnico %1: no se cambió "
                                    "ni se grabó nada. Inténtelo de nuevo.")
                         .arg(code),
                     ui::mb::Exclamation);
        codeField()->setFocus();
        return;
    }
    if (bGrabando && !refuseOtherCode(code))
        return;
    if (found && bGrabando && bNuevo) {
        // Another workstation saved a technician under this code since the operator
        // started this new one: the save stays an insert, which the key refuses, and is
        // never turned into an update of that other technician.
    } else if (found) {
        bNuevo = false;
        bModifica = true;
        if (!bGrabando)
            MostrarRegistro();
    } else {
        if (!bGrabando)
            InicializaDetalle();
        bNuevo = true;
        bModifica = false;
    }
    if (!bGrabando)
        m_codigoEnEdicion = code;
    DetalleOn(true);
}

bool frmTa_Tecnicos::refuseOtherCode(const QString &code) {
    // As the key compares: without regard to case or to the blanks that pad it.
    if (code.trimmed().compare(m_codigoEnEdicion.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    // The operator typed another code over the technician's and saved or deleted without
    // Enter: the record on screen is not that code's, and storing it there would overwrite
    // another technician or make one out of this one's data.
    bError = true;
    tellOperator(
        QStringLiteral("El código %1 que figura en pantalla no es el del técnico que está editando "
                       "(%2). No se grabó nada.\n\nPara ver el técnico %1, pulse Enter en el código; "
                       "para grabar el técnico %2, vuelva a escribir su código.")
            .arg(code.trimmed(), m_codigoEnEdicion.trimmed()),
        ui::mb::Exclamation);
    codeField()->setFocus();
    return false;
}

bool frmTa_Tecnicos::Datosvalidos() {
    const DescriptionReads::Pass onePass(m_descriptionReads);
    for (int index = 0; index < txtfields.size(); ++index) {
        CampoValida(index);
        if (bError)
            break;
    }
    return !bError;
}

void frmTa_Tecnicos::MostrarRegistro() {
    const auto column = [this](const char *name) { return rsRegistro.Fields()[QLatin1String(name)].Value(); };
    const std::vector<Step> steps = {
        [this] { bModifica = true; },
        [this] { binding.load(rsRegistro); },
        [this] { m_loadedRow.remember(rsRegistro, writtenColumns()); },
        [&] { m_fotografiaCargada = support::valueToText(column("Fotografia")); },
        [&] { FrmFoto->showRecordPhoto(codeField()->text().trimmed(), column("Fotografia")); },
        [&] { ChkCliente->setChecked(hidesCustomer(column("OcultarCliente"))); },
        [&] {
            if (bajaNoticeDue(column("Baja")))
                ui::services().messageBox(
                    QStringLiteral("Este registro fue dado de baja, si continua sera habilitado nuevamente"),
                    ui::mb::OkOnly | ui::mb::Information, QStringLiteral("Atencion"));
        },
        [this] {
            const std::optional<QString> supplier = supplierOf(codeField()->text());
            m_proveedorLeido = supplier.has_value();
            txtProveedor->setText(supplier.value_or(QString()));
            ValidaProveedor();
            if (!m_proveedorLeido)
                // The save keeps the supplier stored unless the operator gives another.
                lblDescPROVEEDOR->setText(
                    QStringLiteral("No se pudo leer el proveedor: al grabar se conserva el que tenía."));
        },
    };
    runSteps(steps, ignoreAllErrors());
    m_cambiosSinGrabar = false;
}

void frmTa_Tecnicos::ValidaProveedor() {
    if (txtProveedor->text().trimmed().isEmpty()) {
        lblDescPROVEEDOR->clear();
        return;
    }
    const QString description = supplierDescription(data::mainDb(), txtProveedor->text());
    lblDescPROVEEDOR->setText(description);
    // Only a code the accounts do not hold is erased: a read that failed (the operator was
    // told why) says nothing of it, and erasing it would store the technician without it.
    if (description.isEmpty() && !data::mainDb().lastLookupFailed())
        txtProveedor->clear();
}

void frmTa_Tecnicos::focusCode() {
    codeField()->setFocus();
    codeField()->selectAll();
}

void frmTa_Tecnicos::UtilKov1_Comando(const QString &key) {
    const QString command = key.trimmed().toUpper();
    const auto save = [this] { ActualizarRegistro(); };
    if (command == QLatin1String("NUEVO")) {
        Inicializa();
        bNuevo = true;
        bBorrar = false;
        bModifica = false;
        focusCode();
    } else if (command == QLatin1String("BORRAR")) {
        // Only the technician the window loaded can be marked deleted: not a code typed over
        // it, nor a new one, which may meanwhile be another workstation's technician.
        if (!refuseOtherCode(codeField()->text().trimmed()))
            return;
        if (bNuevo) {
            tellOperator(QStringLiteral("El técnico %1 todavía no está grabado: no hay nada que dar de baja.")
                             .arg(m_codigoEnEdicion.trimmed()));
            return;
        }
        const int answer = ui::services().messageBox(
            QStringLiteral("Confirma la baja de este registro?"),
            ui::mb::YesNo | ui::mb::Exclamation | ui::mb::DefaultButton2, QStringLiteral("Atención!"));
        if (answer != answer::Yes)
            return;
        const bool wasNew = bNuevo;
        const bool wasLoaded = bModifica;
        bNuevo = false;
        bBorrar = true;
        bModifica = false;
        save();
        if (!bError) {
            Inicializa();
            focusCode();
        } else {
            // The delete was not done: a later "GRABAR" saves the record, it does not mark it
            // deleted.
            bBorrar = false;
            bNuevo = wasNew;
            bModifica = wasLoaded;
        }
    } else if (command == QLatin1String("GRABAR")) {
        bGrabando = true;
        if (Datosvalidos()) {
            save();
            if (!bError) {
                Inicializa();
                focusCode();
            }
        }
        bGrabando = false;
        SSTab1->setCurrentIndex(0);
    } else if (command == QLatin1String("PLANILLA")) {
        if (forms::SheetWindow *sheet =
                forms::showSheet(sTablaActiva, data::mainDb().gCnn, QStringLiteral("Tecnicos"), this))
            sheet->setPrintCompany(app::Cfg(QStringLiteral("RAZONSOCIAL")).trimmed());
    } else if (command == QLatin1String("CONSULTAR")) {
        ConsultaCampo();
    } else if (command == QLatin1String("REPORTE")) {
        qint64 processId = 0;
        app::MenuExes(QStringLiteral("shell:rp_tecnicos"), QString(), processId);
    } else if (command == QLatin1String("CERRAR")) {
        close();
    } else if (command == QLatin1String("CANCELAR")) {
        Inicializa();
        focusCode();
        bGrabando = false;
    }
}

void frmTa_Tecnicos::setLookupState(int index) {
    UtilKov1->setProperty(toolbar::dispid::LookupState,
                          !forms::tag(txtfields.value(index)).trimmed().isEmpty());
}

bool frmTa_Tecnicos::txtfields_KeyDown(int index, int keyCode, int shift) {
    QLineEdit *field = txtfields[index];
    const bool accepting = forms::isAcceptingKey(keyCode, shift, field);
    if (accepting) {
        // The check, the record it loads and the move to the next field are painted once,
        // when all is done: the reads on the way (the technician's supplier, the
        // descriptions) would each paint the window half-filled.
        const RepaintHold paintOnceDone(this);
        CampoValida(index);
        if (!bError)
            binding.moveFocus(index, keyCode, shift);
    }
    setLookupState(index);
    return accepting;
}

bool frmTa_Tecnicos::forwardKeyToToolbar(QKeyEvent *key) {
    bool handled = false;
    runSteps({[&] {
                 handled = UtilKov1
                               ->invoke(toolbar::dispid::KeyDown,
                                        {ui::vbKeyCode(key->key()), ui::vbShiftState(key->modifiers())})
                               .toBool();
             }},
             ignoreAllErrors());
    return handled;
}

bool frmTa_Tecnicos::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && forwardKeyToToolbar(static_cast<QKeyEvent *>(event)))
        return true;
    auto *widget = qobject_cast<QWidget *>(watched);
    const int index = txtfields.indexOf(qobject_cast<QLineEdit *>(widget));
    if (index >= 0) {
        if (event->type() == QEvent::FocusIn) {
            nCampoActivo = qint16(index);
            setLookupState(index);
        } else if (event->type() == QEvent::MouseButtonPress) {
            nCampoActivo = qint16(index);
            // A right click on a coded field opens its lookup; elsewhere the usual menu.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton &&
                !forms::tag(txtfields[index]).trimmed().isEmpty()) {
                ConsultaCampo();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (txtfields_KeyDown(index, ui::vbKeyCode(key->key()), ui::vbShiftState(key->modifiers())))
                return true;
            if (key->key() != Qt::Key_Escape)
                return binding.handleKeyPress(index, key);
        }
    } else if (widget == txtProveedor) {
        if (event->type() == QEvent::FocusIn) {
            bProveedor = true;
            UtilKov1->setProperty(toolbar::dispid::LookupState, true);
        } else if (event->type() == QEvent::FocusOut) {
            bProveedor = false;
            UtilKov1->setProperty(toolbar::dispid::LookupState, false);
            ValidaProveedor();
        } else if (event->type() == QEvent::KeyPress && isReturn(static_cast<QKeyEvent *>(event))) {
            ValidaProveedor();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmTa_Tecnicos::keyPressEvent(QKeyEvent *event) {
    if (!forwardKeyToToolbar(event))
        QMainWindow::keyPressEvent(event);
}

void frmTa_Tecnicos::showStatus(const QString &message) {
    app::LlenaBarraEstado(*sbStatusBar, message);
}

void frmTa_Tecnicos::Form_Unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    runSteps({[] { ui::windowBusy(false); }, [this] { data::mainDb().CierraRecordset(rsRegistro); },
              [] { app::FinAplicacion(); }, [this] { hide(); }, [] { QCoreApplication::quit(); }},
             ignoreAllErrors());
}

void frmTa_Tecnicos::closeUnasked() {
    m_closeUnasked = true;
    close();
}

bool frmTa_Tecnicos::mayCloseWithChanges() {
    if (m_closeUnasked || m_unloaded || !m_cambiosSinGrabar || !txtfields[1]->isEnabled())
        return true;
    const int answer = ui::services().messageBox(
        QStringLiteral("Los cambios del técnico %1 no se grabaron.\n\n¿Desea grabarlos antes de cerrar?")
            .arg(m_codigoEnEdicion.trimmed()),
        ui::mb::YesNoCancel | ui::mb::Question, kAvisoOperador);
    if (answer == answer::No)
        return true;
    if (answer != answer::Yes)
        return false;
    // The same road as F3: a refused or failed save keeps the window open on the record.
    UtilKov1_Comando(QStringLiteral("GRABAR"));
    return !bError && !txtfields[1]->isEnabled();
}

void frmTa_Tecnicos::closeEvent(QCloseEvent *event) {
    if (!mayCloseWithChanges()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

} // namespace vta::technicians
