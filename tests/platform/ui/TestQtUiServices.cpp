/*
 * Drives QtUiServices' real Qt dialogs and helpers. Each dialog test creates a ModalDriver whose
 * callback receives the modal window once it is shown, records what it displays, and then clicks,
 * accepts, rejects or closes it as an operator would. The service call blocks until that happens,
 * and the test checks driver.failure() before the recorded values. Message box flags are sums of a
 * button set, an icon and a default button, and answers come back as numbers. Other tests cover
 * window placement, the busy pointer, URLs for documents, detached programs and their environment,
 * keystroke delivery and the clipboard.
 */
#include "common/ModalDriver.h"
#include "common/RecordingUi.h"
#include "platform/ui/QtUiServices.h"
#include "platform/ui/WindowPreparation.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

using namespace vta;
using namespace vta::ui;
using vta::test::ModalDriver;

namespace {

// Sorted, so comparisons do not depend on the order the platform lays buttons out in.
QStringList captionsOf(const QMessageBox *box) {
    QStringList captions;
    for (const QAbstractButton *button : box->buttons())
        captions << button->text();
    captions.sort();
    return captions;
}

// Returns null when no button has the caption, and the driver then clicks nothing.
QAbstractButton *buttonCaptioned(const QMessageBox *box, const QString &caption) {
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

} // namespace

// The real dialogs, driven by a ModalDriver that plays the operator.
class TestQtUiServices : public QObject {
    Q_OBJECT

private slots:
    void messageFlagsShapeTheBox_data();
    void messageFlagsShapeTheBox();
    void closingTheBoxGivesItsCloseAnswer_data();
    void closingTheBoxGivesItsCloseAnswer();
    void messageTextIsPlainWithLineBreaks();
    void inputBoxTellsCancelFromEmpty();
    void datePickerReturnsTheChosenDay();
    void fileDialogOffersTheFilterAndReturnsTheChoice();
    void saveDialogProposesANameAndTakesANewFile();
    void showModalWaitsForAPlainWindow();
    void keystrokeReachesTheFocusedField();
    void windowPreparationCentresOnceThenKeepsThePlace();
    void busyPointerIsAlwaysUndone();
    void documentsAndAddressesBecomeUrls_data();
    void documentsAndAddressesBecomeUrls();
    void programsStartDetachedWithTheirId();
    void programsGetTheEnvironmentTheyAreGiven();
    void clipboardPictureIsRead();
};

void TestQtUiServices::messageFlagsShapeTheBox_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("defaultCaption");
    QTest::addColumn<QString>("escapeCaption");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("expectedAnswer");

    // Kept in alphabetical order to match captionsOf; ync, for example, is Cancelar, No, Sí.
    const QStringList ok{"Aceptar"};
    const QStringList okCancel{"Aceptar", "Cancelar"};
    const QStringList ari{"Anular", "Omitir", "Reintentar"};
    const QStringList ync{"Cancelar", "No", "Sí"};
    const QStringList yn{"No", "Sí"};
    const QStringList rc{"Cancelar", "Reintentar"};

    // Columns are flags, sorted captions, default caption, Escape caption, icon, caption to press
    // and expected answer. Across the rows Aceptar answers 1, Cancelar 2, Anular 3, Reintentar 4,
    // Omitir 5, Sí 6 and No 7.
    QTest::newRow("0 OK") << 0 << ok << "Aceptar"
                          << "Aceptar" << int(QMessageBox::NoIcon) << "Aceptar" << 1;
    QTest::newRow("1 OK/Cancel") << 1 << okCancel << "Aceptar"
                                 << "Cancelar" << int(QMessageBox::NoIcon) << "Cancelar" << 2;
    // 18 is button set 2 plus 16, which the 4+16 row shows gives the critical icon.
    QTest::newRow("18 error report") << 18 << ari << "Anular"
                                     << "Anular" << int(QMessageBox::Critical) << "Reintentar" << 4;
    // Adding 256 moves the default to the second button, Reintentar, and adding 512 moves it to
    // the third; Escape stays on Anular in both.
    QTest::newRow("2+256 second default") << 2 + 256 << ari << "Reintentar"
                                          << "Anular" << int(QMessageBox::NoIcon) << "Omitir" << 5;
    QTest::newRow("2+512 third default") << 2 + 512 << ari << "Omitir"
                                         << "Anular" << int(QMessageBox::NoIcon) << "Anular" << 3;
    QTest::newRow("3+32 question") << 3 + 32 << ync << "Sí"
                                   << "Cancelar" << int(QMessageBox::Question) << "No" << 7;
    QTest::newRow("4+48+256 delete confirmation") << 4 + 48 + 256 << yn << "No"
                                                  << "No" << int(QMessageBox::Warning) << "Sí" << 6;
    QTest::newRow("4+16 lost connection") << 4 + 16 << yn << "Sí"
                                          << "No" << int(QMessageBox::Critical) << "Sí" << 6;
    QTest::newRow("5+64 retry/cancel") << 5 + 64 << rc << "Reintentar"
                                       << "Cancelar" << int(QMessageBox::Information) << "Reintentar" << 4;
    // A third default on a two-button box falls back to the first button, Sí.
    QTest::newRow("4+512 default past the last is the first")
        << 4 + 512 << yn << "Sí"
        << "No" << int(QMessageBox::NoIcon) << "No" << 7;
    // Button set 7 falls back to a single Aceptar box, and the added 4096 changes neither the
    // buttons nor the icon.
    QTest::newRow("unknown buttons are an OK box") << 7 + 4096 << ok << "Aceptar"
                                                   << "Aceptar" << int(QMessageBox::NoIcon) << "Aceptar" << 1;
}

void TestQtUiServices::messageFlagsShapeTheBox() {
    QFETCH(int, flags);
    QFETCH(QStringList, captions);
    QFETCH(QString, defaultCaption);
    QFETCH(QString, escapeCaption);
    QFETCH(int, icon);
    QFETCH(QString, press);
    QFETCH(int, expectedAnswer);

    QStringList seenCaptions;
    QString seenDefault, seenEscape, seenTitle;
    int seenIcon = -1;
    // Ignores windows that are not message boxes and records everything shown before pressing,
    // since the click ends the box.
    ModalDriver driver([&](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (!box)
            return;
        seenCaptions = captionsOf(box);
        seenDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
        seenEscape = box->escapeButton() ? box->escapeButton()->text() : QString();
        seenIcon = box->icon();
        seenTitle = box->windowTitle();
        if (QAbstractButton *button = buttonCaptioned(box, press))
            button->click();
    });

    QtUiServices qt;
    const int answer = qt.messageBox("Texto del aviso", flags, "Aviso al operador");

    // Checked first, so a driver problem is reported instead of the mismatches it would cause.
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QCOMPARE(seenCaptions, captions);
    QCOMPARE(seenDefault, defaultCaption);
    QCOMPARE(seenEscape, escapeCaption);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenTitle, QString("Aviso al operador"));
    QCOMPARE(answer, expectedAnswer);
}

void TestQtUiServices::closingTheBoxGivesItsCloseAnswer_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("withEscape"); // else the window's close box
    QTest::addColumn<int>("expectedAnswer");

    // Each button set is paired with the answer that dismissing without a button must give; Escape
    // and the close box are each tested per set.
    const std::pair<int, int> cases[] = {{mb::OkOnly, answer::Ok},
                                         {mb::OkCancel, answer::Cancel},
                                         {mb::AbortRetryIgnore, answer::Abort},
                                         {mb::YesNoCancel, answer::Cancel},
                                         {mb::YesNo, answer::No},
                                         {mb::RetryCancel, answer::Cancel}};
    for (const auto &[flags, expected] : cases) {
        QTest::addRow("buttons %d, Escape", flags) << flags << true << expected;
        QTest::addRow("buttons %d, close box", flags) << flags << false << expected;
    }
}

void TestQtUiServices::closingTheBoxGivesItsCloseAnswer() {
    QFETCH(int, flags);
    QFETCH(bool, withEscape);
    QFETCH(int, expectedAnswer);

    ModalDriver driver([&](QWidget *window) {
        if (withEscape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            window->close();
    });
    // The default button is never the close answer here, so Enter-like behaviour would show.
    const int answer = QtUiServices().messageBox("¿Continuar?", flags | mb::DefaultButton1, "Atención");
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QCOMPARE(answer, expectedAnswer);
}

void TestQtUiServices::messageTextIsPlainWithLineBreaks() {
    QString text, title;
    Qt::TextFormat format = Qt::AutoText;
    ModalDriver driver([&](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        text = box->text();
        title = box->windowTitle();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    QCoreApplication::setApplicationName("V_TA_Tecnicos");
    // A lone "\r" and "\r\n" both become "\n", and the <b> tags stay literal text because the box
    // is set to plain text.
    QtUiServices().messageBox("Opcion no Implementada!\rComuniquese con <b>su</b> proveedor\r\nFin");
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QCOMPARE(text, QString("Opcion no Implementada!\nComuniquese con <b>su</b> proveedor\nFin"));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(title, QString("V_TA_Tecnicos")); // a box without a title shows the program's name
}

void TestQtUiServices::inputBoxTellsCancelFromEmpty() {
    QString prompt, okCaption, shownDefault;
    {
        ModalDriver driver([&](QWidget *window) {
            auto *dialog = qobject_cast<QInputDialog *>(window);
            prompt = dialog->labelText();
            okCaption = dialog->okButtonText();
            shownDefault = dialog->textValue();
            // Clearing the text and accepting must give an engaged optional holding an empty
            // string, while rejecting gives no value; that is how a caller tells cancel from
            // empty.
            dialog->setTextValue(QString());
            dialog->accept();
        });
        const std::optional<QString> answer =
            QtUiServices().inputBox("Ingrese la Cantidad del Articulo...", "Carga de Datos", "3");
        QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
        QVERIFY(answer.has_value());
        QCOMPARE(*answer, QString());
    }
    QCOMPARE(prompt, QString("Ingrese la Cantidad del Articulo..."));
    QCOMPARE(okCaption, QString("Aceptar"));
    QCOMPARE(shownDefault, QString("3"));
    {
        ModalDriver driver([](QWidget *window) { qobject_cast<QDialog *>(window)->reject(); });
        QVERIFY(!QtUiServices().inputBox("ingrese el password:", "Password Access").has_value());
        QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    }
}

void TestQtUiServices::datePickerReturnsTheChosenDay() {
    QDate shownFirst;
    ModalDriver driver([&](QWidget *window) {
        // The dialog's calendar is found by its object name.
        auto *calendar = window->findChild<QCalendarWidget *>("calendar");
        shownFirst = calendar->selectedDate();
        // 29 February 2024 is picked, starting from the first of the month.
        calendar->setSelectedDate(QDate(2024, 2, 29));
        qobject_cast<QDialog *>(window)->accept();
    });
    const std::optional<QDate> picked = QtUiServices().pickDate("Fecha", QDate(2024, 2, 1));
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QCOMPARE(shownFirst, QDate(2024, 2, 1));
    QCOMPARE(picked, std::optional<QDate>(QDate(2024, 2, 29)));

    // Rejecting the picker gives no date.
    ModalDriver cancel([](QWidget *window) { qobject_cast<QDialog *>(window)->reject(); });
    QVERIFY(!QtUiServices().pickDate("Fecha", QDate(2024, 2, 1)).has_value());
}

void TestQtUiServices::fileDialogOffersTheFilterAndReturnsTheChoice() {
    // A real file exists in the folder, so the dialog has something to accept.
    QTemporaryDir folder;
    QFile photo(folder.filePath("0001.JPG"));
    QVERIFY(photo.open(QIODevice::WriteOnly));
    photo.close();

    QStringList filters;
    QString selectedFilter, title;
    ModalDriver driver([&](QWidget *window) {
        auto *dialog = qobject_cast<QFileDialog *>(window);
        filters = dialog->nameFilters();
        selectedFilter = dialog->selectedNameFilter();
        title = dialog->windowTitle();
        // Typed as the operator would: selectFile() leaves the name box alone while it has the focus.
        if (auto *nameBox = dialog->findChild<QLineEdit *>("fileNameEdit"))
            nameBox->setText(QFileInfo(photo.fileName()).fileName());
        else
            dialog->selectFile(photo.fileName());
        static_cast<QDialog *>(dialog)->accept();
    });
    // The filter holds caption|pattern pairs with ";" between patterns; index 2 selects the second
    // pair, shown as "Archivos de Imagenes (*.Bmp *.Jpg)".
    OpenFileRequest request{"Buscar Archivos",
                            "Textos|*.txt|Archivos de Imagenes|*.Bmp;*.Jpg",
                            2,
                            true,
                            folder.path(),
                            false,
                            {}};
    const QString chosen = QtUiServices().openFileName(request);
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QCOMPARE(filters, (QStringList{"Textos (*.txt)", "Archivos de Imagenes (*.Bmp *.Jpg)"}));
    QCOMPARE(selectedFilter, QString("Archivos de Imagenes (*.Bmp *.Jpg)"));
    QCOMPARE(title, QString("Buscar Archivos"));
    QCOMPARE(chosen, photo.fileName());

    ModalDriver cancel([](QWidget *window) { qobject_cast<QDialog *>(window)->reject(); });
    // Cancelling gives an empty string.
    QCOMPARE(QtUiServices().openFileName(request), QString());
}

// A file to write: the dialog says "Guardar", starts on the proposed name in the folder,
// and takes a file that does not exist yet.
void TestQtUiServices::saveDialogProposesANameAndTakesANewFile() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QString proposed, acceptText;
    ModalDriver driver([&](QWidget *window) {
        auto *dialog = qobject_cast<QFileDialog *>(window);
        mode = dialog->acceptMode();
        acceptText = dialog->labelText(QFileDialog::Accept);
        if (auto *nameBox = dialog->findChild<QLineEdit *>("fileNameEdit"))
            proposed = nameBox->text();
        static_cast<QDialog *>(dialog)->accept();
    });
    OpenFileRequest request;
    request.title = "Guardar PDF";
    request.filter = "Documentos PDF|*.pdf";
    request.mustExist = false;
    request.saving = true;
    request.folder = folder.path();
    request.suggestedName = "técnicos.pdf";
    const QString chosen = QtUiServices().openFileName(request);
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    // Saving shows the save mode, a "Guardar" accept label and the suggested name, and the result
    // is that name joined to the folder.
    QCOMPARE(mode, QFileDialog::AcceptSave);
    QCOMPARE(acceptText, QString("Guardar"));
    QCOMPARE(proposed, QString("técnicos.pdf"));
    QCOMPARE(chosen, folder.filePath("técnicos.pdf"));
    QVERIFY(!QFile::exists(chosen)); // asking writes nothing
}

void TestQtUiServices::showModalWaitsForAPlainWindow() {
    // A plain QWidget, not a dialog, named as a viewer window would be.
    QWidget viewer;
    viewer.setObjectName("FrmImgNew");
    bool wasModal = false;
    ModalDriver driver([&](QWidget *window) {
        // Modality is recorded while the window is on screen; closing it ends the wait.
        wasModal = window == &viewer && window->isModal();
        window->close();
    });
    // A plain window gives 0, and a QDialog gives its exec result.
    QCOMPARE(QtUiServices().showModal(&viewer), 0);
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QVERIFY(wasModal);
    QVERIFY(!viewer.isVisible());
    QVERIFY(!viewer.isModal()); // usable as an ordinary window again

    QDialog dialog;
    ModalDriver accept([](QWidget *window) { qobject_cast<QDialog *>(window)->accept(); });
    QCOMPARE(QtUiServices().showModal(&dialog), int(QDialog::Accepted));
}

void TestQtUiServices::keystrokeReachesTheFocusedField() {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *code = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(code);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Focus goes to the second field, and the wait lets it take effect before keys are sent.
    code->setFocus();
    QTRY_COMPARE(window.focusWidget(), code);
    int returns = 0;
    connect(code, &QLineEdit::returnPressed, [&] { ++returns; });

    // Keys are sent to the window and land in its focus widget: "7" and Return reach code, and
    // first stays empty.
    QtUiServices().sendKey(&window, Qt::Key_7);
    QtUiServices().sendKey(&window, Qt::Key_Return);
    QTRY_COMPARE(returns, 1);
    QCOMPARE(code->text(), QString("7"));
    QCOMPARE(first->text(), QString());

    // The double records keystrokes and, unless told otherwise, delivers them the same way.
    vta::test::RecordingUi ui;
    // The two recorded calls, the last carrying the key in flags, show that the call also goes
    // through the double when it does not deliver.
    services().sendKey(&window, Qt::Key_Return);
    QTRY_COMPARE(returns, 2);
    ui.setDeliverKeys(false);
    services().sendKey(&window, Qt::Key_Return);
    // Gives a posted key the chance to arrive, so an unchanged count means nothing was delivered.
    QCoreApplication::processEvents();
    QCOMPARE(returns, 2);
    QCOMPARE(ui.calls().size(), 2);
    QCOMPARE(ui.lastCall().flags, int(Qt::Key_Return));
}

void TestQtUiServices::windowPreparationCentresOnceThenKeepsThePlace() {
    QWidget window;
    // The minimum size is larger than the resize, so prepareWindow must grow the window to at
    // least 300 by 200 and centre its frame within one pixel.
    window.setMinimumSize(300, 200);
    window.resize(100, 100);
    prepareWindow(&window, 0);
    QVERIFY(window.width() >= 300 && window.height() >= 200);
    const QRect area = window.screen()->availableGeometry();
    QVERIFY2(qAbs(window.frameGeometry().center().x() - area.center().x()) <= 1,
             qPrintable(QString::number(window.frameGeometry().center().x())));

    // Where the operator put it, it stays; off the screen, it comes back inside.
    window.move(area.left() + 10, area.top() + 20);
    // A window already on the screen keeps the place it was moved to.
    prepareWindow(&window, 0);
    QCOMPARE(window.pos(), QPoint(area.left() + 10, area.top() + 20));
    // 500 pixels past the right edge is brought back fully inside the available area.
    window.move(area.right() + 500, area.top() + 20);
    prepareWindow(&window, 0);
    QVERIFY(area.contains(QRect(window.pos(), window.frameGeometry().size())));

    prepareWindow(nullptr, 0); // ignored
}

void TestQtUiServices::busyPointerIsAlwaysUndone() {
    // Each call returns whether the pointer was busy before it: the second true returns true, and
    // one false clears both levels at once.
    QVERIFY(!windowBusy(true));
    QVERIFY(windowBusy(true));
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(windowBusy(false)); // one call undoes both, as an error path needs
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!windowBusy(false));
}

void TestQtUiServices::documentsAndAddressesBecomeUrls_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QUrl>("expected");

    // Web and mail addresses stay as given, an address without a scheme gets https, and absolute
    // or relative paths become file URLs, relative ones resolved against the current directory.
    QTest::newRow("web address") << "https://www.google.com/search?q=ANA+GIL&tbm=isch"
                                 << QUrl("https://www.google.com/search?q=ANA+GIL&tbm=isch");
    QTest::newRow("address without scheme")
        << "www.example.com/soporte" << QUrl("https://www.example.com/soporte");
    QTest::newRow("mail") << "mailto:soporte@example.com" << QUrl("mailto:soporte@example.com");
    QTest::newRow("absolute file with a blank")
        << "/datos/mi foto.bmp" << QUrl::fromLocalFile("/datos/mi foto.bmp");
    QTest::newRow("relative file") << "manual.pdf"
                                   << QUrl::fromLocalFile(QDir::current().absoluteFilePath("manual.pdf"));
}

void TestQtUiServices::documentsAndAddressesBecomeUrls() {
    QFETCH(QString, given);
    QFETCH(QUrl, expected);
    QCOMPARE(urlForDocument(given), expected);
}

void TestQtUiServices::programsStartDetachedWithTheirId() {
    // Uses the `true` executable found on the path; a started program gives a positive process id,
    // and a missing program or a blank name gives 0.
    const QString program = QStandardPaths::findExecutable("true");
    QVERIFY(!program.isEmpty());
    QVERIFY(QtUiServices().startProgram(program, {" ; @server=SRV; @dbname=DB;"}) > 0);
    QCOMPARE(QtUiServices().startProgram("/no/existe/rp_tecnicos"), qint64(0));
    QCOMPARE(QtUiServices().startProgram("  "), qint64(0));
}

// What a program is given in its environment reaches it (a value with "=" and blanks
// whole), beside what it inherits; this process's own environment stays as it was.
void TestQtUiServices::programsGetTheEnvironmentTheyAreGiven() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString out = folder.filePath("entorno.txt");
    // Set in this process, so the child must inherit it.
    qputenv("VTA_INHERITED_HERE", "heredado");
    // The shell writes both variables to the file named by $0, the third argument. Only the first
    // "=" splits an entry, so the value is " @Password=a=b; c", and an entry without "=" does not
    // stop the start.
    const qint64 pid = QtUiServices().startProgram(
        "/bin/sh", {"-c", "printf '%s|%s' \"$VTA_GIVEN_THERE\" \"$VTA_INHERITED_HERE\" > \"$0\"", out},
        QString(), {"VTA_GIVEN_THERE= @Password=a=b; c", "not a variable"});
    QVERIFY(pid > 0);
    // Waits, because the program runs detached.
    QTRY_VERIFY(QFileInfo(out).size() > 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QString(" @Password=a=b; c|heredado"));
    QVERIFY(!qEnvironmentVariableIsSet("VTA_GIVEN_THERE"));
    qunsetenv("VTA_INHERITED_HERE");
}

void TestQtUiServices::clipboardPictureIsRead() {
    // Compared after conversion, since the clipboard may hand the picture back in another format.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(QColor(1, 2, 3));
    QGuiApplication::clipboard()->setImage(picture);
    QtUiServices qt;
    QVERIFY(qt.clipboardHasImage());
    QCOMPARE(qt.clipboardImage().convertToFormat(QImage::Format_RGB32), picture);
    // Putting text on the clipboard replaces the picture, so no image is reported afterwards.
    QGuiApplication::clipboard()->setText("solo texto");
    QVERIFY(!qt.clipboardHasImage());
}

QTEST_MAIN(TestQtUiServices)
#include "TestQtUiServices.moc"
