// Qt's own texts (file dialog, context menus, standard buttons) show in Spanish once the
// program has installed Qt's Spanish translation, whatever the desktop's language.

#include "platform/ui/SpanishQtTexts.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTest>

class TestSpanishQtTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void qtTextsAreSpanish_data();
    void qtTextsAreSpanish();
    void theContextMenuOfATextFieldIsSpanish();
    void theFileDialogIsSpanish();
};

// Runs once before the test functions. With an English default locale, any Spanish text that shows
// up must come from the installed translation.
void TestSpanishQtTexts::initTestCase() {
    // The desktop's language must not matter.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QString why;
    // On failure, installSpanishQtTexts puts the reason into why, and the check prints it.
    QVERIFY2(vta::ui::installSpanishQtTexts(&why), qPrintable(why));
    QVERIFY(vta::ui::installSpanishQtTexts()); // a second call keeps the first translation
}

void TestSpanishQtTexts::qtTextsAreSpanish_data() {
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("english");
    QTest::addColumn<QString>("spanish");
    // Each row is a context and source text from Qt's own catalogue, with the Spanish text
    // expected for it.
    QTest::newRow("copy") << QByteArray("QWidgetTextControl") << QByteArray("&Copy")
                          << QStringLiteral("&Copiar");
    QTest::newRow("paste") << QByteArray("QWidgetTextControl") << QByteArray("&Paste")
                           << QStringLiteral("&Pegar");
    QTest::newRow("cancel") << QByteArray("QPlatformTheme") << QByteArray("Cancel")
                            << QStringLiteral("Cancelar");
}

void TestSpanishQtTexts::qtTextsAreSpanish() {
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, english);
    QFETCH(QString, spanish);
    // translate returns the source text unchanged when no installed translator knows it, so an
    // untranslated row fails.
    QCOMPARE(QCoreApplication::translate(context.constData(), english.constData()), spanish);
}

void TestSpanishQtTexts::theContextMenuOfATextFieldIsSpanish() {
    QLineEdit field(QStringLiteral("texto"));
    // createStandardContextMenu hands the menu to the caller, so the unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
    QVERIFY2(texts.contains(QStringLiteral("&Copiar")), qPrintable(texts.join(QLatin1String(", "))));
    QVERIFY2(!texts.contains(QStringLiteral("&Copy")), qPrintable(texts.join(QLatin1String(", "))));
}

void TestSpanishQtTexts::theFileDialogIsSpanish() {
    QFileDialog dialog;
    // Forces Qt's own widget dialog, whose labels are QLabel children that can be read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    QVERIFY2(!labels.contains(QStringLiteral("Look in:")), qPrintable(labels.join(QLatin1String(", "))));
    // The Look-in label the dialog reports must be one that is actually shown, and it is not the
    // English text.
    QVERIFY2(labels.contains(dialog.labelText(QFileDialog::LookIn)),
             qPrintable(labels.join(QLatin1String(", "))));
    QVERIFY2(dialog.labelText(QFileDialog::FileType) != QStringLiteral("Files of type:"),
             qPrintable(dialog.labelText(QFileDialog::FileType)));
}

QTEST_MAIN(TestSpanishQtTexts)
#include "TestSpanishQtTexts.moc"
