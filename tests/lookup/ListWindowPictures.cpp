// Pictures of the list lookup window on the demo company, to look at (not a test):
//   list_window_pictures <folder>
// writes lookup-list-technicians.png, lookup-list-provinces.png and
// lookup-list-checks.png. Run it on a real display (or Xvfb) for the desktop's look.

#include "app/DemoSession.h"

#include "lookup/Lib_FrmCons3.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QTextStream>

#include <functional>

using vta::lookup::Lib_FrmCons3;

namespace {

// Builds one list window in the controller's order: statement, then the caller's extra properties,
// then Form_Load so those properties take effect. It then shows the window, types `typed` into the
// first search box and saves a grab of the window to `file`. Returns whether the image file was
// written.
bool picture(const QString &file, const QString &sql, const QString &typed,
             const std::function<void(Lib_FrmCons3 &)> &setUp) {
    Lib_FrmCons3 window;
    window.SQL = sql;
    setUp(window);
    window.Form_Load();
    window.show();
    // The result is not checked, so a window that is never exposed is still grabbed.
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
    window.CmbSearch[0]->setFocus();
    QTest::keyClicks(window.CmbSearch[0], typed);
    // The pause gives the window time to handle the typed keys and repaint before the grab.
    QTest::qWait(200);
    return window.grab().save(file);
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QTextStream err(stderr);
    // Exit codes are 2 when the folder argument is missing and 1 when the demo session is invalid
    // or any picture fails to save.
    if (argc < 2) {
        err << "uso: list_window_pictures <carpeta>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    DemoSession demo;
    if (!demo.isValid()) {
        err << demo.why() << '\n';
        return 1;
    }
    // The session must be started before any window is built, because the windows run their
    // statements against the demo company on load.
    demo.start(QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;"));
    bool ok = picture(
        folder.filePath(QStringLiteral("lookup-list-technicians.png")),
        QStringLiteral("SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)  ORDER BY NOMBRE"),
        QStringLiteral("ro"), [](Lib_FrmCons3 &) {});
    // Each picture is taken even when an earlier one failed, because `picture` is called before
    // `&& ok`; `ok` only collects the results.
    ok =
        picture(folder.filePath(QStringLiteral("lookup-list-provinces.png")),
                QStringLiteral(
                    "SELECT TOP 1000 DESCRIPCION,CODIGO FROM TA_ESTADOS  with(nolock)  ORDER BY DESCRIPCION"),
                QStringLiteral("san"), [](Lib_FrmCons3 &) {}) &&
        ok;
    ok =
        picture(folder.filePath(QStringLiteral("lookup-list-checks.png")),
                QStringLiteral(
                    "SELECT TOP 1000 DESCRIPCION,CODIGO FROM TA_ESTADOS  with(nolock)  ORDER BY DESCRIPCION"),
                QString(),
                [](Lib_FrmCons3 &window) {
                    // The third picture opens with check boxes ticked from ValoresDefault, a
                    // pipe-separated list of CODIGO values written with their leading blanks.
                    window.CheckBoxes = true;
                    window.CampoDevuelto = QStringLiteral("CODIGO");
                    window.ValoresDefault = QStringLiteral("   6|  21|  13");
                }) &&
        ok;
    // 0 only when all three images were saved.
    return ok ? 0 : 1;
}
