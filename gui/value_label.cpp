#include "gui/value_label.h"

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

namespace gui {

ValueLabel::ValueLabel(QWidget* Parent) : QLabel(Parent)
{
    // The drawing cuts the text character by character, which markup would break.
    setTextFormat(Qt::PlainText);
}

QRect ValueLabel::TextRect() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }

QString ValueLabel::ShownText() const { return fontMetrics().elidedText(text(), Qt::ElideMiddle, TextRect().width()); }

QSize ValueLabel::minimumSizeHint() const
{
    // Room for the ellipsis alone; the layout gives the display its real width.
    const QMargins frame = contentsMargins();
    const int width = fontMetrics().horizontalAdvance(QChar(0x2026)) + 2 * margin() + frame.left() + frame.right();
    return {width, QLabel::minimumSizeHint().height()};
}

QString ValueLabel::TipText(const QPoint& At) const
{
    // The screen that the tip goes on is the one at the point, as Qt places it.
    const QScreen* screen = QGuiApplication::screenAt(At);
    if (!screen)
        screen = this->screen();
    if (!screen)
        return text();
    const QFont font = QToolTip::font();
    // Room for a line: the screen's width less, on each side, the tip's own
    // frame and margin and one character's width to spare.
    const int edge =
        2 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth) + QFontMetrics(font).averageCharWidth();
    const int room = std::max(1, screen->availableGeometry().width() - 2 * edge);
    // A long number has no spaces to break at: lines are broken anywhere, so
    // that they hold the text's characters in order and nothing else.
    QTextLayout layout(text(), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        lines.append(text().mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines.join(u'\n');
}

QSize ValueLabel::sizeHint() const { return {minimumSizeHint().width(), QLabel::sizeHint().height()}; }

bool ValueLabel::event(QEvent* Event)
{
    // The tip is where a cut text can be read whole; over a whole one it
    // would only repeat what is on screen.
    if (Event->type() == QEvent::ToolTip) {
        if (IsCut()) {
            const QPoint at = static_cast<QHelpEvent*>(Event)->globalPos();
            QToolTip::showText(at, TipText(at), this, rect());
        } else {
            QToolTip::hideText();
            Event->ignore();
        }
        return true;
    }
    return QLabel::event(Event);
}

void ValueLabel::paintEvent(QPaintEvent* Event)
{
    const QString shown = ShownText();
    if (shown == text()) {
        QLabel::paintEvent(Event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = TextRect();
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextForceLeftToRight;
    QPalette::ColorRole role = foregroundRole();
    // Only the whole text can be selected while it is cut (see the mouse
    // handlers), so a selection covers all that is drawn.
    if (hasSelectedText()) {
        painter.fillRect(style()->itemTextRect(fontMetrics(), area, flags, isEnabled(), shown),
                         palette().brush(QPalette::Highlight));
        role = QPalette::HighlightedText;
    }
    style()->drawItemText(&painter, area, flags, palette(), isEnabled(), shown, role);
}

void ValueLabel::resizeEvent(QResizeEvent* Event)
{
    QLabel::resizeEvent(Event);
    // A part selected while the text was whole can no longer be shown.
    if (hasSelectedText() && IsCut())
        SelectWholeText();
}

void ValueLabel::SelectWholeText() { setSelection(0, static_cast<int>(text().size())); }

// While the text is cut, a point on screen names no character of it: a click
// takes the whole text. As the text's own handling never sees that press, a
// drag that follows selects nothing else.
void ValueLabel::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton && IsCut()) {
        SelectWholeText();
        Event->accept();
        return;
    }
    QLabel::mousePressEvent(Event);
}

void ValueLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton && IsCut()) {
        // As a selection made by mouse does on X11: offered for a middle-click paste.
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection())
            clipboard->setText(text(), QClipboard::Selection);
        Event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(Event);
}

void ValueLabel::contextMenuEvent(QContextMenuEvent* Event)
{
    // Qt's own label offers no menu for plain text. Copy takes what is
    // selected, else the whole text; while the text is cut, a selection is
    // always the whole text.
    if (text().isEmpty()) {
        Event->ignore();
        return;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("&Copy"), this, [this] {
        QGuiApplication::clipboard()->setText(hasSelectedText() ? selectedText() : text());
    });
    copy->setObjectName(QStringLiteral("edit-copy"));
    copy->setShortcut(QKeySequence::Copy);
    menu->popup(Event->globalPos());
}

}  // namespace gui
