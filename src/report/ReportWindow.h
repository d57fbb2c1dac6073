#pragma once

#include "platform/print/PrintPreviewWindow.h"
#include "report/TechnicianListing.h"

#include <memory>

class QComboBox;

namespace vta::report {

// The report program's window: the technicians' list in the print preview, with the order
// (code or name) and which technicians (active, deleted, all) to choose above it. It reads
// the list on the session's main connection.
class ReportWindow : public print::PrintPreviewWindow {
    Q_OBJECT

public:
    explicit ReportWindow(QWidget *parent = nullptr);

    QComboBox *orderBox() const { return m_orderBox; }
    QComboBox *rowsBox() const { return m_rowsBox; }

private:
    struct Choice {
        ListingOrder order = ListingOrder::Code;
        ListingRows rows = ListingRows::Active;
        QString company;
        QString photoFolder;
    };
    ReportWindow(std::shared_ptr<Choice> choice, QWidget *parent);
    static std::shared_ptr<Choice> sessionChoice();
    static print::PrintTable readTable(const Choice &choice);

    std::shared_ptr<Choice> m_choice;
    QComboBox *m_orderBox = nullptr;
    QComboBox *m_rowsBox = nullptr;
};

} // namespace vta::report
