// Renders the sample window once with each shipped skin and writes the pictures, and a
// montage of the five side by side, into a folder:  skin_gallery <folder>
// Run with QT_SCALE_FACTOR=2 to see the skins at 200 %.

#include "SkinSampleWindow.h"

#include "app/Appearance.h"
#include "app/SkinTable.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>

#include <cstdio>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // Without a folder argument it prints usage and exits with 2.
    if (argc < 2) {
        std::fputs("uso: skin_gallery <carpeta>\n", stderr);
        return 2;
    }
    // The trailing slash lets file names be appended directly.
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    // Indexed by skin - 1 for the label text.
    const QStringList names = {QStringLiteral("1 Vista"), QStringLiteral("2 Luna"),
                               QStringLiteral("3 Royale"), QStringLiteral("4 iTunes"),
                               QStringLiteral("5 Office2007")};
    QList<QImage> images;
    for (int skin = 1; skin <= 5; ++skin) {
        // Sheets are resolved against the parent of the styles folder.
        const QString path =
            vta::app::skinStyleSheetPath(vta::app::skinEntry(skin), QStringLiteral(VTA_STYLES_DIR "/../"));
        const std::optional<QString> sheet = vta::app::readSkinStyleSheet(path);
        // An unreadable sheet stops with 1; pictures of earlier skins stay written.
        if (!sheet) {
            std::fprintf(stderr, "skin %d: %s no se pudo leer\n", skin, qPrintable(path));
            return 1;
        }
        SkinSampleWindow window;
        window.setStyleSheet(*sheet);
        // Panels are found by object name inside the status bar built by the window.
        const auto set = [&](const char *key, const QString &text) {
            window.bar->findChild<QLabel *>(QLatin1String(key))->setText(text);
        };
        set("MENSAJE", QStringLiteral("Skin ") + names[skin - 1]);
        set("SERVER", QStringLiteral("Srv: DEMO"));
        set("USUARIO", QStringLiteral("Uid: demo"));
        set("BASEDEDATOS", QStringLiteral("Db: DEMO"));
        set("CAJA", QStringLiteral("1 Caja mostrador"));
        set("VERSION", QStringLiteral("V.0.1.0"));
        window.show();
        // Lets the style sheet and layout take effect before the grab.
        QApplication::processEvents();
        const QImage image = window.grab().toImage();
        image.save(folder + QStringLiteral("skin%1.png").arg(skin));
        images << image;
    }
    // Two rows: three skins above, two below.
    const QSize cell = images.first().size();
    // Every cell takes the first image's size: 4 px margins and gaps, so 520×330 cells give
    // 1576×672.
    QImage montage(cell.width() * 3 + 16, cell.height() * 2 + 12, QImage::Format_ARGB32);
    montage.fill(Qt::white);
    QPainter painter(&montage);
    // i % 3 is the column and i / 3 the row; the fourth image starts the second row.
    for (int i = 0; i < images.size(); ++i)
        painter.drawImage(QPoint(4 + (i % 3) * (cell.width() + 4), 4 + (i / 3) * (cell.height() + 4)),
                          images[i]);
    painter.end();
    montage.save(folder + QStringLiteral("skins.png"));
    return 0;
}
