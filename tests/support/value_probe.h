#pragma once

#include <QString>
#include <gtest/gtest.h>

class QWidget;

// What a value display offers of its text besides drawing it, each asked the
// way a user or an assistive tool asks for it. The display must be shown.
namespace probe {

// The tip that hovering over the middle of Display brings up; empty when none.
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
