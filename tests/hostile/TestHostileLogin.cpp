// Hostile text as the operator's user name and password, typed in the login dialog or
// given on the start line, on a fresh demo company on SQLite files or (in its PostgreSQL
// run) on the PostgreSQL test server: the login is refused in words, the
// failed attempt is audited under the name typed, no user, setting or access row changes,
// and the real user still logs in after it.

#include "HostileInputs.h"
#include "TableRows.h"

#include "app/DemoSession.h"
#include "app/Session.h"
#include "app/login/frmAcceso.h"
#include "common/RecordingUi.h"
#include "data/DB_Dll.h"
#include "platform/sqldialect/TextLiteral.h"
#include "technicians/WindowOnDemo.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace vta;
using vta::test::RecordingUi;

namespace {

enum class Entry { DialogUser, DialogPassword, LineUser, LinePassword };

// Plays the operator in the login dialog: the texts go in as a paste does (QTest types
// ASCII only), then a real click on "Conectar".
RecordingUi::ModalHandler typeInDialog(const QString &user, const QString &password) {
    return [=](QWidget *window) {
        auto *dialog = qobject_cast<app::frmAcceso *>(window);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->TxtUserId->setText(user);
        dialog->TxtUserPassword->setText(password);
        QTest::mouseClick(dialog->bcAceptar, Qt::LeftButton);
        return dialog->result();
    };
}

QString failedLogins(const QString &user) {
    return QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE Tipo_accion = 'ER' AND Usuario = ") +
           sql::textLiteral(user);
}

} // namespace

class TestHostileLogin : public QObject {
    Q_OBJECT

private slots:
    void hostileUserOrPasswordIsRefusedAndAudited_data();
    void hostileUserOrPasswordIsRefusedAndAudited();
};

void TestHostileLogin::hostileUserOrPasswordIsRefusedAndAudited_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("input");
    const std::pair<Entry, const char *> entries[] = {{Entry::DialogUser, "dialog user"},
                                                      {Entry::DialogPassword, "dialog password"},
                                                      {Entry::LineUser, "line user"},
                                                      {Entry::LinePassword, "line password"}};
    for (const auto &[entry, name] : entries) {
        for (const test::HostileInput &input : test::hostileInputs()) {
            // The start line is the process's command line, which cannot hold a NUL.
            const bool line = entry == Entry::LineUser || entry == Entry::LinePassword;
            if (line && input.text.contains(QChar(0)))
                continue;
            QTest::addRow("%s, %s", name, input.name) << int(entry) << input.text;
        }
    }
}

void TestHostileLogin::hostileUserOrPasswordIsRefusedAndAudited() {
    QFETCH(int, entry);
    QFETCH(QString, input);
    DemoSession demo(test::kWindowEngine);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    const bool inDialog = entry == int(Entry::DialogUser) || entry == int(Entry::DialogPassword);
    const QString user = entry == int(Entry::LineUser) ? input : QStringLiteral("supervisor");
    const QString password = entry == int(Entry::LinePassword) ? input : QStringLiteral("mala");
    RecordingUi ui;
    ui.expectMessage(answer::Ok, "El usuario o clave", "Atencion!");
    if (inDialog) {
        ui.expectModal(entry == int(Entry::DialogUser) ? typeInDialog(input, "x")
                                                       : typeInDialog("supervisor", input),
                       "frmAcceso")
            .expectMessage(answer::Ok, "Usuario o Clave incorrecta", "Atencion");
    }
    ui.expectModal(typeInDialog("supervisor", "super2026"), "frmAcceso");
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=" + user + "; @Password=" + password + ";");
    VTA_VERIFY_UI(ui);
    QVERIFY(demo.exits.isEmpty());
    QVERIFY(data::mainDb().gOpenFlag);
    QCOMPARE(app::session().gUsuarioSistema, QString("supervisor"));

    // The failed attempt, under the name typed as far as the column holds it and without
    // the NULs no statement can carry.
    if (inDialog) {
        const QString audited = entry == int(Entry::DialogUser) ? QString(input).remove(QChar(0)).left(50)
                                                                : QStringLiteral("supervisor");
        QCOMPARE(demo.scalar(failedLogins(audited)).toLongLong(), qint64(1));
    }
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM Control_Acceso").toLongLong(), qint64(1));
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM Control_Acceso WHERE Usuario = 'SUPERVISOR'").toLongLong(),
             qint64(1));
    const auto users = test::readTableRows("TA_USUARIOS");
    QVERIFY2(users, "the users' table is gone");
    QVERIFY(users->contains("supervisor"));
    QVERIFY(test::readTableRows("V_TA_TECNICOS"));
}

QTEST_MAIN(TestHostileLogin)
#include "TestHostileLogin.moc"
