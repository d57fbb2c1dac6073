// The style over the application's own changes when the toolbar's extension icon is made,
// not what it shows: the same picture as the style underneath, and every other standard
// icon untouched.

#include "platform/ui/LazyToolbarExtensionStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using vta::ui::LazyToolbarExtensionStyle;

namespace {

// Renders at one fixed 16 by 16 size, so icons from the two styles are compared pixel by pixel at
// equal size.
QImage picture(const QIcon &icon) {
    return icon.pixmap(QSize(16, 16)).toImage();
}

} // namespace

class TestLazyToolbarExtensionStyle : public QObject {
    Q_OBJECT

private slots:
    void showsWhatTheStyleUnderneathShows_data();
    void showsWhatTheStyleUnderneathShows();
    void aToolbarThatDoesNotFitShowsItsExtensionButton();
};

void TestLazyToolbarExtensionStyle::showsWhatTheStyleUnderneathShows_data() {
    QTest::addColumn<int>("standardPixmap");
    QTest::newRow("horizontal extension") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("vertical extension") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    QTest::newRow("another icon") << int(QStyle::SP_DialogSaveButton);
    QTest::newRow("message box icon") << int(QStyle::SP_MessageBoxWarning);
}

void TestLazyToolbarExtensionStyle::showsWhatTheStyleUnderneathShows() {
    QFETCH(int, standardPixmap);
    // Both styles are built from the running application's style name, so the comparison holds for
    // whichever platform style is in use.
    const QString name = QApplication::style()->name();
    LazyToolbarExtensionStyle lazy(name);
    // QStyleFactory hands the new style to the caller, and the unique_ptr releases it at the end
    // of the test.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(name));
    const auto which = QStyle::StandardPixmap(standardPixmap);
    const QIcon expected = plain->standardIcon(which);
    const QIcon shown = lazy.standardIcon(which);
    // Null status is compared first, because two null icons would also render equal images.
    QCOMPARE(shown.isNull(), expected.isNull());
    QCOMPARE(picture(shown), picture(expected));
}

void TestLazyToolbarExtensionStyle::aToolbarThatDoesNotFitShowsItsExtensionButton() {
    const QString name = QApplication::style()->name();
    // QApplication takes ownership of the style given to setStyle.
    QApplication::setStyle(new LazyToolbarExtensionStyle(name));
    QWidget window;
    auto *toolbar = new QToolBar(&window);
    // Thirty actions cannot fit in a 200-pixel toolbar, which makes Qt show the extension button.
    for (int i = 0; i < 30; ++i)
        toolbar->addAction(QStringLiteral("Acción %1").arg(i));
    window.resize(200, 60);
    toolbar->resize(200, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolButton *extension = nullptr;
    // The extension button is found by the object name Qt gives it.
    for (QToolButton *button : toolbar->findChildren<QToolButton *>())
        if (button->objectName() == QLatin1String("qt_toolbar_ext_button"))
            extension = button;
    QVERIFY(extension);
    // Waits, because the button may only become visible after a layout pass.
    QTRY_VERIFY(extension->isVisible());
    std::unique_ptr<QStyle> plain(QStyleFactory::create(name));
    // The icon made on demand, with the toolbar passed as widget, must look the same as the plain
    // style's.
    QCOMPARE(picture(extension->icon()),
             picture(plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, toolbar)));
}

QTEST_MAIN(TestLazyToolbarExtensionStyle)
#include "TestLazyToolbarExtensionStyle.moc"
