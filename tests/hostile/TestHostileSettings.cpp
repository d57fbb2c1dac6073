// Hostile values in the settings the technicians window reads from the company's
// configuration table (a table other programs of the suite write), on a fresh demo company
// on SQLite files or (in its PostgreSQL run) on the PostgreSQL test server: the
// window loads, shows and saves a technician, its lookups open, and no row changes but
// the one saved and the supplier setting the save writes.

#include "HostileInputs.h"
#include "SharedCompany.h"
#include "TableRows.h"

#include "app/DemoSession.h"
#include "app/StartUp.h"
#include "common/RecordingUi.h"
#include "data/DataContext.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupStartUp.h"
#include "platform/sqldialect/TextLiteral.h"
#include "technicians/WindowOnDemo.h"

#include <QtTest>

using namespace vta;
using vta::test::RecordingUi;

class TestHostileSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { lookup::installLookupPreparation(); }
    void cleanup() { m_company.endCase(); }
    void cleanupTestCase() {
        m_company.release();
        app::setLookupPreparation({});
    }

    void windowWorksWhateverTheSettingHolds_data();
    void windowWorksWhateverTheSettingHolds();

private:
    test::SharedCompany m_company{test::kWindowEngine, DemoSession::Targets::Created, test::kOperatorLogin};
};

void TestHostileSettings::windowWorksWhateverTheSettingHolds_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const char *keys[] = {
        "TECNICO_PROVEEDOR_3", "RUTA_RUTAABSOLUTAIMAGENES", "THEME",   "CFondo",      "CLetra",
        "TopConsArt",          "UsaConsultaLike",           "PERIODO", "Top_Default", "GRP_Deshabilitado",
        "GRP_Tablas"};
    for (const char *key : keys) {
        for (const test::HostileInput &input : test::hostileInputs()) {
            // What another program stored: no statement can carry a NUL, and the column
            // holds 1000 characters.
            if (input.text.contains(QChar(0)))
                continue;
            QTest::addRow("%s, %s", key, input.name) << QString(key) << input.text.left(1000);
        }
    }
}

void TestHostileSettings::windowWorksWhateverTheSettingHolds() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QString why;
    DemoSession *company = m_company.forCurrentCase(&why, [&](DemoSession &made) {
        made.execute("DELETE FROM TA_CONFIGURACION WHERE Clave = " + sql::textLiteral(key.toUpper()));
        made.execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', " +
                     sql::textLiteral(key.toUpper()) + ", " + sql::textLiteral(value) + ", 0)");
    });
    QVERIFY2(company, qPrintable(why));
    DemoSession &demo = *company;
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    const auto technicians = test::readTableRows("V_TA_TECNICOS");
    const auto settings = test::readTableRows("TA_CONFIGURACION", "Clave");
    QVERIFY(technicians && settings);

    RecordingUi ui;
    auto window = test::openLoadedWindow();
    QLineEdit *code = test::txtfield(window.get(), 0);
    code->setFocus();
    QTest::keyClicks(code, "3");
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(test::txtfield(window.get(), 1)->text(), QString("Romero, Diego"));
    if (key == "TECNICO_PROVEEDOR_3")
        QCOMPARE(window->txtProveedor->text(), QString()); // no account has that code

    // The province's lookup opens and is cancelled.
    QString listed;
    ui.expectModal([&listed](QWidget *w) {
        listed = qobject_cast<lookup::Lib_FrmCons3 *>(w)->SQL;
        return int(QDialog::Rejected);
    });
    QLineEdit *province = test::txtfield(window.get(), 5);
    province->setFocus();
    QTest::keyClick(province, Qt::Key_F5);
    QVERIFY2(listed.contains("TA_ESTADOS", Qt::CaseInsensitive), qPrintable(listed));

    QLineEdit *cargo = test::txtfield(window.get(), 2);
    cargo->setFocus();
    cargo->setText("Jefe de taller");
    QTest::keyClick(cargo, Qt::Key_F3);
    QVERIFY(!window->bError);
    QCOMPARE(demo.scalar("SELECT Cargo FROM V_TA_TECNICOS WHERE IdTecnico = '   3'").toString(),
             QString("Jefe de taller"));
    const auto techniciansAfter = test::readTableRows("V_TA_TECNICOS");
    QVERIFY(techniciansAfter);
    QStringList changes = test::changedRows(*technicians, *techniciansAfter, {"3"});
    QVERIFY2(changes.isEmpty(), qPrintable(changes.join(u'\n')));
    const auto settingsAfter = test::readTableRows("TA_CONFIGURACION", "Clave");
    QVERIFY(settingsAfter);
    changes = test::changedRows(*settings, *settingsAfter, {"TECNICO_PROVEEDOR_3"});
    QVERIFY2(changes.isEmpty(), qPrintable(changes.join(u'\n')));
    window->close();
    window.reset();
    VTA_VERIFY_UI(ui);
}

QTEST_MAIN(TestHostileSettings)
#include "TestHostileSettings.moc"
