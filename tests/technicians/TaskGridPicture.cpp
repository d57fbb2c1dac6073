// A picture of the technicians window on its "Lista de Precios" tab, to look at (not a
// test): technician 3 loaded on the demo company, two commissions typed and a third being
// typed in the box over its cell.
//   task_grid_picture <file.png>
// Run it on a real display (or Xvfb) for the desktop's look.

#include "app/DemoSession.h"

#include "technicians/FlexGrid.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>

using vta::technicians::frmTa_Tecnicos;

namespace {

void typeInCell(frmTa_Tecnicos &window, int row, int col, const QString &text, bool finish) {
    window.MSFlexGrid2->setFocus();
    window.MSFlexGrid2->setCell(row, col);
    QTest::keyClicks(window.MSFlexGrid2, text.left(1));
    QTest::keyClicks(window.txtEdit2, text.mid(1));
    if (finish)
        QTest::keyClick(window.txtEdit2, Qt::Key_Return);
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc < 2) {
        err << "uso: task_grid_picture <archivo.png>\n";
        return 2;
    }
    DemoSession demo;
    if (!demo.isValid()) {
        err << demo.why() << '\n';
        return 1;
    }
    demo.start(QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;"));
    frmTa_Tecnicos window;
    window.Form_Load();
    window.show();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
    QLineEdit *code = window.txtfields[0];
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("3"));
    QTest::keyClick(code, Qt::Key_Return);
    window.SSTab1->setCurrentIndex(1);
    QTest::qWait(50);
    typeInCell(window, 1, 2, QStringLiteral("12.5"), true);
    typeInCell(window, 2, 3, QStringLiteral("18000"), true);
    typeInCell(window, 4, 2, QStringLiteral("7.5"), false);
    QTest::qWait(200);
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
