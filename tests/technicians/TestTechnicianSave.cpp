// Saving and deleting technicians through the window with real keys, on a fresh demo
// company whose terminals and group database exist: what the company database and the
// terminals hold afterwards, what the operator is told, and that a failed save keeps the
// operator's input. Built once for SQLite files and once for the PostgreSQL test server.

#include "WindowOnDemo.h"
#include "app/DemoSession.h"

#include "app/Configuration.h"
#include "app/Session.h"
#include "common/RecordingUi.h"
#include "data/DataContext.h"
#include "platform/ado/FaultHook.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/ValueConversions.h"
#include "replication/ReplicationStatus.h"
#include "technicians/ControlArray.h"
#include "technicians/StatusPanels.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace vta;
using vta::technicians::frmTa_Tecnicos;
using vta::test::RecordingUi;

namespace {

const DemoSession::Engine kEngine = test::kWindowEngine;
const QString kLogin = test::kOperatorLogin;

// What the operator types for a new technician, by field index; the code is typed first.
struct NewTechnician {
    QString nombre = QStringLiteral("Paz, Ana");
    QString cargo = QStringLiteral("Tecnica electricista");
    QString domicilio = QStringLiteral("Mitre 100");
    QString localidad = QStringLiteral("Rosario");
    QString provincia = QStringLiteral("21");
    QString telefono = QStringLiteral("(0341) 15-000-1111");
    QString costoHora = QStringLiteral("1500,50");
    QString usuario = QStringLiteral("mgarcia");
};

} // namespace

class TestTechnicianSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newTechnicianInsertsEveryColumn_data();
    void newTechnicianInsertsEveryColumn();
    void editAndDeleteAreSeenAfterAReload();
    void lettersInTheHourlyCostNameTheColumn();
    void codeTakenByAnotherWorkstationIsNotOverwritten();
    void updateOfAVanishedRowIsReported_data();
    void updateOfAVanishedRowIsReported();
    void retryDeliveriesShowsWhereTheyWent();
    void faultAtEveryStepSavesAllOrNothing();
    void statusPanelsShowWholeOrCut_data();
    void statusPanelsShowWholeOrCut();

private:
    frmTa_Tecnicos &openWindow();
    QLineEdit *field(int index) const;
    void enterCode(const QString &code);
    void type(int index, const QString &text);
    void fill(const NewTechnician &t);
    void pressSave();
    Variant column(const QString &column, const QString &code, const QString &database = "DEMO");
    bool hasRow(const QString &code, const QString &database = "DEMO");

    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<RecordingUi> m_ui;
    std::unique_ptr<frmTa_Tecnicos> m_window;
};

void TestTechnicianSave::init() {
    m_demo = std::make_unique<DemoSession>(kEngine, DemoSession::Targets::Created);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    m_demo->start(kLogin);
    QVERIFY(m_demo->exits.isEmpty());
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    m_ui = std::make_unique<RecordingUi>();
}

void TestTechnicianSave::cleanup() {
    ado::FaultHook::disarm();
    if (m_window)
        m_window->closeUnasked();
    m_window.reset();
    if (m_ui) {
        VTA_VERIFY_UI(*m_ui);
    }
    m_ui.reset();
    m_demo.reset();
}

frmTa_Tecnicos &TestTechnicianSave::openWindow() {
    m_window = test::openLoadedWindow();
    return *m_window;
}

QLineEdit *TestTechnicianSave::field(int index) const {
    return test::txtfield(m_window.get(), index);
}

void TestTechnicianSave::enterCode(const QString &code) {
    test::enterCode(m_window.get(), code);
}

void TestTechnicianSave::type(int index, const QString &text) {
    test::typeOver(m_window.get(), index, text);
}

void TestTechnicianSave::fill(const NewTechnician &t) {
    const QStringList texts = {t.nombre,    t.cargo,    t.domicilio, t.localidad,
                               t.provincia, t.telefono, t.costoHora};
    for (int i = 0; i < texts.size(); ++i)
        type(i + 1, texts[i]);
    type(9, t.usuario);
}

void TestTechnicianSave::pressSave() {
    test::pressKey(m_window.get(), Qt::Key_F3);
}

Variant TestTechnicianSave::column(const QString &name, const QString &code, const QString &database) {
    return m_demo->scalar(QString("SELECT %1 FROM V_TA_TECNICOS WHERE IdTecnico = %2")
                              .arg(name, sql::textLiteral(code.rightJustified(4, ' '))),
                          database);
}

bool TestTechnicianSave::hasRow(const QString &code, const QString &database) {
    return column("COUNT(*)", code, database).toLongLong() > 0;
}

void TestTechnicianSave::newTechnicianInsertsEveryColumn_data() {
    QTest::addColumn<QString>("domicilio");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("storedNombre"); // the address is stored as typed, or Null when blank
    QTest::newRow("every field typed") << "Mitre 100"
                                       << "Paz, Ana"
                                       << "Paz, Ana";
    QTest::newRow("a blank field is Null") << ""
                                           << "Paz, Ana"
                                           << "Paz, Ana";
    QTest::newRow("a typed apostrophe is stored as the typographic one") << "Mitre 100"
                                                                         << "O'Hara, Ana"
                                                                         << "O\u2019Hara, Ana";
}

void TestTechnicianSave::newTechnicianInsertsEveryColumn() {
    QFETCH(QString, domicilio);
    QFETCH(QString, nombre);
    QFETCH(QString, storedNombre);
    openWindow();
    enterCode("31");
    QVERIFY(m_window->bNuevo);
    NewTechnician t;
    t.nombre = nombre;
    t.domicilio = domicilio;
    fill(t);
    QTest::mouseClick(m_window->ChkCliente, Qt::LeftButton, {},
                      QPoint(8, m_window->ChkCliente->height() / 2));
    m_window->txtProveedor->setFocus();
    QTest::keyClicks(m_window->txtProveedor, "P0003");
    QTest::keyClick(m_window->txtProveedor, Qt::Key_Return);
    m_window->SSTab1->setCurrentIndex(1);
    pressSave();

    QVERIFY(!m_window->bError);
    QCOMPARE(m_window->SSTab1->currentIndex(), 0);
    QCOMPARE(field(0)->text(), QString("32")); // back to code entry, the next code proposed
    QCOMPARE(column("Nombre", "31").toString(), storedNombre);
    QCOMPARE(column("Cargo", "31").toString(), t.cargo);
    QCOMPARE(column("Domicilio", "31").isNull(), domicilio.isEmpty());
    if (!domicilio.isEmpty())
        QCOMPARE(column("Domicilio", "31").toString(), domicilio);
    QCOMPARE(column("Localidad", "31").toString(), t.localidad);
    QCOMPARE(column("IdProvincia", "31").toString(), QString("  21"));
    QCOMPARE(column("Telefono", "31").toString(), t.telefono);
    QCOMPARE(support::valueToText(column("CostoHora", "31")).toDouble(), 1500.5);
    QVERIFY(column("Fotografia", "31").isNull());
    QCOMPARE(column("UsuarioAsociado", "31").toString(), t.usuario);
    QCOMPARE(column("SistemaAsociado", "31").toString(), QString("KD000PR"));
    QVERIFY(column("OcultarCliente", "31").toBool());
    QVERIFY(!column("Baja", "31").toBool());
    QCOMPARE(app::Cfg("TECNICO_PROVEEDOR_31").trimmed(), QString("P0003"));
    // Every target got the row, and the status bar says so.
    for (const char *target : {"DEMO_PV1", "DEMO_PV2", "DEMO_GRUPO"})
        QCOMPARE(column("Nombre", "31", target).toString(), storedNombre);
    QVERIFY2(m_window->statusBar()->findChild<QLabel *>("MENSAJE")->text().contains("todos los destinos (3)"),
             qPrintable(m_window->statusBar()->findChild<QLabel *>("MENSAJE")->text()));
    QCOMPARE(m_window->replicationPanel->text().count("recibió el registro"), 3);
}

void TestTechnicianSave::editAndDeleteAreSeenAfterAReload() {
    m_demo->execute("UPDATE V_TA_TECNICOS SET Baja = 1 WHERE IdTecnico = '   7'");
    openWindow();
    m_ui->expectMessage(answer::Ok, "fue dado de baja", "Atencion");
    enterCode("7");
    type(2, "Jefe de taller");
    pressSave();
    QVERIFY(!m_window->bError);
    QCOMPARE(column("Cargo", "7").toString(), QString("Jefe de taller"));
    QVERIFY(!column("Baja", "7").toBool()); // saving a deleted technician enables it again
    QCOMPARE(column("Cargo", "7", "DEMO_PV1").toString(), QString("Jefe de taller"));

    enterCode("7"); // reload: the edit is shown
    QCOMPARE(field(2)->text(), QString("Jefe de taller"));
    m_ui->expectMessage(answer::Yes, "Confirma la baja");
    QTest::keyClick(field(1), Qt::Key_F4);
    QVERIFY(column("Baja", "7").toBool());
    QVERIFY(column("Baja", "7", "DEMO_PV2").toBool());
    m_ui->expectMessage(answer::Ok, "fue dado de baja", "Atencion");
    enterCode("7");
    QCOMPARE(field(1)->text(), QString("Gómez, Sebastián"));
}

void TestTechnicianSave::lettersInTheHourlyCostNameTheColumn() {
    openWindow();
    enterCode("31");
    NewTechnician t;
    fill(t);
    // The field's key filter keeps letters out of a number; a paste puts them in.
    t.costoHora = "mil quinientos";
    field(7)->selectAll();
    field(7)->insert(t.costoHora);
    m_ui->expectMessage(answer::Ok, "En el campo: CostoHora", "Error en conversion de datos");
    pressSave();
    QVERIFY(m_window->bError);
    QVERIFY(!hasRow("31"));
    QCOMPARE(field(7)->text(), t.costoHora); // the input stays for the operator to mend
    QCOMPARE(field(1)->text(), t.nombre);
    QVERIFY(field(1)->isEnabled());
    // The message came from the statement, before anything was sent: no target was tried.
    QVERIFY(!hasRow("31", "DEMO_PV1"));
}

void TestTechnicianSave::codeTakenByAnotherWorkstationIsNotOverwritten() {
    openWindow();
    enterCode("31");
    QVERIFY(m_window->bNuevo);
    fill(NewTechnician{});
    m_window->txtProveedor->setFocus();
    QTest::keyClicks(m_window->txtProveedor, "P0003");
    // Meanwhile another workstation, through a connection of its own, saves its new
    // technician under the same proposed code.
    m_demo->execute("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, CostoHora, Baja) VALUES ('  31', "
                    "'Primero, Juan', 'Chofer', 10, 0)");
    m_ui->expectMessage(answer::Ok, "Otro puesto acaba de dar de alta un técnico con el código 31");
    pressSave();
    QVERIFY(m_ui->lastMessage().text.contains("se propone el código 32", Qt::CaseInsensitive));
    QVERIFY(m_window->bError);
    QCOMPARE(column("Nombre", "31").toString(), QString("Primero, Juan"));
    QCOMPARE(column("Cargo", "31").toString(), QString("Chofer"));
    QVERIFY(app::Cfg("TECNICO_PROVEEDOR_31").trimmed().isEmpty());
    // The operator's input stays, under the code proposed; saving again stores it there.
    QCOMPARE(field(0)->text(), QString("32"));
    QCOMPARE(field(1)->text(), NewTechnician{}.nombre);
    pressSave();
    QVERIFY(!m_window->bError);
    QCOMPARE(column("Nombre", "32").toString(), NewTechnician{}.nombre);
    QCOMPARE(column("Nombre", "31").toString(), QString("Primero, Juan"));
    QCOMPARE(app::Cfg("TECNICO_PROVEEDOR_32").trimmed(), QString("P0003"));
}

void TestTechnicianSave::updateOfAVanishedRowIsReported_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("its key stored with a blank after it")
        << "UPDATE V_TA_TECNICOS SET IdTecnico = '3   ' WHERE IdTecnico = '   3'";
    QTest::newRow("its key stored without the padding")
        << "UPDATE V_TA_TECNICOS SET IdTecnico = '3' WHERE IdTecnico = '   3'";
}

void TestTechnicianSave::updateOfAVanishedRowIsReported() {
    QFETCH(QString, meanwhile);
    openWindow();
    enterCode("3");
    type(2, "Jefe");
    m_demo->execute(meanwhile);
    const qint64 count = m_demo->scalar("SELECT COUNT(*) FROM V_TA_TECNICOS").toLongLong();
    m_ui->expectMessage(answer::Ok, "No se encontró el técnico 3");
    pressSave();
    QVERIFY(m_window->bError);
    QCOMPARE(field(2)->text(), QString("Jefe"));
    QCOMPARE(m_demo->scalar("SELECT COUNT(*) FROM V_TA_TECNICOS").toLongLong(), count);
    QCOMPARE(m_demo->scalar("SELECT COUNT(*) FROM V_TA_TECNICOS WHERE Cargo = 'Jefe'").toLongLong(), 0);
}

void TestTechnicianSave::retryDeliveriesShowsWhereTheyWent() {
    openWindow();
    auto *button = m_window->statusBar()->findChild<QToolButton *>("cmdReintentarEnvios");
    QVERIFY(button);
    QTest::keyClick(field(0), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(m_window->statusBar()->findChild<QLabel *>("MENSAJE")->text(),
             QString("No hay envíos pendientes."));

    // The group database loses its table: the save's copy there fails and waits.
    m_demo->execute("DROP TABLE V_TA_TECNICOS", "DEMO_GRUPO");
    enterCode("5");
    type(2, "Gasista");
    m_ui->expectMessage(answer::Abort, "Invalid object name"); // the group database refuses the copy
    pressSave();
    QVERIFY(!m_window->bError);
    QVERIFY2(m_window->replicationPanel->text().contains("no lo recibió"),
             qPrintable(m_window->replicationPanel->text()));
    QCOMPARE(column("Cargo", "5", "DEMO_PV1").toString(), QString("Gasista"));

    // Once the table is back, the entry sends what waited.
    m_demo->execute(
        "CREATE TABLE V_TA_TECNICOS (IdTecnico varchar(4) NOT NULL PRIMARY KEY, Nombre varchar(50) "
        "NOT NULL, Cargo varchar(40) NULL, Domicilio varchar(60) NULL, Localidad varchar(40) NULL, "
        "IdProvincia varchar(4) NULL, Telefono varchar(30) NULL, CostoHora money NULL, Fotografia "
        "varchar(255) NULL, UsuarioAsociado varchar(30) NULL, SistemaAsociado varchar(10) NULL, "
        "OcultarCliente bit NULL, Baja bit NULL)",
        "DEMO_GRUPO");
    // The button opens the waiting deliveries; the operator sends them again from there.
    m_ui->expectModal(
        [](QWidget *window) {
            QTest::mouseClick(window->findChild<QPushButton *>("cmdReintentar"), Qt::LeftButton);
            return int(QDialog::Accepted);
        },
        "PendingDeliveriesWindow");
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(m_window->replicationPanel->text().contains("recibió el envío pendiente"),
             qPrintable(m_window->replicationPanel->text()));
    QCOMPARE(column("Cargo", "5", "DEMO_GRUPO").toString(), QString("Gasista"));
}

void TestTechnicianSave::faultAtEveryStepSavesAllOrNothing() {
    // Each pass fails the Nth statement or fetch of the save with a server error and lets
    // the operator give up on every question; the company database then holds the whole
    // new technician or nothing of it, and an unsaved one stays in the window.
    m_ui->setFailureReporter([](const QString &) {}); // the operator closes whatever is asked
    int saved = 0;
    int unsaved = 0;
    openWindow();
    for (const ado::FaultPoint point :
         {ado::FaultPoint::Execute, ado::FaultPoint::Fetch, ado::FaultPoint::Commit}) {
        for (int nth = 1; nth <= 40; ++nth) {
            const QString code = QString::number(1000 * int(point) + nth);
            enterCode(code);
            NewTechnician t;
            fill(t);
            m_window->txtProveedor->setFocus();
            QTest::keyClicks(m_window->txtProveedor, "P0003");
            QStringList typed;
            for (int i = 0; i <= 10; ++i)
                typed << field(i)->text();
            ado::FaultHook::arm(point, nth,
                                ado::Fault{ado::FaultKind::NativeError, 8152, "los datos no caben"});
            pressSave();
            ado::FaultHook::disarm();
            const QString tag = QString("point %1, operation %2").arg(int(point)).arg(nth);
            m_ui->clearCalls();
            if (!hasRow(code)) {
                ++unsaved;
                QVERIFY2(app::Cfg("TECNICO_PROVEEDOR_" + code).trimmed().isEmpty(), qPrintable(tag));
                QVERIFY2(m_window->bError, qPrintable(tag));
                for (int i = 0; i <= 10; ++i)
                    QCOMPARE(field(i)->text(), typed[i]);
            } else {
                ++saved;
                QCOMPARE(column("Nombre", code).toString(), t.nombre);
                QCOMPARE(column("Cargo", code).toString(), t.cargo);
                QCOMPARE(column("Telefono", code).toString(), t.telefono);
                if (m_window->bError) { // a step after the transaction failed: the input stays
                    for (int i = 0; i <= 10; ++i)
                        QCOMPARE(field(i)->text(), typed[i]);
                }
            }
            m_window->UtilKov1_Comando("CANCELAR");
        }
    }
    // The walk went past the end of the save: late faults let it through.
    QVERIFY(unsaved > 0 && saved > 0);
    m_ui->reset();
}

void TestTechnicianSave::statusPanelsShowWholeOrCut_data() {
    QTest::addColumn<QString>("targets"); // which targets take the save
    QTest::addColumn<QString>("head");    // how the message panel begins; "" before any save
    QTest::newRow("before any save") << ""
                                     << "";
    QTest::newRow("0 of 1: the only terminal refuses the row")
        << "refused"
        << "Registro no enviado: ningún destino lo recibió (0 de 1); se reintentará.";
    QTest::newRow("3 of 3") << "all"
                            << "Registro enviado a todos los destinos (3).";
}

// At the window's default size each panel of the status bar shows its text whole, or the
// beginning of it followed by "…" with the whole text in its tooltip; none lies beyond the
// bar's end, where the window would cut it.
void TestTechnicianSave::statusPanelsShowWholeOrCut() {
    QFETCH(QString, targets);
    QFETCH(QString, head);
    if (targets == "refused") {
        m_demo->execute("UPDATE V_TA_TPV SET BAJA = 1 WHERE Dbname = 'DEMO_PV2'");
        m_demo->execute("UPDATE TA_CONFIGURACION SET Valor = '1' WHERE Clave = 'GRP_DESHABILITADO'");
        m_demo->execute("DROP TABLE V_TA_TECNICOS", "DEMO_PV1");
    }
    openWindow();
    QCOMPARE(m_window->size(), QSize(900, 560));
    if (!targets.isEmpty()) {
        enterCode("5");
        type(2, "Gasista matriculado");
        if (targets == "refused")
            m_ui->expectMessage(answer::Abort, "Invalid object name");
        pressSave();
        QVERIFY(!m_window->bError);
        QCOMPARE(column("Cargo", "5").toString(), QString("Gasista matriculado"));
    }
    QCoreApplication::processEvents();
    // Long texts never widen the window beyond the size the operator gave it.
    QCOMPARE(m_window->size(), QSize(900, 560));
    QStatusBar *bar = m_window->statusBar();
    QCOMPARE(bar->width(), m_window->width());
    const QString message = bar->findChild<QLabel *>("MENSAJE")->text();
    QVERIFY2(head.isEmpty() || message.startsWith(head), qPrintable(message));
    if (targets == "refused")
        QVERIFY2(!message.contains("enviado a") && !message.contains("Registro enviado"),
                 qPrintable(message));

    m_window->grab(); // paints every panel, as the screen would
    const QList<QLabel *> panels = bar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    QVERIFY(panels.size() >= 7); // the six keyed panels and the replication panel
    for (const QLabel *panel : panels) {
        QTextDocument document;
        if (panel->textFormat() == Qt::RichText ||
            (panel->textFormat() == Qt::AutoText && Qt::mightBeRichText(panel->text())))
            document.setHtml(panel->text());
        else
            document.setPlainText(panel->text());
        const QString whole = document.toPlainText();
        const QString shown = technicians::shownPanelText(*panel);
        const QString what = panel->objectName() + ": \"" + shown + "\" of \"" + whole + "\"";
        QVERIFY2(panel->isVisible(), qPrintable(what));
        QVERIFY2(panel->geometry().right() < bar->width(), qPrintable(what));
        if (shown == whole)
            continue;
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(what));
        QVERIFY2(shown.size() > 1 && whole.startsWith(shown.chopped(1)), qPrintable(what));
        QCOMPARE(panel->toolTip(), whole);
    }
    // The short panels keep their words: server, user, database, cash register, version.
    for (const char *key : {"SERVER", "USUARIO", "BASEDEDATOS", "CAJA", "VERSION"}) {
        const QLabel *panel = bar->findChild<QLabel *>(key);
        QCOMPARE(technicians::shownPanelText(*panel), panel->text());
    }
}

QTEST_MAIN(TestTechnicianSave)
#include "TestTechnicianSave.moc"
