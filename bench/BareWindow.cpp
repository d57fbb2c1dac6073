// The yardstick of the start-up benchmark: a bare Qt main window, shown and closed on the
// first turn of the event loop, as the program does under VTA_EXIT_AFTER_LOAD.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, &window, &QWidget::close);
    return app.exec();
}
