// vta_e2e_clipboard <picture>
// Puts a picture on the X clipboard of $DISPLAY and keeps serving it, as a program the
// operator copied from would, until it is ended. Prints one line once it owns the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <QTimer>

int main(int argc, char *argv[]) {
    // Whatever platform the test run chose for itself, the clipboard is the display's.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    if (application.arguments().size() != 2) {
        err << "Uso: vta_e2e_clipboard <imagen>\n";
        return 2;
    }
    const QImage picture(application.arguments().at(1));
    if (picture.isNull()) {
        err << "No se pudo leer la imagen " << application.arguments().at(1) << "\n";
        return 1;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setImage(picture);
    // Owning the selection takes a round trip to the server: the test waits for this line.
    auto *announce = new QTimer(&application);
    QObject::connect(announce, &QTimer::timeout, &application, [clipboard, announce] {
        if (!clipboard->ownsClipboard())
            return;
        announce->stop();
        QTextStream(stdout) << "portapapeles listo" << Qt::endl;
    });
    announce->start(50);
    return application.exec();
}
