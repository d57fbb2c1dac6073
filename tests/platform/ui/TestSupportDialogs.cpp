/*
 * Tests the support routines used by the forms: filter text conversion, the Abort/Retry/Ignore
 * error dialog with its step runner, the FileDialog object, the date picker, shellOpen, picture
 * files and key code conversion. Whatever would reach the operator or the desktop goes through
 * services(). Each of those tests installs a RecordingUi, scripts the answers and then reads back
 * the recorded calls. The picture and shell tests also write real files into a QTemporaryDir.
 */
#include "common/RecordingUi.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ErrorDialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/PictureFiles.h"
#include "platform/ui/ShellOpen.h"
#include "platform/ui/VbKeys.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace vta;
using namespace vta::ui;
using vta::test::RecordingUi;
using vta::test::UiCall;

class TestSupportDialogs : public QObject {
    Q_OBJECT

private slots:
    void filterTextBecomesQtNameFilters_data();
    void filterTextBecomesQtNameFilters();
    void errorDialogAnswerDecidesTheRoutinesWay_data();
    void errorDialogAnswerDecidesTheRoutinesWay();
    void errorDialogShowsNumberDescriptionAndRoutine();
    void errorNumberZeroShowsNothing();
    void fileDialogObjectAsksWithItsSettings();
    void datePickerGivesDateOrNothing();
    void shellOpenRoutesToDocumentOrProgram_data();
    void shellOpenRoutesToDocumentOrProgram();
    void picturesRoundTripThroughFiles_data();
    void picturesRoundTripThroughFiles();
    void pictureFailuresAreClearErrors();
    void keyCodesConvertBothWays_data();
    void keyCodesConvertBothWays();
};

// Rows pair VB filter text, made of description|patterns pairs, with the Qt name filters expected.
// Patterns split on ';' with blanks and empty entries dropped. A missing pattern becomes '*', and
// a missing description is replaced by the patterns.
void TestSupportDialogs::filterTextBecomesQtNameFilters_data() {
    QTest::addColumn<QString>("vbFilter");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("photo filter") << "Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico"
                                  << QStringList{"Archivos de Imagenes (*.Bmp *.Wmf *.Jpg *.Gif *.ico)"};
    QTest::newRow("several pairs") << "Textos|*.txt|Todos los archivos|*.*"
                                   << QStringList{"Textos (*.txt)", "Todos los archivos (*.*)"};
    QTest::newRow("empty filter") << "" << QStringList{};
    // The empty pair after the trailing bar gives no filter.
    QTest::newRow("trailing bar") << "Bases de Access|*.mdb|" << QStringList{"Bases de Access (*.mdb)"};
    QTest::newRow("description without patterns") << "Todos" << QStringList{"Todos (*)"};
    QTest::newRow("blanks and empty patterns")
        << " Imagen | *.png ;; *.jpg " << QStringList{"Imagen (*.png *.jpg)"};
    QTest::newRow("patterns without description") << "|*.qdx" << QStringList{"*.qdx (*.qdx)"};
}

void TestSupportDialogs::filterTextBecomesQtNameFilters() {
    QFETCH(QString, vbFilter);
    QFETCH(QStringList, expected);
    QCOMPARE(nameFiltersFromVb(vbFilter), expected);
}

// A routine of three steps whose middle step fails once, reporting through the dialog.
void TestSupportDialogs::errorDialogAnswerDecidesTheRoutinesWay_data() {
    // operatorAnswer is the scripted reply to the error dialog. expectedTrace lists each step as
    // it runs, with '1!' marking the attempt that throws.
    QTest::addColumn<int>("operatorAnswer");
    QTest::addColumn<QString>("expectedTrace");
    QTest::addColumn<bool>("completed");

    // Retry runs step 1 again, which now succeeds, so 1 appears twice.
    QTest::newRow("Reintentar repeats the step") << answer::Retry << "0 1! 1 2" << true;
    QTest::newRow("Omitir goes on with the next step") << answer::Ignore << "0 1! 2" << true;
    QTest::newRow("Anular leaves") << answer::Abort << "0 1!" << false;
}

void TestSupportDialogs::errorDialogAnswerDecidesTheRoutinesWay() {
    QFETCH(int, operatorAnswer);
    QFETCH(QString, expectedTrace);
    QFETCH(bool, completed);

    RecordingUi ui;
    // The scripted text and title are the error's description and the routine name given to
    // errorDialogHandler, so the dialog has to show both.
    ui.expectMessage(operatorAnswer, "archivo dañado", "cmdPegar_Click");
    QStringList trace;
    bool failed = false;
    // runSteps calls the handler when a step throws, and the dialog's answer decides whether the
    // step is repeated, skipped or ends the run; in these rows only Abort leaves it incomplete.
    const StepOutcome outcome = runSteps({[&] { trace << "0"; },
                                          [&] {
                                              // failed lets the step throw only on its first run,
                                              // so a retry succeeds.
                                              if (!failed) {
                                                  failed = true;
                                                  trace << "1!";
                                                  throw RuntimeError(481, "archivo dañado");
                                              }
                                              trace << "1";
                                          },
                                          [&] { trace << "2"; }},
                                         errorDialogHandler("cmdPegar_Click"));

    QCOMPARE(trace.join(' '), expectedTrace);
    QCOMPARE(outcome.completed, completed);
    // lastAnswer is the answer the handler got from the dialog.
    QCOMPARE(outcome.lastAnswer, operatorAnswer);
    QCOMPARE(ui.lastMessage().flags, mb::AbortRetryIgnore | mb::Critical);
    VTA_VERIFY_UI(ui);
}

void TestSupportDialogs::errorDialogShowsNumberDescriptionAndRoutine() {
    RecordingUi ui;
    // Two errorDialog calls with one scripted answer each; both messages are checked afterwards.
    ui.expectMessage(answer::Abort).expectMessage(answer::Ignore);

    QCOMPARE(errorDialog(RuntimeError(errnum::CommandText, "Sintaxis incorrecta cerca de 'FROM'."),
                         "AbrirRecordset"),
             answer::Abort);
    QCOMPARE(errorDialog(RuntimeError(53, " No se encontró el archivo "), QString()), answer::Ignore);

    const UiCall first = ui.messages().at(0);
    // With a routine name, the title starts with it; with an empty name, only 'Aviso al operador'
    // is left.
    QCOMPARE(first.title, QString("AbrirRecordset - Aviso al operador"));
    // The first error number is followed by a hexadecimal form in parentheses; the number 53 in
    // the second call gets none.
    QVERIFY2(first.text.startsWith("Ha ocurrido el error -2147217900 (0x80040E14) en AbrirRecordset."),
             qPrintable(first.text));
    QVERIFY(first.text.contains("Sintaxis incorrecta cerca de 'FROM'."));
    const UiCall second = ui.messages().at(1);
    QCOMPARE(second.title, QString("Aviso al operador"));
    // The description has its surrounding blanks removed and stands on its own line after a blank
    // line.
    QVERIFY2(second.text.startsWith("Ha ocurrido el error 53.\n\nNo se encontró el archivo\n"),
             qPrintable(second.text));
    VTA_VERIFY_UI(ui);
}

void TestSupportDialogs::errorNumberZeroShowsNothing() {
    RecordingUi ui;
    // Error number 0 returns 0 without asking the operator anything.
    QCOMPARE(errorDialog(RuntimeError(0, "nada"), "Load"), 0);
    QVERIFY(ui.calls().isEmpty());
}

void TestSupportDialogs::fileDialogObjectAsksWithItsSettings() {
    RecordingUi ui;
    const QString filter = "Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico";
    // The second answer, an empty path, is what a cancel returns.
    ui.expectOpenFile("/datos/fotos/0001.jpg", "Buscar Archivos").expectOpenFile(QString());

    FileDialog dialog;
    // The title, filter, filter index and must-exist flag are kept and sent with each show(), and
    // are recorded as checked below.
    dialog.setup("Buscar Archivos", filter, 1, true);
    QCOMPARE(dialog.show(), QString("/datos/fotos/0001.jpg"));
    QCOMPARE(dialog.fileName(), QString("/datos/fotos/0001.jpg"));
    // The next time it opens where the last file was taken from; cancelling gives nothing.
    QCOMPARE(dialog.show(), QString());
    QCOMPARE(dialog.fileName(), QString());
    // The folder stays from the earlier choice even though the cancel cleared fileName.
    QCOMPARE(dialog.request().folder, QString("/datos/fotos"));

    const UiCall asked = ui.calls(UiCall::Kind::OpenFile).first();
    QCOMPARE(asked.title, QString("Buscar Archivos"));
    QCOMPARE(asked.text, filter);
    // The filter index is recorded as text and the must-exist flag as the word 'mustExist'.
    QCOMPARE(asked.arguments, (QStringList{"1", "mustExist"}));
    VTA_VERIFY_UI(ui);
}

void TestSupportDialogs::datePickerGivesDateOrNothing() {
    RecordingUi ui;
    // std::nullopt scripts a cancelled pick.
    ui.expectDate(QDate(2025, 12, 31)).expectDate(std::nullopt);
    QCOMPARE(datePicker(QDate(2025, 1, 15)), std::optional<QDate>(QDate(2025, 12, 31)));
    QVERIFY(!datePicker().has_value());
    // The start date is recorded in ISO text.
    QCOMPARE(ui.calls().at(0).text, QString("2025-01-15"));
    // Without a date the calendar opens on today.
    QCOMPARE(ui.calls().at(1).text, QDate::currentDate().toString(Qt::ISODate));
    VTA_VERIFY_UI(ui);
}

void TestSupportDialogs::shellOpenRoutesToDocumentOrProgram_data() {
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("target"); // "@" stands for the temporary folder
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("kind"); // -1: nothing asked of the desktop
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QStringList>("expectedArguments");

    // The rows route a plain target to openDocument and an executable with parameters to
    // startProgram, with the parameters split like shell words. The verb 'print' or a blank target
    // asks nothing and returns false.
    const int document = int(UiCall::Kind::OpenDocument);
    const int program = int(UiCall::Kind::StartProgram);
    QTest::newRow("web address") << "open"
                                 << "https://www.google.com/search?q=JUAN+PEREZ&tbm=isch"
                                 << "" << true << document
                                 << "https://www.google.com/search?q=JUAN+PEREZ&tbm=isch" << QStringList{};
    // The quotes around the target are removed before it is passed on.
    QTest::newRow("quoted path with a blank, empty verb")
        << ""
        << "\"@/mi foto.bmp\""
        << "" << true << document << "@/mi foto.bmp" << QStringList{};
    QTest::newRow("verb in capitals") << "OPEN"
                                      << "@/mi foto.bmp"
                                      << "" << true << document << "@/mi foto.bmp" << QStringList{};
    QTest::newRow("program with parameters")
        << "open"
        << "@/herramienta"
        << "-a \"dos palabras\"" << true << program << "@/herramienta" << QStringList{"-a", "dos palabras"};
    QTest::newRow("other verb") << "print"
                                << "@/mi foto.bmp"
                                << "" << false << -1 << "" << QStringList{};
    QTest::newRow("nothing to open") << "open"
                                     << "  "
                                     << "" << false << -1 << "" << QStringList{};
}

void TestSupportDialogs::shellOpenRoutesToDocumentOrProgram() {
    QFETCH(QString, verb);
    QFETCH(QString, target);
    QFETCH(QString, parameters);
    QFETCH(bool, opened);
    QFETCH(int, kind);
    QFETCH(QString, expectedText);
    QFETCH(QStringList, expectedArguments);

    // Both targets exist as real files; herramienta is also made executable by its owner.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile photo(folder.filePath("mi foto.bmp"));
    QVERIFY(photo.open(QIODevice::WriteOnly));
    photo.close();
    QFile tool(folder.filePath("herramienta"));
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\n");
    tool.close();
    QVERIFY(tool.setPermissions(tool.permissions() | QFile::ExeOwner));

    RecordingUi ui;
    // replace changes every '@', in the target and in the expected text alike.
    target.replace('@', folder.path());
    expectedText.replace('@', folder.path());
    QCOMPARE(shellOpen(nullptr, verb, target, parameters, QString(), 0), opened);
    // For rows that are refused, the double must have recorded no call at all.
    if (kind < 0) {
        QVERIFY(ui.calls().isEmpty());
        return;
    }
    QCOMPARE(ui.calls().size(), 1);
    QCOMPARE(int(ui.lastCall().kind), kind);
    QCOMPARE(ui.lastCall().text, expectedText);
    QCOMPARE(ui.lastCall().arguments, expectedArguments);
}

void TestSupportDialogs::picturesRoundTripThroughFiles_data() {
    QTest::addColumn<QString>("fileName");
    // writtenFormat is the format the bytes turn out to be. Exact rows must reload pixel for
    // pixel; JPEG loses detail, so only its size is compared.
    QTest::addColumn<QByteArray>("writtenFormat");
    QTest::addColumn<bool>("exact");

    QTest::newRow("pasted photo as bmp") << "TMP_0001.bmp" << QByteArray("bmp") << true;
    QTest::newRow("png") << "0001.png" << QByteArray("png") << true;
    QTest::newRow("jpg in capitals") << "0001.JPG" << QByteArray("jpeg") << false;
    // A suffix no image writer knows still gives a file, written as BMP.
    QTest::newRow("unknown suffix is written as bmp") << "0001.foto" << QByteArray("bmp") << true;
}

void TestSupportDialogs::picturesRoundTripThroughFiles() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, writtenFormat);
    QFETCH(bool, exact);

    QTemporaryDir folder;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    const QString path = folder.filePath(fileName);
    savePicture(picture, path);

    QImageReader reader(path);
    // The format is read from the content, so the suffix cannot decide it.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), writtenFormat);
    const QImage loaded = loadPicture(path);
    QCOMPARE(loaded.size(), picture.size());
    if (exact)
        QCOMPARE(loaded.convertToFormat(QImage::Format_RGB32), picture);
}

void TestSupportDialogs::pictureFailuresAreClearErrors() {
    QTemporaryDir folder;
    // Returns the number of the RuntimeError the action throws, or 0 if it throws nothing; other
    // exceptions pass through.
    auto numberOf = [](const std::function<void()> &action) {
        try {
            action();
        } catch (const RuntimeError &error) {
            return error.number();
        }
        return 0;
    };

    QCOMPARE(numberOf([&] { loadPicture(folder.filePath("no_existe.bmp")); }), errnum::FileNotFound);
    // A folder path counts as a missing file.
    QCOMPARE(numberOf([&] { loadPicture(folder.path()); }), errnum::FileNotFound);

    QFile notAPicture(folder.filePath("texto.jpg"));
    QVERIFY(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("esto no es una imagen");
    notAPicture.close();
    // Bytes that are not an image are an invalid picture, whatever the .jpg suffix says.
    QCOMPARE(numberOf([&] { loadPicture(notAPicture.fileName()); }), errnum::InvalidPicture);

    // A null QImage cannot be saved.
    QCOMPARE(numberOf([&] { savePicture(QImage(), folder.filePath("vacia.bmp")); }), errnum::InvalidPicture);
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QCOMPARE(numberOf([&] { savePicture(picture, folder.filePath("falta/carpeta/foto.bmp")); }),
             errnum::PathAccess);
    // savePicture does not create missing folders.
    QVERIFY(!QFile::exists(folder.filePath("falta")));
}

// Rows pair a Qt key with the numeric key code the routines use; letters and digits keep their
// character codes, as 'A' is 65.
void TestSupportDialogs::keyCodesConvertBothWays_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("vbCode");

    QTest::newRow("Enter") << int(Qt::Key_Return) << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 27;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 9;
    QTest::newRow("End") << int(Qt::Key_End) << 35;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 45;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 46;
    QTest::newRow("F1") << int(Qt::Key_F1) << 112;
    QTest::newRow("F5") << int(Qt::Key_F5) << 116;
    QTest::newRow("F12") << int(Qt::Key_F12) << 123;
    QTest::newRow("letter") << int(Qt::Key_A) << 65;
    QTest::newRow("digit") << int(Qt::Key_7) << 55;
}

void TestSupportDialogs::keyCodesConvertBothWays() {
    QFETCH(int, qtKey);
    QFETCH(int, vbCode);
    QCOMPARE(vbKeyCode(qtKey), vbCode);
    QCOMPARE(qtKeyFromVb(vbCode), qtKey);
    // Both Enter keys give the same code, so the reverse conversion returns Key_Return, the key in
    // the table.
    QCOMPARE(vbKeyCode(Qt::Key_Enter), int(vbkey::Return)); // the keypad's Enter is Enter too
    // A key without a code gives 0.
    QCOMPARE(vbKeyCode(Qt::Key_F13), 0);
    // Modifier flags map to shift-state bits combined with |, in both directions.
    QCOMPARE(vbShiftState(Qt::ShiftModifier | Qt::AltModifier), vbshift::Shift | vbshift::Alt);
    QCOMPARE(qtModifiersFromVb(vbshift::Ctrl), Qt::KeyboardModifiers(Qt::ControlModifier));
}

QTEST_MAIN(TestSupportDialogs)
#include "TestSupportDialogs.moc"
