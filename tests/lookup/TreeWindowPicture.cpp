// A picture of the tree lookup window on the demo company's article families, a branch
// opened by a search as the operator would type it (not a test):
//   lookup_tree_picture <file.png>

#include "app/DemoSession.h"

#include "lookup/Lib_FrmCons3Tree.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("uso: lookup_tree_picture <archivo.png>\n", stderr);
        return 2;
    }
    DemoSession demo;
    if (!demo.isValid()) {
        std::fprintf(stderr, "empresa de demostración: %s\n", qPrintable(demo.why()));
        return 1;
    }
    demo.start(QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;"));
    vta::lookup::Lib_FrmCons3Tree window;
    window.SQL = QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS ORDER BY IdFamilia");
    window.CampoDevuelto = QStringLiteral("IDFAMILIA");
    window.Form_Load();
    window.resize(460, 420);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        std::fputs("la ventana no se mostró a tiempo\n", stderr);
    QLineEdit *box = window.CmbSearch.first()->lineEdit();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("placas"));
    QTest::qWait(200);
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s no se pudo escribir\n", argv[1]);
        return 1;
    }
    return 0;
}
