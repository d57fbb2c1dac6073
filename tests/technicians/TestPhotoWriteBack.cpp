// The save's write-back of the photo shown, on real picture files in a temporary folder:
// it never damages the file (not over the picture's own file, not reduced, not a thumbnail
// over the photo, never half written) and writes the format the extension names.

#include "platform/core/RuntimeError.h"
#include "technicians/PhotoWriteBack.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

using namespace vta;
using namespace vta::technicians;

namespace {

QImage filled(int width, int height, QColor colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(vta::technicians::PhotoWriteBack)

class TestPhotoWriteBack : public QObject {
    Q_OBJECT

private slots:
    void writesOnlyWhatDoesNoHarm_data();
    void writesOnlyWhatDoesNoHarm();
    void failedWriteLeavesTheOldPhoto();
};

void TestPhotoWriteBack::writesOnlyWhatDoesNoHarm_data() {
    QTest::addColumn<QString>("target");   // the photo file, made beforehand
    QTest::addColumn<QSize>("targetSize"); // of the picture it holds
    QTest::addColumn<bool>("fromTarget");  // the picture shown was read from that file
    QTest::addColumn<QSize>("shownSize");
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<PhotoWriteBack>("outcome");
    QTest::addColumn<QByteArray>("format"); // what the file holds afterwards

    QTest::newRow("the picture's own file") << "1.jpg" << QSize(40, 30) << true << QSize(40, 30) << false
                                            << PhotoWriteBack::SameFile << QByteArray("jpeg");
    QTest::newRow("a reduced picture") << "1.bmp" << QSize(40, 30) << false << QSize(40, 30) << true
                                       << PhotoWriteBack::Reduced << QByteArray("bmp");
    QTest::newRow("a thumbnail over the photo")
        << "3.jpg" << QSize(400, 300) << false << QSize(100, 75) << false << PhotoWriteBack::SmallerThanFile
        << QByteArray("jpeg");
    QTest::newRow("an extension that names no format")
        << "1.foto" << QSize(10, 10) << false << QSize(40, 30) << false << PhotoWriteBack::NoFormat
        << QByteArray("png");
    QTest::newRow("a png file stays png") << "1.png" << QSize(10, 10) << false << QSize(40, 30) << false
                                          << PhotoWriteBack::Written << QByteArray("png");
    QTest::newRow("a jpg file stays jpeg") << "1.JPG" << QSize(10, 10) << false << QSize(40, 30) << false
                                           << PhotoWriteBack::Written << QByteArray("jpeg");
}

void TestPhotoWriteBack::writesOnlyWhatDoesNoHarm() {
    QFETCH(QString, target);
    QFETCH(QSize, targetSize);
    QFETCH(bool, fromTarget);
    QFETCH(QSize, shownSize);
    QFETCH(bool, reduced);
    QFETCH(PhotoWriteBack, outcome);
    QFETCH(QByteArray, format);
    QTemporaryDir folder;
    const QString path = folder.filePath(target);
    // A ".foto" file holds a png, as a picture renamed by hand would.
    const QByteArray madeAs =
        QFileInfo(target).suffix().toLower() == "foto" ? QByteArray("png") : QByteArray();
    QVERIFY(filled(targetSize.width(), targetSize.height(), Qt::blue)
                .save(path, madeAs.isEmpty() ? nullptr : madeAs.constData()));
    const QByteArray before = contentsOf(path);
    const QString source = fromTarget ? path : folder.filePath("elsewhere.bmp");
    const QImage shown = fromTarget ? QImage(path) : filled(shownSize.width(), shownSize.height(), Qt::red);
    if (!fromTarget)
        QVERIFY(shown.save(source));

    QCOMPARE(writePhotoBack(shown, reduced, source, path), outcome);

    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    if (outcome == PhotoWriteBack::Written) {
        QCOMPARE(reader.size(), shownSize);
        QCOMPARE(QImage(path).pixelColor(5, 5).red() > 200, true);
    } else {
        QCOMPARE(contentsOf(path), before);
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), fromTarget ? 1 : 2); // no temporary left
}

void TestPhotoWriteBack::failedWriteLeavesTheOldPhoto() {
    QTemporaryDir folder;
    const QString path = folder.filePath("7.jpg");
    QVERIFY(filled(10, 1, Qt::blue).save(path));
    const QByteArray before = contentsOf(path);
    // Wider than a JPEG can hold: the writer fails halfway.
    const QImage tooWide = filled(70000, 1, Qt::red);
    try {
        writePhotoBack(tooWide, false, folder.filePath("elsewhere.png"), path);
        QFAIL("a picture the format cannot hold was taken");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.number(), errnum::PathAccess);
        QVERIFY(error.description().contains(path));
    }
    QCOMPARE(contentsOf(path), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"7.jpg"});
}

QTEST_MAIN(TestPhotoWriteBack)
#include "TestPhotoWriteBack.moc"
