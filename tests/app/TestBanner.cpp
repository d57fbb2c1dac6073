/*
 * Exercises the Dll_Display progress banner through its calls in order: CartelInicio opens the
 * Lbf_CtrlDisplay window with a title and an optional cancel button, CartelMostrar updates up to
 * three lines and sets its bool argument to whether the user cancelled, and CartelCerrar hides the
 * window so window() returns null. The tests then read the window's labels, cancel button,
 * animation timer, flags and geometry directly. PaintCount objects attached to the window and
 * labels must show a rising count before CartelMostrar returns. The last test shows that closing
 * keeps the same window for reuse and that reuse shows nothing of the earlier run.
 */
#include "app/Dll_Display.h"
#include "common/PaintCount.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace vta;
using namespace vta::app;

class TestBanner : public QObject {
    Q_OBJECT

private slots:
    void startShowsTitleAndCancelOnlyWhenAllowed_data();
    void startShowsTitleAndCancelOnlyWhenAllowed();
    void onlyTheGivenLinesChange();
    void changedLinesArePaintedBeforeTheCallReturns();
    void longerLineWidensTheBannerAndAShorterOneKeepsItsWidth();
    void cancelStaysCancelledUntilClosed();
    void animationCyclesTwelveFrames();
    void alwaysOnTopKeepsPlaceAndSize();
    void bannerOpenedAgainShowsNothingOfItsLastUse_data();
    void bannerOpenedAgainShowsNothingOfItsLastUse();
};

void TestBanner::startShowsTitleAndCancelOnlyWhenAllowed_data() {
    QTest::addColumn<bool>("permiteCancelar");
    QTest::newRow("start-up: no cancel") << false;
    QTest::newRow("replication: cancel") << true;
}

void TestBanner::startShowsTitleAndCancelOnlyWhenAllowed() {
    QFETCH(bool, permiteCancelar);
    Dll_Display banner;
    QVERIFY(!banner.window());
    banner.CartelInicio("Conectando Base de Datos", permiteCancelar);
    Lbf_CtrlDisplay *window = banner.window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QString("Conectando Base de Datos"));
    QCOMPARE(window->CmdDisplayCancelar->isVisible(), permiteCancelar);
    QCOMPARE(window->CmdDisplayCancelar->text(), QString("&Cancelar"));
    // Opacity is read back on the 0 to 255 scale and rounded, since windowOpacity returns a real
    // number.
    QCOMPARE(qRound(window->windowOpacity() * 255), 200);
    // Preset to true so the check proves CartelMostrar writes false when nothing was cancelled.
    bool cancelado = true;
    banner.CartelMostrar(cancelado, "Iniciando Aplicacion", "V_TA_Tecnicos", "Espere por favor");
    QVERIFY(!cancelado);

    banner.CartelCerrar();
    QVERIFY(!banner.window());
}

void TestBanner::onlyTheGivenLinesChange() {
    Dll_Display banner;
    banner.CartelInicio("Replicando", true);
    bool cancelado = false;
    banner.CartelMostrar(cancelado, "uno", "dos", "tres");
    banner.CartelMostrar(cancelado, std::nullopt, "DOS");
    Lbf_CtrlDisplay *window = banner.window();
    QCOMPARE(window->LblCtrol[0]->text(), QString("uno"));
    QCOMPARE(window->LblCtrol[1]->text(), QString("DOS"));
    QCOMPARE(window->LblCtrol[2]->text(), QString("tres"));

    banner.CartelMostrar(cancelado, Variant::null());
    QCOMPARE(window->LblCtrol[0]->text(), QString());
    QCOMPARE(window->LblCtrol[1]->text(), QString("DOS"));
}

// The caller blocks on the network right after a line changes: the banner must already
// show it, whole the first time after it opens, and then the lines that changed.
void TestBanner::changedLinesArePaintedBeforeTheCallReturns() {
    Dll_Display banner;
    banner.CartelInicio("Replicando", false);
    Lbf_CtrlDisplay *window = banner.window();
    // Waits until the window is on screen, since no paint events are counted before that.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    test::PaintCount wholeWindow(window);
    test::PaintCount first(window->LblCtrol[0]);
    test::PaintCount second(window->LblCtrol[1]);
    bool cancelado = false;
    banner.CartelMostrar(cancelado, "Punto de venta: Caja 1", "Comprobando la conexión");
    QVERIFY(wholeWindow.count > 0);
    QVERIFY(first.count > 0);
    QVERIFY(second.count > 0);

    first.count = second.count = 0;
    banner.CartelMostrar(cancelado, "Punto de venta: Caja 1", "Enviando V_TA_TECNICOS");
    QVERIFY(second.count > 0);
    QCOMPARE(window->LblCtrol[1]->text(), QString("Enviando V_TA_TECNICOS"));
}

// A terminal's whole name shows, however long; the banner does not jump back and forth.
void TestBanner::longerLineWidensTheBannerAndAShorterOneKeepsItsWidth() {
    Dll_Display banner;
    banner.CartelInicio("Replicando", false);
    Lbf_CtrlDisplay *window = banner.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    bool cancelado = false;
    const QString longName =
        QStringLiteral("Punto de venta: Sucursal Rosario Centro, caja de la planta alta");
    banner.CartelMostrar(cancelado, longName, "Comprobando la conexión");
    QLabel *line = window->LblCtrol[0];
    // The label must be at least as wide as the long text's advance in its own font; the failure
    // message prints both widths.
    QVERIFY2(line->width() >= line->fontMetrics().horizontalAdvance(longName),
             qPrintable(QStringLiteral("%1 < %2")
                            .arg(line->width())
                            .arg(line->fontMetrics().horizontalAdvance(longName))));
    QVERIFY(window->rect().contains(line->geometry()));
    const int wide = window->width();
    banner.CartelMostrar(cancelado, "Punto de venta: Caja 1");
    QCOMPARE(window->width(), wide);
}

void TestBanner::cancelStaysCancelledUntilClosed() {
    Dll_Display banner;
    banner.CartelInicio("Replicando", true);
    bool cancelado = false;
    // Clicking cancel renames the button Abortado; from then on every CartelMostrar sets the flag
    // back to true, even after the caller resets it, until a new start.
    QTest::mouseClick(banner.window()->CmdDisplayCancelar, Qt::LeftButton);
    QCOMPARE(banner.window()->CmdDisplayCancelar->text(), QString("Abortado"));
    for (int i = 0; i < 3; ++i) {
        cancelado = false;
        banner.CartelMostrar(cancelado, QString("paso %1").arg(i));
        QVERIFY(cancelado);
    }
    banner.CartelCerrar();
    banner.CartelInicio("Replicando", true);
    banner.CartelMostrar(cancelado);
    QVERIFY(!cancelado);
}

void TestBanner::animationCyclesTwelveFrames() {
    Dll_Display banner;
    banner.CartelInicio("Animando", false);
    Lbf_CtrlDisplay *window = banner.window();
    // Twelve frames on a 100 ms timer, with frame 1 shown right after the start.
    QCOMPARE(window->ImageList1.size(), 12);
    QCOMPARE(window->Timer1.interval(), 100);
    QVERIFY(window->Timer1.isActive());
    QCOMPARE(window->shownFrame(), 1);
    window->Timer1.stop(); // the ticks below are the test's own
    QList<int> frames;
    // Fourteen ticks run past the end: ticks 1 to 12 show frames 1 to 12, tick 13 wraps to 1 and
    // tick 14 shows 2.
    for (int tick = 0; tick < 14; ++tick) {
        window->Timer1_Timer();
        frames << window->shownFrame();
    }
    QCOMPARE(frames, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}));
    QVERIFY(!window->Image1->pixmap().isNull());
    // Distinct first two frames show that the animation visibly changes.
    QVERIFY(window->ImageList1[0].toImage() != window->ImageList1[1].toImage());
}

void TestBanner::alwaysOnTopKeepsPlaceAndSize() {
    Dll_Display banner;
    banner.CartelInicio("Encima", false);
    Lbf_CtrlDisplay *window = banner.window();
    const QRect before = window->geometry();
    // Changing a Qt window's flags hides it, so the test checks the banner stays visible at the
    // same geometry both when the flag is set and when it is cleared.
    banner.setSiempre_Visible(true);
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window->isVisible());
    QCOMPARE(window->geometry(), before);
    banner.setSiempre_Visible(false);
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window->isVisible());
    QCOMPARE(window->geometry(), before);
}

void TestBanner::bannerOpenedAgainShowsNothingOfItsLastUse_data() {
    QTest::addColumn<bool>("startedAgain");
    QTest::newRow("started again") << true;
    QTest::newRow("a line shown without a start") << false;
}

void TestBanner::bannerOpenedAgainShowsNothingOfItsLastUse() {
    QFETCH(bool, startedAgain);
    // Geometry of a freshly started banner without a cancel button, taken from one destroyed at
    // the end of this block.
    QRect newWindow;
    {
        Dll_Display fresh;
        fresh.CartelInicio("Segundo", false);
        newWindow = fresh.window()->geometry();
    }

    Dll_Display banner;
    banner.CartelInicio("Primero", true);
    bool cancelado = false;
    // A widening line, a click on cancel and five animation ticks leave state that the next use
    // must not show.
    banner.CartelMostrar(cancelado, "Punto de venta: una sucursal con un nombre largo que ensancha el cartel",
                         "Comprobando la conexión", "tres");
    QTest::mouseClick(banner.window()->CmdDisplayCancelar, Qt::LeftButton);
    for (int tick = 0; tick < 5; ++tick)
        banner.window()->Timer1_Timer();
    QVERIFY(banner.window()->geometry() != newWindow); // the cancel button made it taller
    const QPointer<Lbf_CtrlDisplay> first = banner.window();
    banner.CartelCerrar();
    QVERIFY(!banner.window());
    // Closing hides the window for the next use instead of building one every time.
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    QVERIFY(!first->Timer1.isActive());

    // Without a new start, CartelMostrar alone brings the window back hidden and titled Procesando
    // Datos.
    if (startedAgain)
        banner.CartelInicio("Segundo", false);
    // Preset to true: the earlier cancel must not carry over into the reused window.
    cancelado = true;
    banner.CartelMostrar(cancelado, std::nullopt, "Enviando V_TA_TECNICOS");
    Lbf_CtrlDisplay *second = banner.window();
    QVERIFY(second);
    QVERIFY(!cancelado);
    QCOMPARE(second->isVisible(), startedAgain);
    QCOMPARE(second->windowTitle(), QString(startedAgain ? "Segundo" : "Procesando Datos"));
    QCOMPARE(second->LblCtrol[0]->text(), QString());
    QCOMPARE(second->LblCtrol[1]->text(), QString("Enviando V_TA_TECNICOS"));
    QCOMPARE(second->LblCtrol[2]->text(), QString());
    QCOMPARE(second->CmdDisplayCancelar->text(), QString("&Cancelar"));
    QVERIFY(second->CmdDisplayCancelar->isHidden());
    QCOMPARE(second->shownFrame(), 1);
    QVERIFY(second->Timer1.isActive());
    // The reused window returns to the fresh size, losing the width and height gained in the first
    // use.
    QCOMPARE(second->geometry(), newWindow);
}

QTEST_MAIN(TestBanner)
#include "TestBanner.moc"
