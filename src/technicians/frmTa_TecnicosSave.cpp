// The technicians window's save and logical delete: the record's statement run as one
// transaction, the photo and the supplier written after it, the row copied to the
// terminals and the group, and where it went shown in the status bar.

#include "technicians/frmTa_Tecnicos.h"

#include "app/Appearance.h"
#include "app/Configuration.h"
#include "data/DB_Dll.h"
#include "data/DataContext.h"
#include "data/ScriptRunner.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/core/StepRunner.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/CodeFormat.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WindowPreparation.h"
#include "replication/GroupReplication.h"
#include "replication/PendingDeliveries.h"
#include "replication/PendingDeliveriesWindow.h"
#include "replication/ReplicationStatus.h"
#include "technicians/ErrorGrabacion.h"
#include "technicians/PhotoArea.h"
#include "technicians/PhotoPaths.h"
#include "technicians/PhotoStorage.h"
#include "technicians/PhotoWriteBack.h"
#include "technicians/TechnicianRecord.h"
#include "technicians/TechnicianStatement.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>

#include <optional>

namespace vta::technicians {

namespace {

// The code as the table stores it, in the SET list and in the WHERE alike.
QString storedCode(const QString &code) {
    return support::fixedWidthCode(code.trimmed(), 4);
}

QString keyCondition(const QString &code) {
    return QStringLiteral("IDTECNICO = ") + sql::textLiteral(storedCode(code));
}

// Whether the table holds a row for the code, read as the UPDATE's condition reads it;
// nothing when it could not be read (the server then reported no failure of the save).
std::optional<bool> rowExists(const QString &table, const QString &code) {
    data::DB_Dll &db = data::mainDb();
    ado::Recordset rs;
    QString sql =
        QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + keyCondition(code);
    db.AbrirRecordset(sql, rs);
    if (rs.State() == ado::objectstate::Closed || rs.Eof())
        return std::nullopt;
    const bool exists = rs.Fields()[0].Value().toLongLong() > 0;
    db.CierraRecordset(rs);
    return exists;
}

QString unquoted(const QString &path) {
    return localFilePath(QString(path).remove(QLatin1Char('"')).trimmed());
}

} // namespace

void frmTa_Tecnicos::buildReplicationControls() {
    replicationPanel = new replication::ReplicationPanel(sbStatusBar);
    sbStatusBar->addWidget(replicationPanel, 1);

    actReintentarEnvios = new QAction(QStringLiteral("Reintentar envíos"), this);
    actReintentarEnvios->setObjectName(QStringLiteral("actReintentarEnvios"));
    actReintentarEnvios->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    actReintentarEnvios->setShortcutContext(Qt::WindowShortcut);
    actReintentarEnvios->setToolTip(QStringLiteral(
        "Muestra los envíos a los puntos de venta y al grupo que esperan, para reenviarlos o descartarlos "
        "(Ctrl+R)"));
    connect(actReintentarEnvios, &QAction::triggered, this, &frmTa_Tecnicos::ReintentarEnvios);
    addAction(actReintentarEnvios);

    auto *retry = new QToolButton(sbStatusBar);
    retry->setObjectName(QStringLiteral("cmdReintentarEnvios"));
    retry->setDefaultAction(actReintentarEnvios);
    retry->setFocusPolicy(Qt::NoFocus);
    sbStatusBar->addPermanentWidget(retry);
    replicationPanel->addAction(actReintentarEnvios);
    replicationPanel->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void frmTa_Tecnicos::ActualizarRegistro() {
    QStringList script{QString()};
    bool scriptFailed = false;
    bool saved = false;
    // A refusal of an earlier field check says nothing of this save.
    bError = false;
    const int photoIndex = binding.indexOf(QStringLiteral("RutaImagen"));
    const QString code = codeField()->text().trimmed();

    const std::vector<Step> steps = {
        [&] { script = QStringList{QString()}; },
        [&] {
            if (!bNuevo && !bModifica && bBorrar)
                bModifica = true;
        },
        [&] {
            for (int index = 0; index < txtfields.size(); ++index) {
                m_columnaActual = binding.column(index).name;
                if (m_columnaActual.compare(QLatin1String("SistemaAsociado"), Qt::CaseInsensitive) == 0)
                    AgregarCampo(m_columnaActual, QLatin1String(kSistema), kMarcaTexto, index == 0);
                else
                    AgregarCampoSegunTipo(
                        rsRegistro, m_columnaActual,
                        index == photoIndex ? photoColumnText(code) : txtfields[index]->text(), index == 0);
            }
        },
        [&] {
            AgregarCampo(QStringLiteral("OcultarCliente"),
                         ChkCliente->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), kMarcaNumero,
                         false);
        },
        [&] {
            AgregarCampo(QStringLiteral("Baja"), bBorrar ? QStringLiteral("1") : QStringLiteral("0"),
                         kMarcaNumero, false);
        },
        [&] {
            if (bNuevo)
                ArmarSentencia(data::gCampos(), script, sTablaActiva, false, QString(), false);
            else if (bModifica) {
                script << m_loadedRow.lockAndReadStatements(sTablaActiva, keyCondition(code));
                ArmarSentencia(data::gCampos(), script, sTablaActiva, true, keyCondition(code), false);
            }
        },
        [&] {
            // A new technician's duplicate key is explained below, in the program's words.
            // An update stores nothing over another workstation's changes to the row.
            const data::ScriptCheck unchanged = [this](ado::Recordset &row) {
                return m_loadedRow.stillHeldBy(row);
            };
            const data::ScriptResult result = data::GActualizarDatoScript(
                script, bNuevo, false, true, bNuevo ? data::ScriptCheck() : unchanged);
            scriptFailed = result.failed;
            if (scriptFailed) {
                bError = true;
                if (result.refused)
                    tellOperator(editConflictMessage(code), ui::mb::Exclamation);
                if (bNuevo && result.nativeError == ado::native::DuplicateKey) {
                    const QString next = proposedCode(data::mainDb()).value_or(QString());
                    const QString what =
                        next.isEmpty()
                            ? noFreeCodeMessage()
                            : QStringLiteral("Se propone el código %1: pulse Grabar para guardar sus datos "
                                             "con ese código, o escriba otro.")
                                  .arg(next);
                    tellOperator(
                        QStringLiteral("Otro puesto acaba de dar de alta un técnico con el código %1 "
                                       "mientras usted cargaba este. No se grabó nada y aquel técnico "
                                       "no se modificó.\n\n%2")
                            .arg(code, what),
                        ui::mb::Exclamation);
                    codeField()->setText(next);
                    // The program proposed it: saving under it is what the operator is asked to do.
                    m_codigoEnEdicion = next;
                }
                return;
            }
            if (!bNuevo && bModifica && rowExists(sTablaActiva, code) == false) {
                // The UPDATE found no row: nothing was stored, whatever the server said.
                scriptFailed = true;
                bError = true;
                tellOperator(
                    QStringLiteral("No se encontró el técnico %1 para modificarlo: otro puesto puede "
                                   "haberlo borrado. No se grabó ningún cambio.")
                        .arg(code),
                    ui::mb::Exclamation);
                return;
            }
            saved = true;
            // The row is this window's now: saving again updates it.
            bNuevo = false;
            bModifica = true;
        },
        [&] {
            // The photo and the supplier belong to the record: a record that was not stored
            // (a code another workstation took, a row gone) must not change them. A photo the
            // operator did not change is left as it is on disk.
            if (!saved || !FrmFoto->changedByOperator())
                return;
            const QString path = txtfields[photoIndex]->text().trimmed();
            if (path.isEmpty() || !ExisteRuta(path) || !FrmFoto->hasPicture())
                return;
            writePhotoBack(FrmFoto->picture(), FrmFoto->pictureIsReduced(),
                           unquoted(FrmFoto->pictureSource()), unquoted(path));
            if (rsRegistro.State() != ado::objectstate::Closed && !rsRegistro.Eof() && !rsRegistro.Bof())
                rsRegistro.Fields()[QStringLiteral("fotografia")].setValue(Variant(path));
        },
        [&] {
            if (saved && m_proveedorLeido)
                app::GrabaCfg(supplierKey(code), Variant(txtProveedor->text().trimmed()), QString(), false,
                              QStringLiteral("DATOS"), true);
        },
        [&] {
            // A save that stored nothing has nothing new to send; the code on screen may even
            // be another one by now (the next free code, proposed after a duplicate).
            if (!saved) {
                replicationPanel->showResults({});
                app::LlenaBarraEstado(*sbStatusBar,
                                      QStringLiteral("No se grabó nada: no se envió nada a los puntos de "
                                                     "venta ni al grupo."));
                return;
            }
            QString tabla = QStringLiteral("V_TA_TECNICOS");
            qint32 operacion = 1;
            QString clave1 = sql::textLiteral(storedCode(code));
            QString clave2, clave3, clave4, clave5, clave6, condicion, reservado;
            bool reservadoFlag = false;
            const replication::ReplicationResults results =
                replication::replicateRow(tabla, operacion, clave1, clave2, clave3, clave4, clave5, clave6,
                                          condicion, reservado, reservadoFlag);
            replicationPanel->showResults(results);
            app::LlenaBarraEstado(*sbStatusBar, replication::replicationStatusText(results));
        },
    };
    runSteps(steps, [this](const RuntimeError &error, std::size_t) {
        ui::windowBusy(false);
        bError = true;
        return int(ErrorGrabacion(error, m_columnaActual));
    });
    // Should the window stay on the record (a later step failed, or going back to code entry
    // does), its next save checks the row against what this one stored.
    if (saved) {
        m_loadedRow.rememberStored(data::mainDb(), sTablaActiva, keyCondition(code), writtenColumns());
        m_cambiosSinGrabar = false;
    }
}

QString frmTa_Tecnicos::photoColumnText(const QString &code) const {
    // What the operator did not touch is stored as the row held it: saving never turns the
    // photo found by the technician's code into a path of its own.
    if (!FrmFoto->changedByOperator())
        return m_fotografiaCargada;
    return storedPhotoPath(txtfields[binding.indexOf(QStringLiteral("RutaImagen"))]->text(), sRutaImagenes,
                           FrmFoto->resolvedPhotoFolder(), code);
}

QStringList frmTa_Tecnicos::writtenColumns() const {
    QStringList columns;
    for (int index = 0; index < txtfields.size(); ++index)
        columns << columnaGuardada(binding.column(index).name, data::dataContext().executableName);
    return columns << QStringLiteral("OcultarCliente") << QStringLiteral("Baja");
}

// The pending deliveries in their window, where the operator sends them again or discards
// them; what the retries gave goes to the status panel.
void frmTa_Tecnicos::ReintentarEnvios() {
    if (replication::PendingDeliveries().entries().isEmpty()) {
        app::LlenaBarraEstado(*sbStatusBar, QStringLiteral("No hay envíos pendientes."));
        return;
    }
    replication::PendingDeliveriesWindow window(this);
    ui::services().showModal(&window);
    const replication::ReplicationResults &results = window.results();
    if (results.isEmpty())
        return;
    replicationPanel->showResults(results);
    app::LlenaBarraEstado(*sbStatusBar, replication::replicationStatusText(results));
}

} // namespace vta::technicians
