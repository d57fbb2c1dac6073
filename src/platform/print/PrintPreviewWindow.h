#pragma once

#include "platform/print/PrintDocument.h"

#include <QDialog>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

namespace vta::print {

// The print preview of a table: the pages as they will be printed, "Imprimir…" (any printer
// of the system, through its dialog), "Guardar PDF…" and "Cerrar"; Escape closes it too.
// The table comes from `source`, asked again on reload(): a window that offers choices
// (order, which rows) puts its controls in optionsBar() and reloads when they change.
class PrintPreviewWindow : public QDialog {
    Q_OBJECT

public:
    using Source = std::function<PrintTable()>;

    // `pdfStem`: the name "Guardar PDF…" proposes, without its ".pdf".
    PrintPreviewWindow(Source source, const QString &pdfStem, QWidget *parent = nullptr);
    ~PrintPreviewWindow() override;

    // Asks the source for the table again and redraws the preview.
    void reload();

    // The document the preview shows, laid out on its page.
    const PrintDocument &document() const { return *m_document; }
    QHBoxLayout *optionsBar() const { return m_options; }
    QPrintPreviewWidget *preview() const { return m_preview; }
    QString statusText() const;

    // Writes the document shown as a PDF file (see PrintDocument::writePdf).
    bool writePdf(const QString &path, QString *why = nullptr) { return m_document->writePdf(path, why); }

    // "Guardar PDF…": asks where (through the UI services) and writes the document there.
    // The chosen path, empty when cancelled or when it could not be written (the operator
    // was told why).
    QString savePdf();
    // "Imprimir…": the system's print dialog, then the chosen printer.
    void printWithDialog();

private:
    void paintRequested(QPrinter *printer);

    Source m_source;
    QString m_pdfStem;
    std::unique_ptr<PrintDocument> m_document;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
    QHBoxLayout *m_options = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace vta::print
