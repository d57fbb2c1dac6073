/*
 * Shows the technicians' list in the print preview, with the options kept in one shared Choice.
 * The public constructor fills a Choice from the session's settings and passes it to the private
 * one. The preview's read function and the two combo-box handlers all use that same Choice, so a
 * change in either box updates the Choice and then reload reads the list again with the new
 * options.
 */
#include "report/ReportWindow.h"

#include "app/Configuration.h"
#include "data/DB_Dll.h"
#include "platform/support/AppFolder.h"
#include "technicians/PhotoFolder.h"
#include "technicians/PhotoPaths.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace vta::report {

std::shared_ptr<ReportWindow::Choice> ReportWindow::sessionChoice() {
    auto choice = std::make_shared<Choice>();
    choice->company = app::Cfg(QStringLiteral("RAZONSOCIAL")).trimmed();
    // ResolverRuta takes a folder whose name has a "." for a file; the photo folder is a
    // folder whatever its name.
    choice->photoFolder = support::normalizeFolder(
        technicians::ResolverRuta(technicians::photoFolderOf(data::mainDb().gDBName)));
    return choice;
}

print::PrintTable ReportWindow::readTable(const Choice &choice) {
    // A read that fails gives an empty table instead of an error.
    const auto lines = readTechnicianLines(data::mainDb(), choice.order, choice.rows, choice.photoFolder);
    return technicianTable(lines.value_or(QList<TechnicianLine>()), choice.order, choice.rows,
                           choice.company);
}

ReportWindow::ReportWindow(QWidget *parent)
    : ReportWindow(sessionChoice(), parent) {}

// The base class is built before m_choice, so the lambda copies the pointer before it is moved.
// Both then point to the same Choice, and the lambda keeps it alive for as long as the preview
// holds the lambda.
ReportWindow::ReportWindow(std::shared_ptr<Choice> choice, QWidget *parent)
    : print::PrintPreviewWindow([choice] { return readTable(*choice); }, QStringLiteral("tecnicos"), parent)
    , m_choice(std::move(choice)) {
    setObjectName(QStringLiteral("rp_tecnicos"));
    setWindowTitle(QStringLiteral("Reporte de Técnicos"));

    m_orderBox = new QComboBox(this);
    m_orderBox->setObjectName(QStringLiteral("cboOrden"));
    // Each item's data holds the enum value, which the handlers read back. The first items, Code
    // and Active, match the Choice's defaults, so what the boxes show agrees with the first read.
    m_orderBox->addItem(QStringLiteral("Código"), int(ListingOrder::Code));
    m_orderBox->addItem(QStringLiteral("Nombre"), int(ListingOrder::Name));
    m_rowsBox = new QComboBox(this);
    m_rowsBox->setObjectName(QStringLiteral("cboTecnicos"));
    m_rowsBox->addItem(QStringLiteral("Activos"), int(ListingRows::Active));
    m_rowsBox->addItem(QStringLiteral("Dados de baja"), int(ListingRows::Deleted));
    m_rowsBox->addItem(QStringLiteral("Todos"), int(ListingRows::All));

    auto *orderLabel = new QLabel(QStringLiteral("&Orden:"), this);
    orderLabel->setBuddy(m_orderBox);
    auto *rowsLabel = new QLabel(QStringLiteral("&Técnicos:"), this);
    rowsLabel->setBuddy(m_rowsBox);
    optionsBar()->addWidget(orderLabel);
    optionsBar()->addWidget(m_orderBox);
    optionsBar()->addSpacing(12);
    optionsBar()->addWidget(rowsLabel);
    optionsBar()->addWidget(m_rowsBox);

    // The handlers are connected only after the items are added, so the first item's selection
    // does not start a reload while the window is being built.
    connect(m_orderBox, &QComboBox::currentIndexChanged, this, [this] {
        m_choice->order = ListingOrder(m_orderBox->currentData().toInt());
        reload();
    });
    connect(m_rowsBox, &QComboBox::currentIndexChanged, this, [this] {
        m_choice->rows = ListingRows(m_rowsBox->currentData().toInt());
        reload();
    });
}

} // namespace vta::report
