#pragma once

#include <QRect>
#include <QString>
#include <gtest/gtest.h>

class QWidget;

// What a value display offers of its text besides drawing it, each asked the
// way a user or an assistive tool asks for it. The display must be shown.
namespace probe {

// The tip that hovering over the middle of Display brings up, as it is shown:
// its text, broken into lines where it is, and where its window lies on
// screen; an empty text when none.
struct ShownTip {
    QString Text;
    QRect Frame;
};
ShownTip ToolTipShownOver(QWidget* Display);

// The text of that tip as read, its lines joined (a tip breaks a text too wide
// for the screen into lines; no value holds a line break of its own); empty
// when none.
QString ToolTipOver(QWidget* Display);

// The name that assistive tools read for Display.
QString AccessibleName(QWidget* Display);

// The clipboard after a left click on the middle of Display and Ctrl+C, or
// after the Copy of its context menu; empty when nothing was copied.
QString CopiedAfterClick(QWidget* Display);
QString CopiedByMenu(QWidget* Display);

// Shown is the start and the end of Whole, one character at least of each,
// around an ellipsis.
::testing::AssertionResult IsCutAroundEllipsis(const QString& Shown, const QString& Whole);

}  // namespace probe
