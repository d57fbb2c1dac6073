// The photo area and the viewer on real picture files in a temporary program folder: the
// photo search of a loaded record, the buttons driven by real clicks, unreadable and huge
// files, and the viewer following its window's size.

#include "common/RecordingUi.h"
#include "platform/support/AppFolder.h"
#include "technicians/DemoPhotos.h"
#include "technicians/FrmImgNew.h"
#include "technicians/ImageControl.h"
#include "technicians/PhotoArea.h"
#include "technicians/PictureBox.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <QtTest>
#include <algorithm>

using namespace vta;
using namespace vta::technicians;
using vta::test::RecordingUi;
using vta::test::UiCall;

namespace {

// The photo folder as the program stores it, with backslashes and relative to the program folder;
// folder() builds the same path with forward slashes under the temporary folder, so the two must
// name the same place.
const QString kPhotoFolderSetting = QStringLiteral("Imagenes\\ImagenesWeb\\DEMO\\TECNICOS");
// The title every message to the operator is expected to carry in these tests.
const QString kOperatorTitle = QStringLiteral("Aviso al operador!!!");

// The part of the technicians window the area talks to: the code, name and path fields.
struct Window {
    QWidget widget;
    QLineEdit code;
    QLineEdit name;
    QLineEdit path;
    // Created with the widget as its parent, so the widget owns and deletes it.
    PhotoArea *area = nullptr;

    Window() {
        // Three readers (code, name, path) and one writer for the path; the area never touches the
        // fields directly, only through these.
        area = new PhotoArea({[this] { return code.text(); }, [this] { return name.text(); },
                              [this] { return path.text(); },
                              [this](const QString &text) { path.setText(text); }},
                             &widget);
        auto *layout = new QVBoxLayout(&widget);
        layout->addWidget(area);
        // Resolved against the application folder that init() points at the temporary folder.
        area->setPhotoFolder(kPhotoFolderSetting);
        // The same size as the first size photoDecodedAtTheBoxSizeLooksAsDecodedWhole checks, so
        // that case starts from the box as first laid out.
        widget.resize(320, 460);
        widget.show();
    }
    // Finds a push button of the area by its object name.
    QPushButton *button(const char *name) const {
        return area->findChild<QPushButton *>(QLatin1String(name));
    }
    ImageControl *imglogo() const { return area->findChild<ImageControl *>(QStringLiteral("imglogo")); }
    PictureBox *picLogo() const { return area->findChild<PictureBox *>(QStringLiteral("PicLogo")); }
};

// RGB32 has no alpha, and one colour fills it, so any pixel a test probes reads that colour.
QImage solid(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Each channel may be off by less than 12, which lets colours pass through BMP, JPEG or scaling;
// for example (3, 250, 0) is near green (0, 255, 0).
bool near(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

// Bitwise CRC-32: the register starts all ones, takes each byte at its low end, and is inverted at
// the end.
quint32 crc32(const QByteArray &bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG file that stops after its header, which claims 12 000 × 9 000 pixels.
QByteArray pngHeaderOnly(quint32 width, quint32 height) {
    // The header chunk's type followed by its data: width and height written high byte first, so
    // 12000 gives the bytes 00 00 2E E0.
    QByteArray ihdr("IHDR");
    for (const quint32 value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            ihdr.append(char((value >> shift) & 0xFF));
    ihdr.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, no interlace
    // The fixed eight-byte signature every PNG file opens with.
    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    // The chunk's data length, 13: four bytes of width, four of height and the five bytes added
    // above; the type is not counted.
    file.append("\x00\x00\x00\x0d", 4);
    file.append(ihdr);
    // The check value covers the chunk type and its data, the whole of ihdr; with no data chunk
    // after it, a reader learns the size but finds no pixels.
    const quint32 crc = crc32(ihdr);
    for (int shift = 24; shift >= 0; shift -= 8)
        file.append(char((crc >> shift) & 0xFF));
    return file;
}

// A photo with detail at every scale: broad colour gradients under stripes 16 pixels wide,
// written as a camera writes it, possibly turned by its orientation tag.
bool writeStripedPhoto(const QString &path, QSize stored, QImageIOHandler::Transformations turn) {
    QImage picture(stored, QImage::Format_RGB32);
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x) {
            // Squares of 16 by 16 alternate between stripe 0 and 60: at (0, 0) the pixel is (30,
            // 0, 120), at (16, 0) the green and blue rise by 60 and the red drops by 30.
            const int stripe = (x / 16 + y / 16) % 2 ? 60 : 0;
            picture.setPixel(x, y,
                             qRgb(255 * x / stored.width() - stripe / 2 + 30,
                                  255 * y / stored.height() / 2 + stripe, 120 + stripe));
        }
    QImageWriter writer(path, "jpg");
    writer.setQuality(95);
    // The turn is written as the file's orientation metadata, not applied to the pixels, which is
    // why the rotated row expects the shown size with width and height swapped.
    writer.setTransformation(turn);
    return writer.write(picture);
}

// The largest difference of any channel between two pictures of the same size, averaged
// over their pixels.
double meanDifference(const QImage &a, const QImage &b) {
    // Reads b at a's coordinates, so the caller must pass pictures of the same size; one pixel off
    // by (3, 7, 1) adds 7 to the sum.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            sum +=
                std::max({qAbs(p.red() - q.red()), qAbs(p.green() - q.green()), qAbs(p.blue() - q.blue())});
        }
    return sum / (a.width() * a.height());
}

// What the box shows of its picture, as painted.
QImage shownPicture(PictureBox *box) {
    // Paints the box as on screen, keeps only the rectangle its picture occupies, and converts so
    // two grabs compare pixel for pixel.
    return box->grab().toImage().copy(box->pictureRect()).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Each test gets a fresh temporary program folder and a fresh recording UI from init(); cleanup()
// checks that every scripted dialog was used before dropping both.
class TestPhotoArea : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recordPhotoSearch_data();
    void recordPhotoSearch();
    void pictureBoxFitsAndCentres_data();
    void pictureBoxFitsAndCentres();
    void buscarShowsTheChosenFile();
    void buscarCancelledChangesNothing();
    void buscarRefusedFileChangesNothing_data();
    void buscarRefusedFileChangesNothing();
    void pegarWritesTheClipboardPicture();
    void pegarWithoutPictureChangesNothing();
    void pegarThatCannotWriteKeepsThePhotoShown();
    void borrarKeepsTheFiles();
    void google_data();
    void google();
    void googleThatCannotOpenSaysSo();
    void unreadableFiles_data();
    void unreadableFiles();
    void hugePictureIsReadReduced();
    void photoDecodedAtTheBoxSizeLooksAsDecodedWhole_data();
    void photoDecodedAtTheBoxSizeLooksAsDecodedWhole();
    void viewerOpens_data();
    void viewerOpens();
    void viewerFollowsItsWindow();
    void viewerReportsAMissingFile();
    void demoPhotosAreFoundByTheSearch_data();
    void demoPhotosAreFoundByTheSearch();

private:
    // Ends in a slash so file names are appended directly.
    QString folder() const { return m_dir->path() + QStringLiteral("/Imagenes/ImagenesWeb/DEMO/TECNICOS/"); }
    // Writes a solid picture, format chosen by the file's suffix, and returns its full path.
    QString write(const QString &relative, QColor colour, QSize size = QSize(40, 30)) const;

    // Lives for the whole test case because TMPDIR keeps pointing at it.
    QTemporaryDir m_logDir;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Holds the scripted answers to dialogs, messages, clipboard and opened documents for the
    // current test.
    std::unique_ptr<RecordingUi> m_ui;
};

void TestPhotoArea::initTestCase() {
    QVERIFY(m_logDir.isValid());
    // Set once before any test, so every error report's log lands in a folder removed at the end.
    qputenv("TMPDIR", m_logDir.path().toLocal8Bit()); // the error report's log
}

void TestPhotoArea::init() {
    m_ui.reset(); // a cleanup that failed early left the last one installed
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // mkpath creates the whole chain, so the photo folder and its thumbs4 subfolder exist before
    // any case writes into them.
    QVERIFY(QDir().mkpath(folder() + QStringLiteral("thumbs4")));
    // Makes the relative photo folder setting resolve inside this test's temporary folder.
    support::setApplicationFolder(m_dir->path());
    m_ui = std::make_unique<RecordingUi>();
}

void TestPhotoArea::cleanup() {
    // Fails the test if a scripted dialog or message was not used; it must run before the recorder
    // is dropped.
    VTA_VERIFY_UI(*m_ui);
    m_ui.reset();
    // Cleared before the folder is deleted so nothing resolves into a removed folder.
    support::setApplicationFolder(QString());
    m_dir.reset();
}

QString TestPhotoArea::write(const QString &relative, QColor colour, QSize size) const {
    // Paths starting with '/' are used as given, any other is taken under the photo folder.
    const QString path = relative.startsWith(QLatin1Char('/')) ? relative : folder() + relative;
    // Creates the parent folder so names like ../7.bmp or Imagenes/otra.png can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed write only warns; the test then fails on what the area shows.
    if (!solid(size, colour).save(path))
        qWarning("could not write %s", qPrintable(path));
    return path;
}

void TestPhotoArea::recordPhotoSearch_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("files");  // under the photo folder, or {T}/... in the temporary folder
    QTest::addColumn<QString>("fotografia"); // the column; "<null>" for Null
    QTest::addColumn<QString>("path");       // the `RutaImagen` field afterwards ({F}: the photo folder)
    QTest::addColumn<QColor>("shown");       // invalid: no picture

    const QColor green(Qt::green), blue(Qt::blue), yellow(Qt::yellow);
    // The code's leading blanks do not stop 7.bmp being found: the bmp thumbnail leads to the
    // full-size bmp beside it.
    QTest::newRow("bmp thumbnail: the full-size bmp")
        << "   7" << QStringList{"thumbs4/7.bmp", "7.bmp=#00ff00"} << "<null>"
        << "{F}7.bmp" << green;
    // The path still names the full-size bmp though it is missing; the column's file is never
    // written, and nothing is shown.
    QTest::newRow("bmp thumbnail, full size missing") << "7" << QStringList{"thumbs4/7.bmp"} << "{T}/col.png"
                                                      << "{F}7.bmp" << QColor();
    // Files listed without a colour are written red (see the loop below), so a red picture on show
    // would mean the wrong file was used.
    QTest::newRow("jpg thumbnail only: the thumbnail shown")
        << "7" << QStringList{"thumbs4/7.jpg=#0000ff"} << ""
        << "{F}7.jpg" << blue;
    QTest::newRow("jpg thumbnail wins over the column")
        << "7" << QStringList{"thumbs4/7.jpg=#0000ff", "{T}/col.png"} << "{T}/col.png"
        << "{F}7.jpg" << blue;
    // The column's trailing blank is dropped in the path that is set.
    QTest::newRow("no thumbnail: the column") << "7" << QStringList{"{T}/col.png=#ffff00"} << "{T}/col.png "
                                              << "{T}/col.png" << yellow;
    QTest::newRow("column with backslashes") << "7" << QStringList{"{T}/col.png=#ffff00"} << "{T}\\col.png"
                                             << "{T}\\col.png" << yellow;
    // The path of the technician shown before never stays for this one: saving would store it.
    QTest::newRow("column on a Windows drive") << "7" << QStringList{} << "C:\\Fotos\\7.jpg"
                                               << "" << QColor();
    // A column that is Null, not an empty string: the "<null>" marker is turned into
    // Variant::null() below.
    QTest::newRow("nothing at all") << "7" << QStringList{} << "<null>"
                                    << "" << QColor();
    // ../7.bmp exists and is green, yet nothing is shown and the path stays empty.
    QTest::newRow("code leaving the photo folder")
        << "../7" << QStringList{"thumbs4/7.bmp", "../7.bmp=#00ff00"} << "<null>"
        << "" << QColor();
    // A relative column resolves under the program folder, and the path keeps the column as
    // written, backslashes included.
    QTest::newRow("relative column, under the program folder")
        << "7" << QStringList{"{T}/Imagenes/otra.png=#ffff00"} << "Imagenes\\otra.png"
        << "Imagenes\\otra.png" << yellow;
}

void TestPhotoArea::recordPhotoSearch() {
    QFETCH(QString, code);
    QFETCH(QStringList, files);
    QFETCH(QString, fotografia);
    QFETCH(QString, path);
    QFETCH(QColor, shown);

    // Works on a copy, since text is taken by value.
    const auto expand = [this](QString text) {
        return text.replace(QStringLiteral("{T}"), m_dir->path()).replace(QStringLiteral("{F}"), folder());
    };
    for (const QString &file : files) {
        // Entries read "name=#rrggbb"; without an '=' the colour part is empty.
        const QString name = expand(file.section(QLatin1Char('='), 0, 0));
        const QString colour = file.section(QLatin1Char('='), 1);
        write(name, colour.isEmpty() ? QColor(Qt::red) : QColor(colour));
    }
    Window window;
    // Another technician's photo is on show before this record is loaded.
    window.area->AsignarFoto(
        write(QStringLiteral("{T}/previous.png").replace("{T}", m_dir->path()), Qt::magenta));
    QVERIFY(window.area->hasPicture());
    window.path.setText(QStringLiteral("previous"));

    window.area->showRecordPhoto(code, fotografia == QLatin1String("<null>") ? Variant::null()
                                                                             : Variant(expand(fotografia)));

    QCOMPARE(window.path.text(), expand(path));
    // Loading a record is not an operator's change.
    QVERIFY(!window.area->changedByOperator());
    QCOMPARE(window.area->hasPicture(), shown.isValid());
    QCOMPARE(window.picLogo()->isEmpty(), !shown.isValid());
    // (5, 5) lies inside the 40 × 30 pictures written here.
    if (shown.isValid())
        QVERIFY2(near(window.area->picture().pixelColor(5, 5), shown),
                 qPrintable(window.area->picture().pixelColor(5, 5).name()));
}

void TestPhotoArea::pictureBoxFitsAndCentres_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("placed");
    // 400 × 100 halved to fit the 200 × 200 box gives 200 × 50, placed at y = (200 - 50) / 2 = 75.
    QTest::newRow("wide picture") << QSize(400, 100) << QRect(0, 75, 200, 50);
    // Smaller than the box, it is not enlarged: x = (200 - 80) / 2 = 60, y = (200 - 60) / 2 = 70.
    QTest::newRow("smaller picture at its own size") << QSize(80, 60) << QRect(60, 70, 80, 60);
    QTest::newRow("tall picture") << QSize(100, 800) << QRect(88, 0, 25, 200); // 87.5 rounded
}

void TestPhotoArea::pictureBoxFitsAndCentres() {
    QFETCH(QSize, picture);
    QFETCH(QRect, placed);
    PictureBox box;
    // No frame, so the expected rectangles start at the widget's own corner.
    box.setFrameShape(QFrame::NoFrame);
    box.resize(200, 200);
    box.show();
    Escalar_Imagen(solid(picture, Qt::red), &box);
    QCOMPARE(box.pictureRect(), placed);
    // The centre pixel confirms the picture is painted where pictureRect reports it.
    QCOMPARE(box.grab().toImage().pixelColor(placed.center()), QColor(Qt::red));
}

void TestPhotoArea::buscarShowsTheChosenFile() {
    const QString chosen = write(m_dir->path() + QStringLiteral("/elegida.png"), Qt::green);
    Window window;
    // The chosen file comes back with blanks around it; the path compared below has none.
    m_ui->expectOpenFile(QStringLiteral("  ") + chosen + QStringLiteral(" "),
                         QStringLiteral("Buscar Archivos"));
    QTest::mouseClick(window.button("CmdBuscar"), Qt::LeftButton);

    const UiCall call = m_ui->calls(UiCall::Kind::OpenFile).value(0);
    // The filter the area asks for, in the pipe-separated form.
    QCOMPARE(call.text, QStringLiteral("Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico"));
    QCOMPARE(window.path.text(), chosen);
    QVERIFY(near(window.area->picture().pixelColor(0, 0), Qt::green));
    // The picture's tooltip shows the file it came from.
    QCOMPARE(window.imglogo()->toolTip(), chosen);
    QVERIFY(window.area->changedByOperator());
}

void TestPhotoArea::buscarCancelledChangesNothing() {
    Window window;
    const QString shown = write(QStringLiteral("7.bmp"), Qt::blue);
    window.area->AsignarFoto(shown);
    window.path.setText(shown);
    // An empty answer is a cancelled dialog; no message may follow.
    m_ui->expectOpenFile(QString());
    QTest::mouseClick(window.button("CmdBuscar"), Qt::LeftButton);
    QCOMPARE(window.path.text(), shown);
    QVERIFY(near(window.area->picture().pixelColor(0, 0), Qt::blue));
    QVERIFY(m_ui->messages().isEmpty());
    QVERIFY(!window.area->changedByOperator());
}

void TestPhotoArea::buscarRefusedFileChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("why"); // part of the message
    QTest::newRow("a text renamed .jpg")
        << "texto.jpg" << QByteArray("Esto no es una imagen.\n") << "no contiene una imagen";
    QTest::newRow("an empty .png") << "vacia.png" << QByteArray() << "no contiene una imagen";
    // Refused from its header, before seconds of decoding would freeze the window.
    QByteArray huge;
    {
        // One bit per pixel: 1.2 MB on disk, seconds and gigabytes to decode whole.
        QImage bits(20000, 20000, QImage::Format_Mono);
        bits.fill(0);
        QBuffer buffer(&huge);
        buffer.open(QIODevice::WriteOnly);
        bits.save(&buffer, "PNG");
    }
    // Refused before decoding: the message names the size read from the header.
    QTest::newRow("a PNG of 20 000 x 20 000") << "enorme.png" << huge << "20000 × 20000 píxeles";
}

void TestPhotoArea::buscarRefusedFileChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, why);
    const QString chosen = m_dir->path() + QLatin1Char('/') + name;
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    Window window;
    const QString shown = write(QStringLiteral("7.bmp"), Qt::blue);
    window.area->AsignarFoto(shown);
    window.path.setText(shown);
    m_ui->expectOpenFile(chosen);
    // The message must contain the reason and carry the operator title; it is answered Ok.
    m_ui->expectMessage(answer::Ok, why, kOperatorTitle);
    QTest::mouseClick(window.button("CmdBuscar"), Qt::LeftButton);

    // The photo and the path shown before stay: a save stores nothing of the refused file.
    QCOMPARE(window.path.text(), shown);
    QVERIFY(window.area->hasPicture());
    QVERIFY(near(window.area->picture().pixelColor(0, 0), Qt::blue));
    QVERIFY(!window.picLogo()->isEmpty());
    QCOMPARE(window.imglogo()->toolTip(), shown);
    QVERIFY(!window.area->changedByOperator());
}

void TestPhotoArea::pegarWritesTheClipboardPicture() {
    Window window;
    // The code's blanks are dropped in the file name, TMP_12.bmp.
    window.code.setText(QStringLiteral("  12 "));
    m_ui->setClipboardImage(solid(QSize(50, 40), Qt::red));
    QTest::mouseClick(window.button("cmdPegar"), Qt::LeftButton);

    const QString written = folder() + QStringLiteral("TMP_12.bmp");
    QCOMPARE(window.path.text(), written);
    const QImage onDisk(written);
    QCOMPARE(onDisk.size(), QSize(50, 40));
    QVERIFY(near(onDisk.pixelColor(10, 10), Qt::red));
    QVERIFY(near(window.area->picture().pixelColor(10, 10), Qt::red));
    QVERIFY(!window.picLogo()->isEmpty());
    // Written through a temporary file that took the final name: nothing else is left.
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"TMP_12.bmp"});
    QVERIFY(window.area->changedByOperator());
}

void TestPhotoArea::pegarWithoutPictureChangesNothing() {
    Window window;
    window.code.setText(QStringLiteral("12"));
    const QString shown = write(QStringLiteral("12.bmp"), Qt::blue);
    window.area->AsignarFoto(shown);
    window.path.setText(shown);
    // No clipboard picture was set, so the message must mention the clipboard.
    m_ui->expectMessage(answer::Ok, QStringLiteral("portapapeles"), kOperatorTitle);
    QTest::mouseClick(window.button("cmdPegar"), Qt::LeftButton);

    QCOMPARE(window.path.text(), shown);
    QVERIFY(near(window.area->picture().pixelColor(0, 0), Qt::blue));
    // Nothing is written when there is no picture.
    QVERIFY(!QFile::exists(folder() + QStringLiteral("TMP_12.bmp")));
}

void TestPhotoArea::pegarThatCannotWriteKeepsThePhotoShown() {
    Window window;
    window.code.setText(QStringLiteral("12"));
    const QString shown = write(QStringLiteral("12.bmp"), Qt::blue);
    window.area->AsignarFoto(shown);
    window.path.setText(shown);
    // The photo folder is gone: the write fails and the operator gives up.
    window.area->setPhotoFolder(QStringLiteral("Imagenes\\NoExiste"));
    m_ui->setClipboardImage(solid(QSize(50, 40), Qt::red));
    // The answer to the failure's message is Abort; its title is not checked here.
    m_ui->expectMessage(answer::Abort, QStringLiteral("TMP_12.bmp"));
    QTest::mouseClick(window.button("cmdPegar"), Qt::LeftButton);

    QCOMPARE(m_ui->lastMessage().buttons(), int(ui::mb::AbortRetryIgnore));
    QCOMPARE(window.path.text(), shown);
    QVERIFY(near(window.area->picture().pixelColor(0, 0), Qt::blue));
    QVERIFY(!window.area->changedByOperator());
}

void TestPhotoArea::borrarKeepsTheFiles() {
    Window window;
    const QString shown = write(QStringLiteral("7.bmp"), Qt::blue);
    window.area->AsignarFoto(shown);
    window.path.setText(shown);
    // Clearing the photo leaves both the picture file and the folder untouched.
    QTest::mouseClick(window.button("cmdQuitar"), Qt::LeftButton);
    QVERIFY(!window.area->hasPicture());
    QVERIFY(window.picLogo()->isEmpty());
    QCOMPARE(window.path.text(), QString());
    QVERIFY(QFile::exists(shown));
    QVERIFY(window.area->changedByOperator());
}

void TestPhotoArea::google_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("query"); // empty: nothing is opened
    // Spaces become '+', and the query is followed by '&'.
    QTest::newRow("two words") << "Laura Benitez"
                               << "q=Laura+Benitez&";
    // The blanks around the name are dropped, é is percent-encoded as UTF-8, and & and # are
    // escaped so they stay part of the name.
    QTest::newRow("accents, ampersand and hash") << " José & Hijos #2 "
                                                 << "q=Jos%C3%A9+%26+Hijos+%232&";
    // A name of blanks only opens nothing.
    QTest::newRow("blank name") << "   "
                                << "";
}

void TestPhotoArea::google() {
    QFETCH(QString, name);
    QFETCH(QString, query);
    Window window;
    window.name.setText(name);
    QTest::mouseClick(window.button("CmdGoogle"), Qt::LeftButton);
    const QList<UiCall> opened = m_ui->calls(UiCall::Kind::OpenDocument);
    if (query.isEmpty()) {
        QVERIFY(opened.isEmpty());
        return;
    }
    QCOMPARE(opened.size(), 1);
    // Only the start is fixed, so parameters after the query may vary.
    QVERIFY2(opened.at(0).text.startsWith(QStringLiteral("https://www.google.com/search?") + query),
             qPrintable(opened.at(0).text));
}

void TestPhotoArea::googleThatCannotOpenSaysSo() {
    Window window;
    window.name.setText(QStringLiteral("Laura Benitez"));
    // Opening the browser fails; cleanup() checks the scripted message was shown.
    m_ui->setOpenDocumentResult(false);
    m_ui->expectMessage(answer::Ok, QStringLiteral("navegador"), kOperatorTitle);
    QTest::mouseClick(window.button("CmdGoogle"), Qt::LeftButton);
}

void TestPhotoArea::unreadableFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QImage picture = solid(QSize(64, 64), Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    QTest::newRow("not a picture") << QByteArray("Esto no es una imagen, es un texto.\n");
    QTest::newRow("empty file") << QByteArray();
    // The first half of a valid 64 × 64 PNG.
    QTest::newRow("truncated picture") << png.left(png.size() / 2);
    QTest::newRow("header claiming 12000 x 9000") << pngHeaderOnly(12000, 9000);
}

void TestPhotoArea::unreadableFiles() {
    QFETCH(QByteArray, content);
    // Named 7.jpg whatever its content, and the message must name it.
    const QString bad = folder() + QStringLiteral("7.jpg");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    Window window;
    // A good picture is shown first so the test sees a failed load clear it.
    window.area->AsignarFoto(write(QStringLiteral("previa.png"), Qt::blue));
    m_ui->expectMessage(answer::Ok, QStringLiteral("7.jpg"), kOperatorTitle);
    window.area->AsignarFoto(bad);
    // Unreadable files are reported with the critical icon.
    QCOMPARE(m_ui->lastMessage().icon(), int(ui::mb::Critical));
    QVERIFY(!window.area->hasPicture());
    QVERIFY(window.picLogo()->isEmpty());

    // The area is still usable.
    window.area->AsignarFoto(write(QStringLiteral("buena.png"), Qt::green));
    QVERIFY(near(window.area->picture().pixelColor(0, 0), Qt::green));
}

void TestPhotoArea::hugePictureIsReadReduced() {
    // 12 000 × 9 000 pixels: 432 MB decoded whole, more than the image reader allows at all.
    const QString huge = folder() + QStringLiteral("huge.jpg");
    {
        QImage grey(12000, 9000, QImage::Format_Grayscale8);
        // One grey level compresses small on disk.
        grey.fill(200);
        QVERIFY(grey.save(huge));
    }
    Window window;
    window.area->AsignarFoto(huge);
    QVERIFY(m_ui->messages().isEmpty());
    QVERIFY(window.area->hasPicture());
    QVERIFY(window.area->pictureIsReduced());
    const QSize held = window.area->picture().size();
    // kLargestHeldPicture wide and three quarters of that tall, keeping the 12 000 : 9 000 = 4 : 3
    // shape.
    QCOMPARE(held, QSize(PhotoArea::kLargestHeldPicture, PhotoArea::kLargestHeldPicture * 3 / 4));
    QVERIFY(!window.picLogo()->isEmpty());
    QVERIFY(window.picLogo()->pictureRect().width() <= window.picLogo()->width());
}

void TestPhotoArea::photoDecodedAtTheBoxSizeLooksAsDecodedWhole_data() {
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("turn");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("camera photo") << QSize(1600, 1200) << int(QImageIOHandler::TransformationNone)
                                  << QSize(1600, 1200);
    QTest::newRow("camera photo turned upright by its tag")
        << QSize(1600, 1200) << int(QImageIOHandler::TransformationRotate90) << QSize(1200, 1600);
    QTest::newRow("photo smaller than the box")
        << QSize(120, 90) << int(QImageIOHandler::TransformationNone) << QSize(120, 90);
}

void TestPhotoArea::photoDecodedAtTheBoxSizeLooksAsDecodedWhole() {
    QFETCH(QSize, stored);
    QFETCH(int, turn);
    QFETCH(QSize, shown);
    const QString path = folder() + QStringLiteral("7.jpg");
    QVERIFY(writeStripedPhoto(path, stored, QImageIOHandler::Transformations(turn)));
    Window window;
    window.area->AsignarFoto(path);
    QVERIFY(m_ui->messages().isEmpty());
    // The first size is the window's own, the second grows the box, so both a first decode and one
    // after growth are checked.
    for (const QSize windowSize : {QSize(320, 460), QSize(900, 1100)}) {
        window.widget.resize(windowSize);
        // Waits until the resize has been processed before reading the box.
        QTRY_COMPARE(window.widget.size(), windowSize);
        PictureBox *box = window.picLogo();
        const QRect placed = box->pictureRect();
        const QImage asShown = shownPicture(box);
        // The same box given the picture decoded whole, as it was shown before it was decoded
        // at the box's size: the same place, the same look, also after the box grew.
        PictureBox reference;
        reference.setFrameShape(box->frameShape());
        reference.resize(box->size());
        // The reference box draws the picture the area holds, full size (see the checks after the
        // loop), at the same size and frame as the area's box.
        Escalar_Imagen(window.area->picture(), &reference);
        QCOMPARE(placed, reference.pictureRect());
        const double difference = meanDifference(asShown, shownPicture(&reference));
        // A mean of under 4 on the 0–255 scale.
        QVERIFY2(difference < 4.0, qPrintable(QString::number(difference)));
    }
    QCOMPARE(window.area->picture().size(), shown);
    QVERIFY(!window.area->pictureIsReduced());
    // The held picture keeps the file it was read from.
    QCOMPARE(window.area->pictureSource(), path);
}

void TestPhotoArea::viewerOpens_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Abrir") << false;
    QTest::newRow("double click on the photo") << true;
}

void TestPhotoArea::viewerOpens() {
    QFETCH(bool, doubleClick);
    Window window;
    const QString shown = write(QStringLiteral("7.bmp"), Qt::blue, QSize(800, 600));
    window.area->AsignarFoto(shown);
    window.path.setText(shown);

    QString caption;
    QSize held;
    m_ui->expectModal(
        [&](QWidget *viewer) {
            caption = viewer->windowTitle();
            held = static_cast<FrmImgNew *>(viewer)->image()->picture().size();
            return 0;
        },
        QStringLiteral("FrmImgNew"));
    if (doubleClick)
        QTest::mouseDClick(window.imglogo(), Qt::LeftButton);
    else
        QTest::mouseClick(window.button("CmdAbrir"), Qt::LeftButton);
    QCOMPARE(caption, shown);
    // The viewer holds the picture whole, 800 × 600, not as the small box shows it.
    QCOMPARE(held, QSize(800, 600));

    // With an empty path nothing opens (an unscripted modal call would fail the test).
    window.path.clear();
    QTest::mouseClick(window.button("CmdAbrir"), Qt::LeftButton);
}

void TestPhotoArea::viewerFollowsItsWindow() {
    const QString shown = write(QStringLiteral("7.bmp"), Qt::blue, QSize(800, 600));
    FrmImgNew viewer;
    // Before a picture is set, the title is the default one.
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Ver imagen"));
    viewer.setPImagen(shown);
    viewer.show();
    // Once shown, the title becomes the picture's path.
    QCOMPARE(viewer.windowTitle(), shown);

    viewer.resize(400, 400);
    QTRY_COMPARE(viewer.pictureBox()->size(), QSize(400, 400));
    // 800 × 600 in a 400 × 400 box is halved to 400 × 300, centred at y = (400 - 300) / 2 = 50.
    QCOMPARE(viewer.pictureBox()->pictureRect(), QRect(0, 50, 400, 300));

    viewer.resize(1200, 900);
    QTRY_COMPARE(viewer.pictureBox()->size(), QSize(1200, 900));
    // A box larger than the picture draws it at its own size, centred: x = (1200 - 800) / 2 = 200,
    // y = (900 - 600) / 2 = 150.
    QCOMPARE(viewer.pictureBox()->pictureRect(), QRect(200, 150, 800, 600));
}

void TestPhotoArea::viewerReportsAMissingFile() {
    FrmImgNew viewer;
    viewer.setPImagen(QStringLiteral("C:\\Fotos\\7.jpg"));
    // The missing file's message is titled "Load" and answered Abort.
    m_ui->expectMessage(answer::Abort, QStringLiteral("7.jpg"), QStringLiteral("Load"));
    // Called directly, without showing the viewer.
    viewer.Form_Load();
    QVERIFY(viewer.image()->picture().isNull());
    QVERIFY(viewer.pictureBox()->isEmpty());
}

void TestPhotoArea::demoPhotosAreFoundByTheSearch_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("path"); // under the photo folder
    QTest::addColumn<QSize>("shown");
    // The code's leading blanks are not part of the file name; the full-size bmp is found.
    QTest::newRow("full-size bmp") << "   1"
                                   << "1.bmp" << QSize(480, 600);
    // Only a jpg thumbnail exists, so the path names 3.jpg directly under the photo folder and the
    // thumbnail's own size is shown.
    QTest::newRow("only a jpg thumbnail") << "   3"
                                          << "3.jpg" << QSize(96, 120);
}

void TestPhotoArea::demoPhotosAreFoundByTheSearch() {
    QFETCH(QString, code);
    QFETCH(QString, path);
    QFETCH(QSize, shown);
    QString why;
    QVERIFY2(writeDemoPhotos(folder(), &why), qPrintable(why));
    Window window;
    // A Null column, so only the search by code can find the photo.
    window.area->showRecordPhoto(code, Variant::null());
    QCOMPARE(window.path.text(), folder() + path);
    QCOMPARE(window.area->picture().size(), shown);
}

QTEST_MAIN(TestPhotoArea)
#include "TestPhotoArea.moc"
