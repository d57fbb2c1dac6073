#include "technicians/StatusPanels.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

namespace vta::technicians {

namespace {

const QString kEllipsis = QStringLiteral("\u2026");
constexpr int kMessageCharacters = 16;
constexpr int kShortestCharacters = 4;

bool isRichText(const QLabel &label) {
    return label.textFormat() == Qt::RichText ||
           (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

int roomFor(const QLabel &label) {
    return label.contentsRect().width() - 2 * label.margin();
}

// The panel's text laid out on one line as the label lays it out, cut to the panel's room
// when it does not fit.
struct PanelText {
    std::unique_ptr<QTextDocument> document;
    QString whole; // plain
    bool cut = false;
};

PanelText panelText(const QLabel &label) {
    PanelText text;
    text.document = std::make_unique<QTextDocument>();
    QTextDocument &document = *text.document;
    document.setDefaultFont(label.font());
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    if (isRichText(label))
        document.setHtml(label.text());
    else
        document.setPlainText(label.text());
    text.whole = document.toPlainText();
    const qreal room = roomFor(label);
    if (document.idealWidth() <= room)
        return text;

    // The last place on the first line where the text and the ellipsis still fit.
    const qreal textRoom = room - label.fontMetrics().horizontalAdvance(kEllipsis);
    const QTextBlock first = document.firstBlock();
    const QTextLine line = first.layout()->lineCount() > 0 ? first.layout()->lineAt(0) : QTextLine();
    int cut = 0;
    if (line.isValid()) {
        cut = line.xToCursor(qMax<qreal>(textRoom, 0), QTextLine::CursorOnCharacter);
        while (cut > 0 && line.cursorToX(cut) > textRoom)
            --cut;
    }
    QTextCursor cursor(&document);
    cursor.setPosition(first.position() + cut);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.insertText(kEllipsis); // in the format of the text before it
    text.cut = true;
    return text;
}

void paintCut(QLabel &label, QTextDocument &document) {
    QPainter painter(&label);
    const QRect room = label.contentsRect().adjusted(label.margin(), 0, -label.margin(), 0);
    painter.setClipRect(room);
    painter.translate(room.left(), room.top() + (room.height() - document.size().height()) / 2);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = label.palette();
    context.palette.setColor(QPalette::Text, label.palette().color(label.foregroundRole()));
    document.documentLayout()->draw(&painter, context);
}

// On each panel: draws it cut when it does not fit, and keeps its tooltip.
class PanelFit : public QObject {
public:
    explicit PanelFit(QLabel &label)
        : QObject(&label)
        , m_givenTip(label.toolTip()) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        auto &label = static_cast<QLabel &>(*watched);
        if (event->type() == QEvent::ToolTipChange && !m_settingTip) {
            m_givenTip = label.toolTip();
        } else if (event->type() == QEvent::Paint) {
            PanelText text = panelText(label);
            setTip(label, text.cut ? text.whole : m_givenTip);
            if (text.cut) {
                paintCut(label, *text.document);
                return true;
            }
        }
        return false;
    }

private:
    void setTip(QLabel &label, const QString &tip) {
        if (label.toolTip() == tip)
            return;
        m_settingTip = true;
        label.setToolTip(tip);
        m_settingTip = false;
    }

    QString m_givenTip;
    bool m_settingTip = false;
};

} // namespace

void fitStatusPanels(QStatusBar &bar, const QList<QLabel *> &messages) {
    for (QLabel *label : bar.findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const int characterWidth = label->fontMetrics().averageCharWidth();
        if (messages.contains(label)) {
            // Their texts never widen the window: they share what the others leave.
            label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
            label->setMinimumWidth(qMax(label->minimumWidth(), kMessageCharacters * characterWidth));
        } else {
            // Their texts' widths while the bar has them; a few characters when it has not.
            label->setSizePolicy(QSizePolicy::Preferred, label->sizePolicy().verticalPolicy());
            label->setMinimumWidth(kShortestCharacters * characterWidth);
        }
        label->installEventFilter(new PanelFit(*label));
    }
}

QString shownPanelText(const QLabel &panel) {
    return panelText(panel).document->toPlainText();
}

} // namespace vta::technicians
