/*
 * Checks frmAcceso, the login dialog, together with the helpers it relies on: splitting a server
 * address, reading and writing the BASES.TXT connections file, quoting the desktop launcher and
 * naming the engine behind a server alias. It also covers showLoginDialog, which shows the dialog
 * modally and returns the login it answers, and the demo offer that appears while no connection is
 * registered. init points the application folder at a temporary folder with no BASES.TXT, sends
 * the desktop to a second temporary folder, resets the session and records program exits instead
 * of ending. cleanup puts the previous exit handler, alias lookup and folder back. RecordingUi
 * scripts the modal dialogs and message boxes and records every UI call.
 */
#include "app/ProgramExit.h"
#include "app/Session.h"
#include "app/login/ConnectionsFile.h"
#include "app/login/DemoOffer.h"
#include "app/login/DesktopShortcut.h"
#include "app/login/LoginPrompt.h"
#include "app/login/ServerAddress.h"
#include "app/login/frmAcceso.h"
#include "common/RecordingUi.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/support/AppFolder.h"
#include "platform/support/Codec.h"
#include "platform/support/IniFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vta;
using namespace vta::app;
using vta::test::RecordingUi;
using vta::test::UiCall;

class TestLoginDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsCarryTheirNamesTextsAndTooltips();
    void emptyBoxesShowTheirHint_data();
    void emptyBoxesShowTheirHint();
    void enterMovesThroughTheBoxesToConnect();
    void serverAddressSplitsHostAndPort_data();
    void serverAddressSplitsHostAndPort();
    void connectionsFileIsWrittenAndReadBack();
    void connectionsFileOfOtherToolsIsRead();
    void listSelectionFillsTheBoxes();
    void acceptHandsTheTypedUserToTheSession();
    void doubleClickConnects();
    void cancelEndsTheProgram_data();
    void cancelEndsTheProgram();
    void linkOpensTheVendorsPage();
    void shortcutIsALauncherOnTheDesktop();
    void execArgumentsAreQuoted_data();
    void execArgumentsAreQuoted();
    void promptFillsTheDialogAndAnswersWithItsBoxes();
    void platformNamesTheEngineOfTheServer_data();
    void platformNamesTheEngineOfTheServer();
    void demoIsOfferedOnlyWithoutConnections_data();
    void demoIsOfferedOnlyWithoutConnections();
    void demoOfferedIsMadeAndLoggedInto();
    void demoThatCannotBeMadeIsToldAndOfferedAgain();

private:
    // Replaces BASES.TXT in the application folder with exactly `content`; a failed open fails the
    // test, although it only returns from this helper.
    void writeBases(const QByteArray &content);

    // One folder shared by every test in the run, which is why init removes BASES.TXT before each
    // one.
    QTemporaryDir m_folder;
    // Receives the launcher through XDG_DESKTOP_DIR, set in init.
    QTemporaryDir m_desktop;
    // Exit codes the program asked for, in order, collected by the handler installed in init.
    QList<int> m_exits;
    // The exit handler that was in place before init, restored in cleanup.
    ProgramExitHandler m_previousExit;
};

void TestLoginDialog::init() {
    QVERIFY(m_folder.isValid() && m_desktop.isValid());
    // Without this, a BASES.TXT written by an earlier test would show registered connections and
    // hide the demo offer.
    QFile::remove(m_folder.filePath("BASES.TXT"));
    support::setApplicationFolder(m_folder.path());
    qputenv("XDG_DESKTOP_DIR", m_desktop.path().toUtf8());
    resetSession();
    m_exits.clear();
    // Recording the code lets the cancel paths be checked without ending the test program.
    m_previousExit = setProgramExitHandler([this](int code) { m_exits << code; });
}

void TestLoginDialog::cleanup() {
    // An alias lookup installed by one test would otherwise decide the platform names of the next.
    ado::setServerAliasLookup({});
    setProgramExitHandler(m_previousExit);
    support::setApplicationFolder({});
}

void TestLoginDialog::writeBases(const QByteArray &content) {
    QFile file(m_folder.filePath("BASES.TXT"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestLoginDialog::controlsCarryTheirNamesTextsAndTooltips() {
    frmAcceso dialog;
    QCOMPARE(dialog.windowTitle(), QString("Control de Acceso"));
    const QList<QPair<const char *, QString>> tooltips{
        {"TxtUserId", "Ingrese el nombre de usuario"},
        {"TxtUserPassword", "Ingrese la contraseña"},
        {"TxtDbName", "ingrese el nombre de la base de datos"},
        {"TxtServidor", "ingrese el nombre del servidor e instancia"},
        {"TxtPuerto", "Ingrese el Puerto "}};
    for (const auto &[name, tip] : tooltips) {
        auto *box = dialog.findChild<QLineEdit *>(name);
        QVERIFY2(box, name);
        QCOMPARE(box->toolTip(), tip);
    }
    // The port box starts filled with 1433.
    QCOMPARE(dialog.findChild<QLineEdit *>("TxtPuerto")->text(), QString("1433"));
    QCOMPARE(dialog.TxtUserPassword->echoMode(), QLineEdit::Password);
    auto *platform = dialog.findChild<QComboBox *>("CboPlataformaDB");
    QVERIFY(platform);
    // Exactly two platforms in this order; platformNamesTheEngineOfTheServer relies on index 0
    // being the non-Oracle one.
    QCOMPARE(platform->count(), 2);
    QCOMPARE(platform->itemText(0), QString("SQL Server"));
    QCOMPARE(platform->itemText(1), QString("ORACLE"));
    QVERIFY(dialog.findChild<QListWidget *>("lstBases"));
    const QList<QPair<const char *, QString>> buttons{{"bcAceptar", "Conectar"},
                                                      {"bcCancelar", "Cancelar"},
                                                      {"CmdRegistrar", "Registrar"},
                                                      {"CmdLineaComando", "Crear Acceso Directo"}};
    for (const auto &[name, text] : buttons) {
        auto *push = dialog.findChild<QPushButton *>(name);
        QVERIFY2(push, name);
        QCOMPARE(push->text(), text);
    }
    const QList<QPair<const char *, QString>> labels{{"Label2", "Usuario"},
                                                     {"Label3", "Contraseña"},
                                                     {"Label4", "Base de datos"},
                                                     {"Label5", "Servidor"},
                                                     {"Label6", "Plataforma"},
                                                     {"Label1_0", "AUTENTICACION"},
                                                     {"Label1_1", "Conexiones registradas"}};
    for (const auto &[name, text] : labels) {
        auto *caption = dialog.findChild<QLabel *>(name);
        QVERIFY2(caption, name);
        QCOMPARE(caption->text(), text);
    }
    // The caption carries the same address that linkOpensTheVendorsPage expects to be opened.
    QVERIFY(dialog.findChild<QLabel *>("Label8")->text().contains(frmAcceso::kVendorAddress));
    QVERIFY(dialog.findChild<QFrame *>("framAcceso"));
    QVERIFY(dialog.findChild<QFrame *>("Line1"));
}

void TestLoginDialog::emptyBoxesShowTheirHint_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("hint");
    QTest::newRow("user") << "TxtUserId"
                          << "Ingrese el usuario";
    // The password box is the one with no hint.
    QTest::newRow("password") << "TxtUserPassword"
                              << "";
    QTest::newRow("database") << "TxtDbName"
                              << "ingrese el nombre de la base de datos";
    QTest::newRow("server") << "TxtServidor"
                            << "ingrese el nombre del servidor e instancia";
}

void TestLoginDialog::emptyBoxesShowTheirHint() {
    QFETCH(QString, box);
    QFETCH(QString, hint);
    frmAcceso dialog;
    auto *edit = dialog.findChild<QLineEdit *>(box);
    QCOMPARE(edit->placeholderText(), hint);
    QVERIFY(edit->text().isEmpty());

    // Both a text of blanks and the hint text itself count as empty and are cleared, with the hint
    // left as placeholder; setting "abc" first makes each setText a real change.
    for (const QString &emptied : {QString("   "), hint}) {
        edit->setText("abc");
        edit->setText(emptied);
        dialog.MensajeInicial(edit); // the user box checks on focus, the others on every change
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->text()));
        QCOMPARE(edit->placeholderText(), hint);
    }
    // Any text with a visible character is kept exactly as typed, blanks around it included.
    edit->setText(" valor ");
    dialog.MensajeInicial(edit);
    QCOMPARE(edit->text(), QString(" valor "));
}

void TestLoginDialog::enterMovesThroughTheBoxesToConnect() {
    frmAcceso dialog;
    dialog.show();
    // Key presses only reach the boxes once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.TxtUserId->setFocus();
    QTest::keyClicks(dialog.TxtUserId, "ana");
    const QList<QWidget *> chain{dialog.TxtUserPassword, dialog.TxtDbName, dialog.TxtServidor,
                                 dialog.bcAceptar};
    for (QWidget *next : chain) {
        // Each Return moves focus to the next box in the chain while the dialog stays open.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), next);
        QVERIFY(dialog.isVisible());
    }
    // Reaching the Conectar button by Return has not connected yet.
    QVERIFY(!dialog.Aceptar);
    QTest::keyClick(dialog.bcAceptar, Qt::Key_Return); // Enter on the focused button connects
    QVERIFY(dialog.Aceptar);
    QVERIFY(!dialog.isVisible());
    // The user typed in the first box becomes the session's system user.
    QCOMPARE(session().gUsuarioSistema, QString("ana"));
}

void TestLoginDialog::serverAddressSplitsHostAndPort_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("name"); // connectionName with database "demo"
    QTest::newRow("host alone") << "srv1"
                                << "srv1"
                                << ""
                                << "DEMO / SRV1";
    QTest::newRow("host and port") << " srv1:1500 "
                                   << "srv1"
                                   << "1500"
                                   << "DEMO / SRV1";
    QTest::newRow("blanks around the colon") << "srv1 : 1500"
                                             << "srv1"
                                             << "1500"
                                             << "DEMO / SRV1";
    QTest::newRow("colon without a port") << "srv1:"
                                          << "srv1"
                                          << ""
                                          << "DEMO / SRV1";
    // The database is upper-cased and joined to the host with " / "; with no host the name ends
    // right after the separator.
    QTest::newRow("port without a host") << ":1500"
                                         << ""
                                         << "1500"
                                         << "DEMO / ";
    // Only the first colon splits; everything after it stays in the port.
    QTest::newRow("split at the first colon") << "srv1:1500:x"
                                              << "srv1"
                                              << "1500:x"
                                              << "DEMO / SRV1";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "DEMO / ";
}

void TestLoginDialog::serverAddressSplitsHostAndPort() {
    QFETCH(QString, text);
    const ServerAddress address = ServerAddress::parse(text);
    QTEST(address.host, "host");
    QTEST(address.port, "port");
    // The name drops the port and upper-cases both parts, so "demo" with " srv1:1500 " gives "DEMO
    // / SRV1".
    QTEST(connectionName("demo", text), "name");
}

void TestLoginDialog::connectionsFileIsWrittenAndReadBack() {
    const QString path = m_folder.filePath("BASES.TXT");
    QCOMPARE(readConnections(path)->size(), 0); // no file: an empty list
    // The database and server are trimmed; the user repeats the database, and the password field
    // holds support::encode of it, as the written text below shows.
    QVERIFY(appendConnection(path, " Demo ", " srv1:1500 "));
    QVERIFY(appendConnection(path, "Otra", "tcp/SRV2"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QString("DEMO / SRV1,Demo,Demo,%1,srv1:1500\nOTRA / TCP/SRV2,Otra,Otra,%2,tcp/SRV2\n")
                 .arg(support::encode("Demo"), support::encode("Otra")));

    const auto connections = readConnections(path);
    QCOMPARE(connections->size(), 2);
    const RegisteredConnection &first = connections->at(0);
    QCOMPARE(first.name, QString("DEMO / SRV1"));
    QCOMPARE(first.database, QString("Demo"));
    QCOMPARE(first.user, QString("Demo"));
    QCOMPARE(first.password, QString("Demo"));
    QCOMPARE(first.server, QString("srv1:1500"));

    // The lookup trims the name it is given but compares letter case exactly.
    QCOMPARE(findConnection(path, "  OTRA / TCP/SRV2 ")->server, QString("tcp/SRV2"));
    QVERIFY(!findConnection(path, "otra / tcp/srv2")); // the lookup's letter case counts
    QCOMPARE(connectionName("demo", " srv1:1500"), QString("DEMO / SRV1"));
    // A comma in the server would break the comma-separated line, so it cannot be registered; a
    // colon is accepted.
    QVERIFY(!canRegister("DEMO", "SRV,1433"));
    QVERIFY(canRegister("DEMO", "SRV:1433"));
}

void TestLoginDialog::connectionsFileOfOtherToolsIsRead() {
    // Windows line endings, quoted fields, blanks and a last line without its break.
    writeBases(
        "\"VENTAS / SRVA\" , \"Ventas\" ,Ventas, plano ,SRVA\r\n\r\nCOMPRAS / SRVB,Compras,Compras,x,SRVB");
    const auto connections = readConnections(m_folder.filePath("BASES.TXT"));
    QCOMPARE(connections->size(), 2);
    QCOMPARE(connections->at(0).name, QString("VENTAS / SRVA"));
    QCOMPARE(connections->at(0).database, QString("Ventas"));
    QCOMPARE(connections->at(0).password, QString("plano")); // stored plain: kept as it is
    QCOMPARE(connections->at(1).server, QString("SRVB"));

    QVERIFY(appendConnection(m_folder.filePath("BASES.TXT"), "Nueva", "SRVC"));
    // Appending after a last line without its break still gives separate entries: three in all,
    // with the second's server intact.
    QCOMPARE(readConnections(m_folder.filePath("BASES.TXT"))->size(), 3);
    QCOMPARE(readConnections(m_folder.filePath("BASES.TXT"))->at(1).server, QString("SRVB"));
}

void TestLoginDialog::listSelectionFillsTheBoxes() {
    // The password field is written encoded, as appendConnection writes it.
    const QByteArray withPort = "DEMO / SRV1,Demo,Demo," + support::encode("Demo").toUtf8() + ",srv1:1500\n";
    writeBases(withPort + "OTRA / SRV2,Otra,Otra," + support::encode("Otra").toUtf8() + ",SRV2\n");
    frmAcceso dialog;
    QCOMPARE(dialog.lstBases->count(), 2);
    QCOMPARE(dialog.lstBases->item(0)->text(), QString("DEMO / SRV1"));
    // The first entry is selected when the dialog loads.
    QCOMPARE(dialog.TxtServidor->text(), QString("SRV1"));
    QCOMPARE(dialog.TxtPuerto->text(), QString("1500"));
    QCOMPARE(dialog.TxtDbName->text(), QString("Demo"));

    dialog.TxtUserId->setText("ana");
    dialog.TxtUserPassword->setText("secreto");
    // Picking another row refills the boxes and empties the user and password typed before; a
    // server with no port leaves the port box empty.
    dialog.lstBases->setCurrentRow(1);
    QCOMPARE(dialog.TxtServidor->text(), QString("SRV2"));
    QCOMPARE(dialog.TxtPuerto->text(), QString());
    QCOMPARE(dialog.TxtDbName->text(), QString("Otra"));
    QVERIFY(dialog.TxtUserId->text().isEmpty());
    QVERIFY(dialog.TxtUserPassword->text().isEmpty());
    // entrada holds the chosen entry with its password decoded.
    QCOMPARE(dialog.entrada.password, QString("Otra"));
}

void TestLoginDialog::acceptHandsTheTypedUserToTheSession() {
    writeBases("DEMO / SRV1,Demo,Demo," + support::encode("Demo").toUtf8() + ",srv1:1500\n");
    frmAcceso dialog;
    dialog.TxtDbName->setText("demo");
    // The typed port 1433 differs from the registered 1500; the connection name ignores the port,
    // so the lookup still finds the registered line.
    dialog.TxtServidor->setText(" srv1:1433 ");
    dialog.TxtUserId->setText("Ana");
    dialog.TxtUserPassword->setText("Clave 1");
    // Set beforehand to show that accepting clears it.
    session().claveDesdeLinea = true;
    // Calling the click slot directly runs the accept path without showing the dialog.
    dialog.bcAceptar_Click();
    QVERIFY(dialog.Aceptar);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(session().gUsuarioSistema, QString("Ana"));
    QCOMPARE(session().gClaveSistema, QString("Clave 1"));
    QVERIFY(!session().claveDesdeLinea);
    // The registered entry of the typed connection is loaded.
    QCOMPARE(dialog.entrada.servidor, QString("srv1:1500"));
    QCOMPARE(dialog.entrada.password, QString("Demo"));

    frmAcceso unknown;
    unknown.TxtDbName->setText("NADA");
    unknown.TxtServidor->setText("SRV9");
    unknown.bcAceptar_Click();
    // An unregistered connection leaves entrada empty, and accepting never asks the program to
    // exit.
    QVERIFY(unknown.entrada.servidor.isEmpty());
    QVERIFY(m_exits.isEmpty());
}

void TestLoginDialog::doubleClickConnects() {
    writeBases("DEMO / SRV1,Demo,Demo," + support::encode("Demo").toUtf8() + ",SRV1\n");
    frmAcceso dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListWidget *list = dialog.lstBases;
    const QRect cell = list->visualItemRect(list->item(0));
    // The single click selects the row; the double click on it then accepts.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(dialog.Aceptar);
    QCOMPARE(dialog.TxtDbName->text(), QString("Demo"));
    // The double click accepts with the entry's boxes filled, but no user was typed, so the
    // session user stays empty.
    QVERIFY(session().gUsuarioSistema.isEmpty());
}

void TestLoginDialog::cancelEndsTheProgram_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("cancel button") << false;
    QTest::newRow("escape key") << true;
}

void TestLoginDialog::cancelEndsTheProgram() {
    QFETCH(bool, escape);
    frmAcceso dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Set first so the checks show that cancelling clears it.
    dialog.Aceptar = true;
    if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(dialog.bcCancelar, Qt::LeftButton);
    QVERIFY(!dialog.Aceptar);
    QVERIFY(!dialog.isVisible());
    // Both the button and Escape end the program with code 0, caught by the handler from init.
    QCOMPARE(m_exits, QList<int>{0});
}

void TestLoginDialog::linkOpensTheVendorsPage() {
    RecordingUi ui;
    frmAcceso dialog;
    dialog.Label8_Click();
    const auto opened = ui.calls(UiCall::Kind::OpenDocument);
    QCOMPARE(opened.size(), 1);
    // The click goes through the UI layer as a single OpenDocument call carrying the vendor
    // address.
    QCOMPARE(opened.first().text, frmAcceso::kVendorAddress);
}

void TestLoginDialog::shortcutIsALauncherOnTheDesktop() {
    // The desktop folder follows XDG_DESKTOP_DIR as init set it.
    QCOMPARE(desktopFolder(), m_desktop.path());
    RecordingUi ui; // a failure would show a box the script does not expect
    frmAcceso dialog;
    QTest::mouseClick(dialog.CmdLineaComando, Qt::LeftButton);
    const QString path = m_desktop.filePath(QCoreApplication::applicationName() + ".desktop");
    // With an empty program file name the QFile has no name at all, so the existence check fails
    // and reports the expected path.
    QFile launcher(QFileInfo(QCoreApplication::applicationFilePath()).fileName().isEmpty() ? QString()
                                                                                           : path);
    QVERIFY2(launcher.exists(), qPrintable(path));
    // The launcher is only usable when its owner may execute it.
    QVERIFY(launcher.permissions() & QFileDevice::ExeOwner);
    QVERIFY(launcher.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(launcher.readAll());
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    QVERIFY(text.contains("Type=Application\n"));
    // The program keeps its files in a folder of its own here, so the launcher names it.
    QVERIFY2(text.contains("Exec=env " + desktopExecArgument("VTA_APP_DIR=" + support::applicationFolder()) +
                           " " + desktopExecArgument(QCoreApplication::applicationFilePath()) + "\n"),
             qPrintable(text));
    QVERIFY(ui.messages().isEmpty());
}

void TestLoginDialog::execArgumentsAreQuoted_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "/opt/vta/V_TA_Tecnicos"
                           << "/opt/vta/V_TA_Tecnicos";
    QTest::newRow("blank") << "/home/ana/Mis programas/V"
                           << "\"/home/ana/Mis programas/V\"";
    // The argument is wrapped in double quotes, and the dollar sign and the inner quote each end
    // up with two backslashes before them.
    QTest::newRow("dollar and quote") << "/a$b\"c"
                                      << "\"/a\\\\$b\\\\\"c\"";
    // A percent sign alone needs no quotes, only doubling.
    QTest::newRow("percent") << "/a%b"
                             << "/a%%b";
    // An empty argument becomes a pair of quotes so it is still passed as one argument.
    QTest::newRow("empty") << ""
                           << "\"\"";
}

void TestLoginDialog::execArgumentsAreQuoted() {
    QFETCH(QString, argument);
    QTEST(desktopExecArgument(argument), "expected");
}

void TestLoginDialog::promptFillsTheDialogAndAnswersWithItsBoxes() {
    writeBases("DEMO / SRV1,Demo,Demo," + support::encode("Demo").toUtf8() + ",srv1:1500\n");
    RecordingUi ui;
    QStringList seen;
    // The scripted handler receives the window shown modally under the name "frmAcceso", and what
    // it returns is taken as that dialog's result.
    ui.expectModal(
        [&](QWidget *window) {
            auto *dialog = qobject_cast<frmAcceso *>(window);
            seen << dialog->TxtDbName->text() << dialog->TxtServidor->text() << dialog->TxtUserId->text()
                 << dialog->TxtUserPassword->text() << dialog->CboPlataformaDB->currentText();
            dialog->TxtUserPassword->setText("clave");
            dialog->CboPlataformaDB->setCurrentIndex(1);
            dialog->bcAceptar_Click();
            return dialog->result();
        },
        "frmAcceso");
    // No database or server yet, and the stored-password marker: the registered connection
    // stays in the boxes and the marker is not shown.
    const auto answer = showLoginDialog({"", "", "ana", "~ ~"});
    // With no database or server given, the first registered entry fills them; the given user is
    // kept and the password box starts empty.
    QCOMPARE(seen, (QStringList{"Demo", "SRV1", "ana", "", "SQL Server"}));
    QVERIFY(answer);
    QCOMPARE(answer->dbName, QString("Demo"));
    QCOMPARE(answer->servidor, QString("SRV1"));
    // The registered connection opens with its own login; the typed user and password are
    // the application's, for the session to check.
    QCOMPARE(answer->userId, QString("Demo"));
    QCOMPARE(answer->password, QString("Demo"));
    // The handler chose index 1, ORACLE, so the answer is marked as Oracle.
    QVERIFY(answer->oracle);
    QCOMPARE(session().gUsuarioSistema, QString("ana"));
    QCOMPARE(session().gClaveSistema, QString("clave"));

    // A connection nobody registered has only the typed login.
    ui.expectModal(
        [&](QWidget *window) {
            auto *dialog = qobject_cast<frmAcceso *>(window);
            dialog->TxtUserPassword->setText("clave");
            dialog->bcAceptar_Click();
            return dialog->result();
        },
        "frmAcceso");
    // The typed user and password become the answer's own login.
    const auto unregistered = showLoginDialog({"OTRA", "SRV9", "ana", "x"});
    QVERIFY(unregistered);
    QCOMPARE(unregistered->userId, QString("ana"));
    QCOMPARE(unregistered->password, QString("clave"));

    ui.expectModal(
        [&](QWidget *window) {
            auto *dialog = qobject_cast<frmAcceso *>(window);
            seen = {dialog->TxtDbName->text()};
            dialog->bcCancelar_Click();
            return dialog->result();
        },
        "frmAcceso");
    // Cancelling gives no answer and asks for exit code 0; the box still showed the database that
    // was passed in.
    QVERIFY(!showLoginDialog({"OTRA", "SRV9", "ana", "x"}));
    QCOMPARE(seen, QStringList{"OTRA"});
    QCOMPARE(m_exits, QList<int>{0});
    VTA_VERIFY_UI(ui);
}

void TestLoginDialog::platformNamesTheEngineOfTheServer_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("platform");
    QTest::newRow("an SQLite folder") << "DEMO"
                                      << "SQLite";
    QTest::newRow("a PostgreSQL server") << "pg1"
                                         << "PostgreSQL";
    QTest::newRow("a SQL Server by alias") << "EMPRESA"
                                           << "SQL Server";
    QTest::newRow("a name no alias lists") << "OTRO"
                                           << "SQL Server";
    QTest::newRow("an alias no engine knows") << "ROTO"
                                              << "SQL Server";
    QTest::newRow("named directly") << "postgresql:127.0.0.1:5432"
                                    << "PostgreSQL";
}

void TestLoginDialog::platformNamesTheEngineOfTheServer() {
    QFETCH(QString, server);
    QFETCH(QString, platform);
    // Names are compared upper-cased, so typed text in any case maps to an entry; unknown names
    // give an empty string.
    ado::setServerAliasLookup([](const QString &name) {
        const QString upper = name.toUpper();
        if (upper == QLatin1String("DEMO"))
            return QStringLiteral("sqlite:/tmp/datos");
        if (upper == QLatin1String("PG1"))
            return QStringLiteral("postgresql:127.0.0.1:5432");
        if (upper == QLatin1String("EMPRESA"))
            return QStringLiteral("sqlserver:sqlhost:1433");
        if (upper == QLatin1String("ROTO"))
            return QStringLiteral("oracle:x");
        return QString();
    });
    frmAcceso dialog;
    dialog.TxtServidor->setFocus();
    // Typing fires the server box's change handling key by key; an unknown name, or an alias whose
    // engine is neither SQLite nor PostgreSQL, keeps the "SQL Server" label.
    QTest::keyClicks(dialog.TxtServidor, server);
    QCOMPARE(dialog.CboPlataformaDB->itemText(0), platform);
    // The choice itself is untouched: the first one is "not Oracle".
    QCOMPARE(dialog.CboPlataformaDB->currentIndex(), 0);
}

void TestLoginDialog::demoIsOfferedOnlyWithoutConnections_data() {
    QTest::addColumn<QByteArray>("bases"); // BASES.TXT's content; "-" for no file
    QTest::addColumn<bool>("offered");
    // "-" leaves no file at all, since init removed it.
    QTest::newRow("no BASES.TXT") << QByteArray("-") << true;
    QTest::newRow("an empty BASES.TXT") << QByteArray() << true;
    QTest::newRow("only blank lines") << QByteArray("\n  \n") << true;
    QTest::newRow("a registered connection")
        << QByteArray("DEMO / SRV1,Demo,Demo," + support::encode("Demo").toUtf8() + ",SRV1\n") << false;
}

void TestLoginDialog::demoIsOfferedOnlyWithoutConnections() {
    QFETCH(QByteArray, bases);
    QFETCH(bool, offered);
    if (bases != "-")
        writeBases(bases);
    frmAcceso dialog;
    // isVisibleTo tells whether the offer would show with the dialog without showing it.
    QCOMPARE(dialog.demoOffer->isVisibleTo(&dialog), offered);
    // Where the demo goes and how to register the company's own server, in this folder.
    const QString folder = support::applicationFolder();
    QVERIFY(dialog.demoOffer->lblDemo->text().contains(folder + "datos"));
    QVERIFY(dialog.demoOffer->lblServidorPropio->text().contains(folder + "BASES.TXT"));
    QVERIFY(dialog.demoOffer->lblServidorPropio->text().contains(folder + "KD000pr.INI"));
    QVERIFY(dialog.demoOffer->lblServidorPropio->text().contains("«Registrar»"));
    QCOMPARE(dialog.demoOffer->CmdCrearDemo->text(), QString("Crear empresa de &demostración"));
}

void TestLoginDialog::demoOfferedIsMadeAndLoggedInto() {
    QTemporaryDir first;
    QVERIFY(first.isValid());
    // A fresh folder, so the demo made here never touches the shared m_folder; cleanup clears the
    // setting afterwards.
    support::setApplicationFolder(first.path());
    RecordingUi ui;
    QStringList seen;
    ui.expectModal(
        [&](QWidget *window) {
            auto *dialog = qobject_cast<frmAcceso *>(window);
            // Points the dialog at the build's db scripts, from which the demo is made.
            dialog->carpetaScriptsDemo = QStringLiteral(VTA_DB_DIR);
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog))
                return int(QDialog::Rejected);
            // Making the demo registers it, selects its entry and fills the boxes with the demo's
            // login, as seen below.
            QTest::mouseClick(dialog->demoOffer->CmdCrearDemo, Qt::LeftButton);
            seen << dialog->lstBases->currentItem()->text() << dialog->TxtDbName->text()
                 << dialog->TxtServidor->text() << dialog->TxtUserId->text()
                 << dialog->TxtUserPassword->text() << dialog->demoOffer->lblDemo->text();
            // Focus has to end on Conectar; if not, the result is Rejected and the answer checks
            // below fail.
            if (dialog->focusWidget() != dialog->bcAceptar)
                return int(QDialog::Rejected);
            // The operator has only to press Enter.
            QTest::keyClick(dialog->bcAceptar, Qt::Key_Return);
            return dialog->result();
        },
        "frmAcceso");
    const auto answer = showLoginDialog({"", "", "", ""});
    // The entry fills database and server with DEMO, and user and password with demo.
    QCOMPARE(seen.mid(0, 5), (QStringList{"DEMO / DEMO", "DEMO", "DEMO", "demo", "demo"}));
    QVERIFY2(seen.value(5).contains("usuario demo, contraseña demo"), qPrintable(seen.value(5)));
    QVERIFY(answer);
    QCOMPARE(answer->dbName, QString("DEMO"));
    QCOMPARE(answer->servidor, QString("DEMO"));
    // The answer carries the registered DEMO login, while the session keeps the typed demo user
    // and password.
    QCOMPARE(answer->userId, QString("DEMO"));
    QCOMPARE(answer->password, QString("DEMO"));
    QCOMPARE(session().gUsuarioSistema, QString("demo"));
    QCOMPARE(session().gClaveSistema, QString("demo"));
    QVERIFY(QFile::exists(QDir(first.path()).filePath("datos/DEMO.sqlite")));
    QVERIFY(ui.messages().isEmpty());
    VTA_VERIFY_UI(ui);
}

void TestLoginDialog::demoThatCannotBeMadeIsToldAndOfferedAgain() {
    QTemporaryDir first;
    QVERIFY(first.isValid());
    support::setApplicationFolder(first.path());
    frmAcceso dialog;
    // A scripts folder that does not exist makes the creation fail before anything is written.
    dialog.carpetaScriptsDemo = QDir(first.path()).filePath("no hay db");
    const QString offer = dialog.demoOffer->lblDemo->text();
    RecordingUi ui;
    // The failure is shown as one box with this text and title, answered with OK.
    ui.expectMessage(answer::Ok, "No se pudo crear la empresa de demostración", "Atencion");
    dialog.CmdCrearDemo_Click();
    QVERIFY(ui.lastMessage().text.contains("la instalación está incompleta"));
    QCOMPARE(ui.lastMessage().icon(), int(ui::mb::Critical));
    // The offer stands as it was, to try again; nothing was made or registered.
    QCOMPARE(dialog.demoOffer->lblDemo->text(), offer);
    QVERIFY(dialog.demoOffer->CmdCrearDemo->isEnabled() &&
            dialog.demoOffer->CmdCrearDemo->isVisibleTo(&dialog));
    QCOMPARE(dialog.lstBases->count(), 0);
    // The application folder is still empty afterwards, hidden entries included.
    QVERIFY(QDir(first.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    VTA_VERIFY_UI(ui);
}

QTEST_MAIN(TestLoginDialog)
#include "TestLoginDialog.moc"
