// Two workstations of one company, each the real technicians window in a process of its
// own, running side by side while the test orders their steps: what each operator is told,
// and what the company database holds afterwards. Built once for the demo company's SQLite
// files and once for the PostgreSQL test server.

#include "WorkstationProcess.h"
#include "app/DemoSession.h"

#include "common/EngineOfRun.h"
#include "common/SilentServer.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/IniFile.h"
#include "replication/PendingDeliveries.h"

#include <QTest>

#include <memory>

using namespace vta;

namespace {

const DemoSession::Engine kEngine = test::engineOfRun<DemoSession::Engine>();
const QString kLogin = QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=operador; @Password=operador;");
const QString kProgram = QStringLiteral(VTA_WORKSTATION_PATH);

// txtfields indexes
constexpr int kCode = 0;
constexpr int kNombre = 1;
constexpr int kCargo = 2;
constexpr int kTelefono = 6;

const QStringList kColumns = {"IdTecnico",   "Nombre",   "Cargo",     "Domicilio",  "Localidad",
                              "IdProvincia", "Telefono", "CostoHora", "Fotografia", "UsuarioAsociado"};

} // namespace

class TestTwoWorkstations : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sameNewCodeOnBothKeepsTheFirst();
    void sameTechnicianEditedOnBothKeepsTheFirstSave_data();
    void sameTechnicianEditedOnBothKeepsTheFirstSave();
    void killedAfterTheSaveLeavesItsDeliveriesToTheNextSave();

private:
    void startBoth();
    QString column(const QString &name, const QString &code);

    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<WorkstationProcess> m_first;
    std::unique_ptr<WorkstationProcess> m_second;
};

void TestTwoWorkstations::init() {
    m_demo = std::make_unique<DemoSession>(kEngine, DemoSession::Targets::Created);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    startBoth();
}

void TestTwoWorkstations::cleanup() {
    m_first.reset();
    m_second.reset();
    m_demo.reset();
}

void TestTwoWorkstations::startBoth() {
    m_first = std::make_unique<WorkstationProcess>();
    m_second = std::make_unique<WorkstationProcess>();
    for (WorkstationProcess *workstation : {m_first.get(), m_second.get()}) {
        const WorkstationProcess::Reply loaded = workstation->start(kProgram, m_demo->folder(), kLogin);
        QVERIFY2(loaded.answered, qPrintable(loaded.whatHappened));
        QVERIFY2(loaded.messages.isEmpty(), qPrintable(loaded.messages.join('\n')));
    }
}

QString TestTwoWorkstations::column(const QString &name, const QString &code) {
    const Variant value =
        m_demo->scalar(QStringLiteral("SELECT %1 FROM V_TA_TECNICOS WHERE IdTecnico = %2")
                           .arg(name, sql::textLiteral(code.rightJustified(4, QLatin1Char(' ')))));
    return value.isNull() ? QStringLiteral("<null>") : value.toString().trimmed();
}

void TestTwoWorkstations::sameNewCodeOnBothKeepsTheFirst() {
    // Both were offered the same free code and both type a new technician under it.
    const QString code = m_first->field(kCode);
    QCOMPARE(m_second->field(kCode), code);
    QCOMPARE(column("COUNT(*)", code), QString("0"));
    for (WorkstationProcess *workstation : {m_first.get(), m_second.get()})
        QVERIFY(workstation->enterCode(code).messages.isEmpty());
    m_first->type(kNombre, "Paz, Ana");
    m_first->type(kCargo, "Electricista");
    m_second->type(kNombre, "Ruiz, Juan");
    m_second->type(kCargo, "Chofer");

    const WorkstationProcess::Reply first = m_first->save();
    QVERIFY2(first.messages.isEmpty(), qPrintable(first.messages.join('\n')));
    QCOMPARE(column("Nombre", code), QString("Paz, Ana"));

    const WorkstationProcess::Reply second = m_second->save();
    QVERIFY2(second.told("Otro puesto acaba de dar de alta un técnico con el código " + code),
             qPrintable(second.messages.join('\n')));
    QCOMPARE(column("Nombre", code), QString("Paz, Ana"));
    QCOMPARE(column("Cargo", code), QString("Electricista"));
    // The second operator keeps the input, under the next free code.
    QCOMPARE(m_second->field(kNombre), QString("Ruiz, Juan"));
    const QString next = m_second->field(kCode);
    QVERIFY(next != code);
    QVERIFY(m_second->save().messages.isEmpty());
    QCOMPARE(column("Nombre", next), QString("Ruiz, Juan"));
    QCOMPARE(column("Nombre", code), QString("Paz, Ana"));
}

void TestTwoWorkstations::sameTechnicianEditedOnBothKeepsTheFirstSave_data() {
    QTest::addColumn<int>("firstField");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<int>("secondField"); // -1: the second one deletes the technician
    QTest::addColumn<QString>("secondText");
    QTest::newRow("different fields") << kCargo << "Jefe de taller" << kTelefono << "4444-5555";
    QTest::newRow("the same field") << kCargo << "Jefe de taller" << kCargo << "Ayudante";
    QTest::newRow("a deletion after an edit") << kNombre << "Romero, Diego Luis" << -1 << "";
}

void TestTwoWorkstations::sameTechnicianEditedOnBothKeepsTheFirstSave() {
    QFETCH(int, firstField);
    QFETCH(QString, firstText);
    QFETCH(int, secondField);
    QFETCH(QString, secondText);
    const QString code = "3";
    QStringList before;
    for (const QString &name : kColumns)
        before << column(name, code);

    for (WorkstationProcess *workstation : {m_first.get(), m_second.get()})
        QVERIFY(workstation->enterCode(code).messages.isEmpty());
    m_first->type(firstField, firstText);
    if (secondField >= 0)
        m_second->type(secondField, secondText);

    QVERIFY(m_first->save().messages.isEmpty());
    QCOMPARE(column(kColumns[firstField], code), firstText);

    WorkstationProcess::Reply second;
    if (secondField >= 0) {
        second = m_second->save();
    } else {
        m_second->send("answer 6 Confirma la baja");
        second = m_second->send("key F4");
    }
    QVERIFY2(second.told("Otro puesto modificó el técnico 3"), qPrintable(second.messages.join('\n')));
    // Nothing of the second save reached the row: it holds the first one's save alone.
    for (int i = 0; i < kColumns.size(); ++i)
        QCOMPARE(column(kColumns[i], code), i == firstField ? firstText : before[i]);
    QCOMPARE(m_demo->scalar("SELECT Baja FROM V_TA_TECNICOS WHERE IdTecnico = '   3'").toBool(), false);
    if (secondField >= 0)
        QCOMPARE(m_second->field(secondField), secondText); // the input stays on screen
    if (secondField != firstField)
        QCOMPARE(m_second->field(firstField), before[firstField]);

    // Reloaded, the second workstation shows the first one's change and saves its own.
    QVERIFY(m_second->send("key Escape").messages.isEmpty());
    QVERIFY(m_second->enterCode(code).messages.isEmpty());
    QCOMPARE(m_second->field(firstField), firstText);
    if (secondField < 0)
        return;
    m_second->type(secondField, secondText);
    const WorkstationProcess::Reply again = m_second->save();
    QVERIFY2(again.messages.isEmpty(), qPrintable(again.messages.join('\n')));
    QCOMPARE(column(kColumns[secondField], code), secondText);
    if (secondField != firstField)
        QCOMPARE(column(kColumns[firstField], code), firstText);
}

// The first workstation is killed after its save reached the company, while it waits for
// the terminal that never answers: the deliveries were written before any was tried, so the
// one that had not reached its target is left for the next save of the other workstation.
// The other targets are tried at the same time as the silent one and may have the row already.
void TestTwoWorkstations::killedAfterTheSaveLeavesItsDeliveriesToTheNextSave() {
    SilentServer silent(SilentServer::Kind::NeverAnswers);
    QVERIFY2(silent.isReady(), qPrintable(silent.errorString()));
    support::writeIni(QLatin1String(support::kIniFileName), QLatin1String(ado::kServerAliasSection),
                      QStringLiteral("MUDO"),
                      QStringLiteral("postgresql:%1:%2").arg(silent.host()).arg(silent.port()));
    m_demo->execute("UPDATE V_TA_TPV SET Server = 'MUDO' WHERE Dbname = 'DEMO_PV1'");
    const replication::PendingDeliveries pending(m_demo->folder());
    const auto silentTerminalWaits = [&] {
        for (const replication::PendingDelivery &entry : pending.entries()) {
            if (entry.target.database == QLatin1String("DEMO_PV1"))
                return true;
        }
        return false;
    };

    QVERIFY(m_first->enterCode("3").messages.isEmpty());
    m_first->type(kCargo, "Sereno");
    m_first->post("key F3");
    QTRY_VERIFY_WITH_TIMEOUT(column("Cargo", "3") == QLatin1String("Sereno") && silentTerminalWaits(), 60000);
    m_first->kill();
    QVERIFY(silentTerminalWaits());
    QCOMPARE(m_demo->scalar("SELECT COUNT(*) FROM V_TA_TECNICOS WHERE IdTecnico = '   3'", "DEMO_PV1")
                 .toLongLong(),
             0);

    // The first terminal answers again; the other workstation saves another technician.
    m_demo->execute("UPDATE V_TA_TPV SET Server = 'DEMO' WHERE Dbname = 'DEMO_PV1'");
    QVERIFY(m_second->enterCode("2").messages.isEmpty());
    m_second->type(kCargo, "Chofer");
    const WorkstationProcess::Reply saved = m_second->save();
    QVERIFY2(saved.messages.isEmpty(), qPrintable(saved.messages.join('\n')));
    for (const char *database : {"DEMO_PV1", "DEMO_PV2", "DEMO_GRUPO"})
        QCOMPARE(m_demo->scalar("SELECT Cargo FROM V_TA_TECNICOS WHERE IdTecnico = '   3'", database)
                     .toString()
                     .trimmed(),
                 QString("Sereno"));
    QVERIFY(pending.entries().isEmpty());
}

QTEST_MAIN(TestTwoWorkstations)
#include "TestTwoWorkstations.moc"
