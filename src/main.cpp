#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("V_TA_Tecnicos"));

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmTa_Tecnicos"));
    window.setWindowTitle(QStringLiteral("Técnicos"));
    window.resize(900, 620);
    window.show();

    // Lets a smoke test start the program and see it load and close cleanly.
    if (qEnvironmentVariableIsSet("VTA_EXIT_AFTER_LOAD"))
        QTimer::singleShot(0, &window, &QMainWindow::close);

    return app.exec();
}
