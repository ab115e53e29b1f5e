/*
 * Drives a shown widget with synthetic Qt events, delivered synchronously through
 * QApplication::sendEvent, and reads what comes back: the tooltip's text and window, the
 * accessible name, and the clipboard after a click with Ctrl+C or after the context menu's Copy.
 * The clipboard probes first write a sentinel text and map it back to empty, so an action that
 * copies nothing gives an empty string rather than a value left from before. IsCutAroundEllipsis
 * checks an elided display text against its full value.
 */
#include "tests/support/value_probe.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

namespace probe {
namespace {

QPoint Middle(QWidget* Display) { return Display->rect().center(); }

// Something that no display shows, so that a copy that never happened can't
// pass for one.
void ForgetClipboard() { QApplication::clipboard()->setText(QStringLiteral("(nothing copied)")); }

QString Copied()
{
    const QString text = QApplication::clipboard()->text();
    // A clipboard still holding the sentinel means nothing was copied.
    return text == QStringLiteral("(nothing copied)") ? QString() : text;
}

void SendMouse(QWidget* Display, QEvent::Type Type, Qt::MouseButtons Held)
{
    const QPointF at = Middle(Display);
    // Left is the button that changed and Held the buttons down after the event, so a press passes
    // LeftButton and the release NoButton.
    QMouseEvent event(Type, at, Display->mapToGlobal(at), Qt::LeftButton, Held, Qt::NoModifier);
    QApplication::sendEvent(Display, &event);
}

}  // namespace

ShownTip ToolTipShownOver(QWidget* Display)
{
    // Hidden first so that a tip left by an earlier probe isn't read as this one's.
    QToolTip::hideText();
    QHelpEvent event(QEvent::ToolTip, Middle(Display), Display->mapToGlobal(Middle(Display)));
    QApplication::sendEvent(Display, &event);
    ShownTip tip;
    if (QToolTip::isVisible()) {
        tip.Text = QToolTip::text();
        // Qt's tip is a window of its own, a label by this name.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->objectName() == QStringLiteral("qtooltip_label"))
                tip.Frame = window->frameGeometry();
        }
        if (tip.Frame.isNull())
            ADD_FAILURE() << "no window shows the tip";
    }
    QToolTip::hideText();
    return tip;
}

QString ToolTipOver(QWidget* Display) { return ToolTipShownOver(Display).Text.remove(u'\n'); }

QString AccessibleName(QWidget* Display)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Display);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QString CopiedAfterClick(QWidget* Display)
{
    ForgetClipboard();
    SendMouse(Display, QEvent::MouseButtonPress, Qt::LeftButton);
    SendMouse(Display, QEvent::MouseButtonRelease, Qt::NoButton);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    QApplication::sendEvent(Display, &press);
    return Copied();
}

QString CopiedByMenu(QWidget* Display)
{
    ForgetClipboard();
    QContextMenuEvent event(QContextMenuEvent::Mouse, Middle(Display), Display->mapToGlobal(Middle(Display)));
    QApplication::sendEvent(Display, &event);
    // Expects the display's context-menu handling to leave a QMenu as its child; the menu is
    // deleted below so the next call finds a fresh one.
    QMenu* menu = Display->findChild<QMenu*>();
    if (!menu) {
        ADD_FAILURE() << "no context menu";
        return {};
    }
    QAction* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
    if (!copy)
        ADD_FAILURE() << "no Copy in the context menu";
    else if (copy->isEnabled())
        copy->trigger();
    delete menu;
    return Copied();
}

::testing::AssertionResult IsCutAroundEllipsis(const QString& Shown, const QString& Whole)
{
    const qsizetype mark = Shown.indexOf(QChar(0x2026));
    if (mark < 0)
        return ::testing::AssertionFailure() << "no ellipsis in '" << Shown.toStdString() << "'";
    const QString head = Shown.left(mark);
    const QString tail = Shown.mid(mark + 1);
    // The kept ends must be shorter than Whole: for Whole abcdef, ab…ef passes while abc…def fails
    // because nothing was cut.
    if (head.isEmpty() || tail.isEmpty() || !Whole.startsWith(head) || !Whole.endsWith(tail) ||
        head.size() + tail.size() >= Whole.size()) {
        return ::testing::AssertionFailure()
            << "'" << Shown.toStdString() << "' is not the two ends of '" << Whole.toStdString() << "'";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace probe
