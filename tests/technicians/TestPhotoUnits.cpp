// The photo's pure parts: the fit of a picture in a box, the resolution of photo paths
// and the file tests on real files, and the web image search address.

#include "platform/support/AppFolder.h"
#include "technicians/ImageSearch.h"
#include "technicians/PhotoFit.h"
#include "technicians/PhotoPaths.h"
#include "technicians/PhotoStorage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace vta::technicians;

// Data-driven tests run each row of a *_data slot through the slot of the same name; cleanup runs
// between them so that the application folder one test sets does not carry into the next.
class TestPhotoUnits : public QObject {
    Q_OBJECT

private slots:
    // An empty folder clears the setting made by the tests that call setApplicationFolder.
    void cleanup() { vta::support::setApplicationFolder(QString()); }

    void fit_data();
    void fit();
    void resolverRuta_data();
    void resolverRuta();
    void fileTests_data();
    void fileTests();
    void searchAddress_data();
    void searchAddress();
    void searchAddressKeepsItsKeysInOrder();
    void storedPhotoPath_data();
    void storedPhotoPath();
    void storedCopyOfAnOutsidePhoto();
};

// Each row names a configured photo folder, a chosen path and what storedPhotoPath must return for
// it; {A} and {D} are filled in only when the test runs, since the temporary folder and the digest
// are not known here.
void TestPhotoUnits::storedPhotoPath_data() {
    // {A}: the program folder, which holds the photo folder and a photo outside it.
    QTest::addColumn<QString>("photoFolder"); // as configured; {A} for the program folder
    QTest::addColumn<QString>("path");        // the RutaImagen field
    QTest::addColumn<QString>("stored");      // {D}: the digest of the outside photo's content

    // Configured with backslashes and no trailing separator, yet the files are created under the
    // slash form with a trailing slash.
    const QString relative = QStringLiteral("Imagenes\\ImagenesWeb\\DEMO\\TECNICOS");
    QTest::newRow("under the photo folder: relative to the program folder")
        << relative << "{A}Imagenes/ImagenesWeb/DEMO/TECNICOS/3.jpg"
        << "Imagenes\\ImagenesWeb\\DEMO\\TECNICOS\\3.jpg";
    QTest::newRow("in a folder of the photo folder")
        << relative << "{A}Imagenes/ImagenesWeb/DEMO/TECNICOS/thumbs4/3.jpg"
        << "Imagenes\\ImagenesWeb\\DEMO\\TECNICOS\\thumbs4\\3.jpg";
    QTest::newRow("configured with slashes") << "Imagenes/ImagenesWeb/DEMO/TECNICOS/"
                                             << "{A}Imagenes/ImagenesWeb/DEMO/TECNICOS/TMP_3.bmp"
                                             << "Imagenes\\ImagenesWeb\\DEMO\\TECNICOS\\TMP_3.bmp";
    // Here the photo folder is given as an absolute path, so the stored path stays absolute
    // instead of being made relative to the program folder.
    QTest::newRow("an absolute photo folder keeps its form") << "{A}Imagenes/ImagenesWeb/DEMO/TECNICOS"
                                                             << "{A}Imagenes/ImagenesWeb/DEMO/TECNICOS/3.jpg"
                                                             << "{A}Imagenes/ImagenesWeb/DEMO/TECNICOS/3.jpg";
    QTest::newRow("already relative") << relative << "Imagenes\\ImagenesWeb\\DEMO\\TECNICOS\\3.jpg"
                                      << "Imagenes\\ImagenesWeb\\DEMO\\TECNICOS\\3.jpg";
    QTest::newRow("in double quotes") << relative << "\"{A}Imagenes/ImagenesWeb/DEMO/TECNICOS/3.jpg\""
                                      << "Imagenes\\ImagenesWeb\\DEMO\\TECNICOS\\3.jpg";
    // The code is passed as " 3 ", so the copy is named from the trimmed code, a dash and the
    // digest; the extension comes out lowercase, ".JPG" becoming ".jpg".
    QTest::newRow("outside: copied in under code and digest")
        << relative << "{A}afuera/elegida.JPG"
        << "Imagenes\\ImagenesWeb\\DEMO\\TECNICOS\\3-{D}.jpg";
    // A drive path that does not exist on this system is returned unchanged rather than copied or
    // rewritten.
    QTest::newRow("another workstation's drive is kept") << relative << "C:\\Fotos\\3.jpg"
                                                         << "C:\\Fotos\\3.jpg";
    QTest::newRow("a missing outside file is kept") << relative << "{A}afuera/no-existe.jpg"
                                                    << "{A}afuera/no-existe.jpg";
    // A path of blanks only means no photo, stored as an empty string.
    QTest::newRow("no photo") << relative << "  "
                              << "";
}

void TestPhotoUnits::storedPhotoPath() {
    QFETCH(QString, photoFolder);
    QFETCH(QString, path);
    QFETCH(QString, stored);
    // Every row gets a fresh temporary program folder with the photo folder, its thumbs4 subfolder
    // and an outside folder holding one real file.
    QTemporaryDir app;
    QVERIFY(app.isValid());
    const QString appFolder = vta::support::normalizeFolder(app.path());
    vta::support::setApplicationFolder(appFolder);
    const QString photos = appFolder + QStringLiteral("Imagenes/ImagenesWeb/DEMO/TECNICOS/");
    QVERIFY(QDir().mkpath(photos + QStringLiteral("thumbs4")));
    QVERIFY(QDir().mkpath(appFolder + QStringLiteral("afuera")));
    const QByteArray outside("una foto de afuera");
    QFile file(appFolder + QStringLiteral("afuera/elegida.JPG"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(outside);
    file.close();
    // {D} is the first 12 hex characters of the SHA-1 of the file's content, so the expected name
    // depends only on what the picture holds, not on where it was.
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(outside, QCryptographicHash::Sha1).toHex().left(12));
    // The lambda takes its text by value, so replace works on a copy and the fetched row values
    // stay as written.
    const auto expand = [&](QString text) {
        return text.replace(QStringLiteral("{A}"), appFolder).replace(QStringLiteral("{D}"), digest);
    };

    // The code argument carries blanks on both sides; the expected rows show the trimmed "3".
    QCOMPARE(
        vta::technicians::storedPhotoPath(expand(path), expand(photoFolder), photos, QStringLiteral(" 3 ")),
        expand(stored));
    // What is stored finds the photo again, as the record's load resolves it.
    if (!stored.isEmpty() && !stored.startsWith(QLatin1String("C:")) &&
        !path.contains(QLatin1String("no-existe")))
        QVERIFY2(ExisteRuta(ResolverRuta(expand(stored))) || !QFile::exists(localFilePath(expand(path))),
                 qPrintable(ResolverRuta(expand(stored))));
}

void TestPhotoUnits::storedCopyOfAnOutsidePhoto() {
    QTemporaryDir app;
    QVERIFY(app.isValid());
    const QString appFolder = vta::support::normalizeFolder(app.path());
    vta::support::setApplicationFolder(appFolder);
    // The configured folder "fotos" and the actual folder "fotos/" differ only by the trailing
    // slash.
    const QString photos = appFolder + QStringLiteral("fotos/");
    QVERIFY(QDir().mkpath(photos));
    const auto writeFile = [](const QString &path, const QByteArray &content) {
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(content) == content.size();
    };
    QVERIFY(writeFile(appFolder + QStringLiteral("a.png"), "primera"));
    // The technician's own photo by code is never overwritten by a copy.
    QVERIFY(writeFile(photos + QStringLiteral("3.png"), "la de antes"));

    const QString first = vta::technicians::storedPhotoPath(
        appFolder + QStringLiteral("a.png"), QStringLiteral("fotos"), photos, QStringLiteral("3"));
    // A copy is named code, dash, digest, never plain "3.png", so it cannot clash with the
    // existing file.
    QVERIFY(first.startsWith(QLatin1String("fotos\\3-")));
    // The same picture chosen again lands on the same copy; another one on another.
    QCOMPARE(vta::technicians::storedPhotoPath(appFolder + QStringLiteral("a.png"), QStringLiteral("fotos"),
                                               photos, QStringLiteral("3")),
             first);
    // New content gives a new digest and so a new file name, while the first copy remains.
    QVERIFY(writeFile(appFolder + QStringLiteral("a.png"), "segunda"));
    const QString second = vta::technicians::storedPhotoPath(
        appFolder + QStringLiteral("a.png"), QStringLiteral("fotos"), photos, QStringLiteral("3"));
    QVERIFY(second != first);
    QFile kept(photos + QStringLiteral("3.png"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("la de antes"));
    QFile copy(ResolverRuta(first));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("primera"));
    // Three files: the original 3.png and one copy for each distinct content; choosing the same
    // picture twice added no fourth.
    QCOMPARE(QDir(photos).entryList(QDir::Files).size(), 3);
}

// Each row gives a picture size, a box size and the expected rectangle: its size comes from
// fitPicture and its corner from placePicture.
void TestPhotoUnits::fit_data() {
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("boxWidth");
    QTest::addColumn<float>("boxHeight");
    QTest::addColumn<QRectF>("placed");

    // Scale 2000/4000 = 0.5 gives 2000x500; centred in the 2000 height, top = (2000 - 500) / 2 =
    // 750.
    QTest::newRow("wide picture in a square box")
        << 4000.f << 1000.f << 2000.f << 2000.f << QRectF(0, 750, 2000, 500);
    // Pictures smaller than the box are never enlarged: left = (2000 - 800) / 2 = 600, top = (2000
    // - 600) / 2 = 700.
    QTest::newRow("smaller picture keeps its size, centred")
        << 800.f << 600.f << 2000.f << 2000.f << QRectF(600, 700, 800, 600);
    QTest::newRow("exactly the box") << 2000.f << 1000.f << 2000.f << 1000.f << QRectF(0, 0, 2000, 1000);
    QTest::newRow("tall picture") << 1000.f << 4000.f << 2000.f << 2000.f << QRectF(750, 0, 500, 2000);
    QTest::newRow("both too large, wider: width first")
        << 6000.f << 3000.f << 2000.f << 1000.f << QRectF(0, 0, 2000, 1000);
    QTest::newRow("both too large, taller: height first")
        << 3000.f << 6000.f << 1000.f << 1000.f << QRectF(250, 0, 500, 1000);
    // Width first: 4000x3000 becomes 2000x1500, still taller than 1000, so it scales again to
    // 1333.333x1000 and left = (2000 - 1333.333) / 2 = 333.333.
    QTest::newRow("width shrunk, then the height still too tall")
        << 4000.f << 3000.f << 2000.f << 1000.f << QRectF(333.333f, 0, 1333.333f, 1000);
    // Equal overflow on a square picture shrinks by width: 3000x3000 to 1000x1000, then top =
    // (2000 - 1000) / 2 = 500.
    QTest::newRow("square picture on a tie: width first")
        << 3000.f << 3000.f << 1000.f << 2000.f << QRectF(0, 500, 1000, 1000);
    QTest::newRow("box not laid out yet") << 800.f << 600.f << 0.f << 0.f << QRectF(0, 0, 0, 0);
    // The size is held at zero, but the offset still halves the box: top = (-5 - 0) / 2 = -2.5.
    QTest::newRow("box with a negative size") << 800.f << 600.f << 0.f << -5.f << QRectF(0, -2.5f, 0, 0);
}

void TestPhotoUnits::fit() {
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(float, boxWidth);
    QFETCH(float, boxHeight);
    QFETCH(QRectF, placed);

    const FittedSize fitted = fitPicture(width, height, boxWidth, boxHeight);
    // Sizes are compared within 0.01, as floats such as 1333.333 cannot match exactly.
    QVERIFY2(qAbs(fitted.width - float(placed.width())) < 0.01f, qPrintable(QString::number(fitted.width)));
    QVERIFY2(qAbs(fitted.height - float(placed.height())) < 0.01f,
             qPrintable(QString::number(fitted.height)));
    // Whatever the box, a fitted size is never negative.
    QVERIFY(fitted.width >= 0 && fitted.height >= 0);
    // Only the corner of placePicture is checked here; its size is the fitted one compared above.
    const QRectF where = placePicture(width, height, boxWidth, boxHeight);
    QVERIFY2(qAbs(where.left() - placed.left()) < 0.01 && qAbs(where.top() - placed.top()) < 0.01,
             qPrintable(QStringLiteral("%1, %2").arg(where.left()).arg(where.top())));
}

// With the program folder set to /opt/vta: relative paths are joined to it, separators become
// slashes and a path that names a folder gains a trailing slash.
void TestPhotoUnits::resolverRuta_data() {
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("resolved");

    QTest::newRow("empty") << ""
                           << "";
    // Paths of two characters or fewer, a bare drive among them, resolve to nothing.
    QTest::newRow("two characters") << "ab"
                                    << "";
    QTest::newRow("a bare drive") << "C:"
                                  << "";
    QTest::newRow("relative folder with backslashes") << "Imagenes\\ImagenesWeb\\DEMO\\TECNICOS"
                                                      << "/opt/vta/Imagenes/ImagenesWeb/DEMO/TECNICOS/";
    QTest::newRow("relative folder with its trailing backslash") << "Imagenes\\ImagenesWeb\\"
                                                                 << "/opt/vta/Imagenes/ImagenesWeb/";
    QTest::newRow("relative file") << "fotos\\5.jpg"
                                   << "/opt/vta/fotos/5.jpg";
    // A network share keeps its double leading separator, turned to slashes, and is never joined
    // to the program folder.
    QTest::newRow("network share folder") << "\\\\server\\fotos"
                                          << "//server/fotos/";
    QTest::newRow("network share file") << "\\\\server\\fotos\\5.jpg"
                                        << "//server/fotos/5.jpg";
    // Drive paths are not joined to the program folder either; only their separators change.
    QTest::newRow("drive folder") << "C:\\Fotos"
                                  << "C:/Fotos/";
    QTest::newRow("drive file") << "C:\\Fotos\\5.jpg"
                                << "C:/Fotos/5.jpg";
    QTest::newRow("this system's folder") << "/srv/fotos"
                                          << "/srv/fotos/";
    QTest::newRow("this system's file") << "/srv/fotos/5.jpg"
                                        << "/srv/fotos/5.jpg";
    // A last part with no dot past its first character is treated as a folder and gets a trailing
    // slash.
    QTest::newRow("a dot only as first character is a folder") << ".fotos"
                                                               << "/opt/vta/.fotos/";
}

void TestPhotoUnits::resolverRuta() {
    QFETCH(QString, ruta);
    QFETCH(QString, resolved);
    // Set without a trailing slash, yet the expected results join with one.
    vta::support::setApplicationFolder(QStringLiteral("/opt/vta"));
    QCOMPARE(ResolverRuta(ruta), resolved);
}

void TestPhotoUnits::fileTests_data() {
    QTest::addColumn<QString>("ruta"); // {T}: the temporary folder, which holds foto.jpg and C:/x.jpg
    QTest::addColumn<bool>("existeArchivo");
    QTest::addColumn<bool>("existeRuta");

    QTest::newRow("existing file") << "{T}/foto.jpg" << true << true;
    QTest::newRow("written with backslashes") << "{T}\\foto.jpg" << true << true;
    // Double quotes make ExisteArchivo fail, while ExisteRuta looks past them and finds the file.
    QTest::newRow("in double quotes") << "\"{T}/foto.jpg\"" << false << true;
    QTest::newRow("missing file") << "{T}/otra.jpg" << false << false;
    // An existing folder counts as neither file nor path.
    QTest::newRow("a folder") << "{T}" << false << false;
    QTest::newRow("empty") << "" << false << false;
    // The current folder holds "C:/x.jpg": a drive path must never be read as relative to it.
    QTest::newRow("drive letter") << "C:\\x.jpg" << false << false;
    QTest::newRow("drive letter with slashes") << "C:/x.jpg" << false << false;
    QTest::newRow("network share") << "\\\\server\\fotos\\x.jpg" << false << false;
}

void TestPhotoUnits::fileTests() {
    QFETCH(QString, ruta);
    QFETCH(bool, existeArchivo);
    QFETCH(bool, existeRuta);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A real subfolder named "C:" in the current folder, so a drive path read as relative would
    // wrongly find C:/x.jpg.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("C:")));
    for (const QString &name : {QStringLiteral("foto.jpg"), QStringLiteral("C:/x.jpg")}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const QString previous = QDir::currentPath();
    // The current folder is switched only around the two calls and restored before any QCOMPARE,
    // since a failing compare returns at once and would leave it changed for later tests.
    QVERIFY(QDir::setCurrent(folder.path()));
    ruta.replace(QStringLiteral("{T}"), folder.path());
    const bool archivo = ExisteArchivo(ruta);
    const bool enRuta = ExisteRuta(ruta);
    QDir::setCurrent(previous);
    QCOMPARE(archivo, existeArchivo);
    QCOMPARE(enRuta, existeRuta);
}

// Each row gives a technician's name and the value the q key must carry, percent-encoded, with
// spaces as '+'.
void TestPhotoUnits::searchAddress_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("query"); // the q key as sent; empty: no address at all

    QTest::newRow("two words") << "Laura Benitez"
                               << "Laura+Benitez";
    QTest::newRow("surrounding blanks") << "  Laura Benitez "
                                        << "Laura+Benitez";
    // é is sent as its UTF-8 bytes %C3%A9; & and # are encoded so they cannot end the key or start
    // a fragment.
    QTest::newRow("accents, ampersand and hash") << "José & Hijos #2"
                                                 << "Jos%C3%A9+%26+Hijos+%232";
    // A literal '+' becomes %2B so it is not read back as a space; '%' becomes %25.
    QTest::newRow("plus and percent") << "A+B 100%"
                                      << "A%2BB+100%25";
    QTest::newRow("question mark and equals") << "¿Quién? a=b"
                                              << "%C2%BFQui%C3%A9n%3F+a%3Db";
    // A name of blanks only yields no address at all.
    QTest::newRow("blank name") << "   "
                                << "";
}

void TestPhotoUnits::searchAddress() {
    QFETCH(QString, name);
    QFETCH(QString, query);

    const QString address = imageSearchAddress(name);
    if (query.isEmpty()) {
        QVERIFY(address.isEmpty());
        return;
    }
    // StrictMode rejects malformed percent escapes, so an address that breaks encoding fails as
    // invalid.
    const QUrl url(address, QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(address));
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    // The query is split on '&'; q must be the first pair.
    const QStringList pairs = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
    QCOMPARE(pairs.value(0), QStringLiteral("q=") + query);
    // What the search engine reads back is the whole name.
    QString decoded = query;
    // Decoding reverses the encoding: '+' back to space first, then the escapes; the literal '+'
    // survives since it was sent as %2B. The query text is plain ASCII, so toLatin1 loses nothing.
    decoded.replace(QLatin1Char('+'), QLatin1Char(' '));
    QCOMPARE(QUrl::fromPercentEncoding(decoded.toLatin1()), name.trimmed());
}

// Checks the fixed order of the other keys after q in the address built for one name.
void TestPhotoUnits::searchAddressKeepsItsKeysInOrder() {
    const QUrl url(imageSearchAddress(QStringLiteral("Laura Benitez")));
    QStringList keys;
    // The q pair is reduced to its key alone, since its value depends on the name; every other
    // pair keeps key and value.
    for (const QString &pair : url.query(QUrl::FullyEncoded).split(QLatin1Char('&')))
        keys << pair.section(QLatin1Char('='), 0, 0) +
                    (pair.startsWith(QLatin1String("q="))
                         ? QString()
                         : QLatin1Char('=') + pair.section(QLatin1Char('='), 1));
    QCOMPARE(keys.value(0), QStringLiteral("q"));
    QCOMPARE(keys.mid(1, 3), (QStringList{"source=lnms", "tbm=isch", "sa=X"}));
    // Only the key of ved is checked, not its value.
    QVERIFY(keys.value(4).startsWith(QLatin1String("ved=")));
    QCOMPARE(keys.mid(5), (QStringList{"biw=1364", "bih=652"}));
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, so none of them needs a display.
QTEST_GUILESS_MAIN(TestPhotoUnits)
#include "TestPhotoUnits.moc"
