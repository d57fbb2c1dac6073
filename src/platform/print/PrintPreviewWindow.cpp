/*
 * Wraps a PrintDocument in a dialog whose QPrintPreviewWidget draws on a high-resolution printer
 * the window owns. reload() rebuilds the document from the source, gives that printer the
 * document's page layout, lays the document out and asks the preview to repaint; the preview then
 * calls paintRequested, which prints the document onto the printer it passes. The print dialog and
 * the PDF save work on the current document.
 */
#include "platform/print/PrintPreviewWindow.h"

#include "platform/ui/FileToWrite.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vta::print {

PrintPreviewWindow::PrintPreviewWindow(Source source, const QString &pdfStem, QWidget *parent)
    : QDialog(parent)
    , m_source(std::move(source))
    , m_pdfStem(pdfStem)
    , m_document(std::make_unique<PrintDocument>(PrintTable{}))
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("VistaPrevia"));
    setWindowTitle(QStringLiteral("Vista previa"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);

    m_options = new QHBoxLayout;
    auto *print = new QPushButton(QStringLiteral("&Imprimir…"), this);
    print->setObjectName(QStringLiteral("cmdImprimir"));
    auto *pdf = new QPushButton(QStringLiteral("&Guardar PDF…"), this);
    pdf->setObjectName(QStringLiteral("cmdGuardarPdf"));
    auto *close = new QPushButton(QStringLiteral("&Cerrar"), this);
    close->setObjectName(QStringLiteral("cmdCerrar"));
    // No button is auto-default, so Enter in an options control triggers none of them.
    for (QPushButton *button : {print, pdf, close})
        button->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &PrintPreviewWindow::printWithDialog);
    connect(pdf, &QPushButton::clicked, this, [this] { savePdf(); });
    // Cerrar rejects the dialog, with the same result as Escape.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *bar = new QHBoxLayout;
    bar->addLayout(m_options);
    bar->addStretch(1);
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addWidget(close);

    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("vistaPrevia"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PrintPreviewWindow::paintRequested);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblEstado"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_status);
    resize(1000, 720);
    // reload() runs last because it writes to m_status and m_preview, which must exist by then.
    reload();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

void PrintPreviewWindow::reload() {
    // Without a source the table is empty, still one page showing 'Sin datos'.
    m_document = std::make_unique<PrintDocument>(m_source ? m_source() : PrintTable{});
    // The printer takes the table's page layout first, so the layout below uses that page's
    // printable area and the status counts the pages the preview shows.
    m_printer->setPageLayout(m_document->pageLayout());
    m_document->layout(m_printer->pageLayout().paintRect(QPageLayout::Point).size());
    const int rows = int(m_document->table().rows.size());
    const int pages = m_document->pageCount();
    // For example '1 fila en 1 página' or '120 filas en 3 páginas'.
    m_status->setText(QStringLiteral("%1 %2 en %3 %4")
                          .arg(rows)
                          .arg(rows == 1 ? QStringLiteral("fila") : QStringLiteral("filas"))
                          .arg(pages)
                          .arg(pages == 1 ? QStringLiteral("página") : QStringLiteral("páginas")));
    m_preview->updatePreview();
}

QString PrintPreviewWindow::statusText() const {
    return m_status->text();
}

void PrintPreviewWindow::paintRequested(QPrinter *printer) {
    // print() lays the document out again for this printer's page and honours its page range.
    m_document->print(*printer);
}

QString PrintPreviewWindow::savePdf() {
    const QString path = ui::askFileToWrite(QStringLiteral("Guardar PDF"), QStringLiteral("Documentos PDF"),
                                            QStringLiteral("pdf"), m_pdfStem);
    // An empty path is taken as cancelled and nothing is written.
    if (path.isEmpty())
        return {};
    QString why;
    if (!m_document->writePdf(path, &why)) {
        // The failure is shown with the path and writePdf's reason, under the window's title; the
        // status line is left unchanged.
        ui::services().messageBox(QStringLiteral("No se pudo guardar el PDF en %1.\n\n%2").arg(path, why),
                                  ui::mb::OkOnly | ui::mb::Exclamation, windowTitle());
        return {};
    }
    m_status->setText(QStringLiteral("Guardado en %1").arg(path));
    return path;
}

void PrintPreviewWindow::printWithDialog() {
    // A printer of its own keeps the dialog's choices off the preview's printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_document->pageLayout());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // The range offered covers the pages of the current layout; print() clamps it again after
    // laying out for the chosen printer.
    dialog.setMinMax(1, m_document->pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_document->print(printer);
    m_preview->updatePreview(); // the preview's own page layout again
}

} // namespace vta::print
