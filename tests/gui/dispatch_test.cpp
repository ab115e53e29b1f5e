/*
 * Checks that gui::Dispatch runs a handler and turns whatever escapes it into exactly one error
 * report. The report's text depends on what was thrown: an IoError's code text, a fixed text for
 * std::bad_alloc, what() for other exceptions, and a fixed unknown-error text for a non-exception.
 * ErrorReportAnswer records each report shown while it lives. A Dispatch nested in a change
 * handler, run from a setter inside an outer Dispatch, must be reported once.
 */
#include "gui/dispatch.h"

#include <new>
#include <stdexcept>

#include <QLineEdit>
#include <gtest/gtest.h>

#include "gui/controls.h"
#include "records/io_error.h"
#include "tests/support/dialog_answers.h"

namespace {

TEST(DispatchTest, ReportsWhatEscapesTheOutermostHandler)
{
    const struct {
        const char* what;
        void (*raise)();
        QString message;
    } cases[] = {
        {"I/O error", [] { throw IoError(2); }, QString::fromStdString(IoErrorMessage(2))},
        {"out of memory", [] { throw std::bad_alloc(); }, "Out of memory"},
        {"other exception", [] { throw std::runtime_error("boom"); }, "boom"},
        {"not an exception", [] { throw 42; }, "Unknown error"},
    };
    for (const auto& c : cases) {
        ErrorReportAnswer report;
        bool after = false;
        // The lambda captures by reference, so `after` shows whether control came back from
        // c.raise().
        gui::Dispatch([&] {
            c.raise();
            after = true;
        });
        EXPECT_FALSE(after) << c.what;
        ASSERT_EQ(report.Messages().size(), 1u) << c.what;
        EXPECT_EQ(report.Messages()[0], c.message) << c.what;
    }
}

TEST(DispatchTest, AHandlerThatEndsNormallyReportsNothing)
{
    ErrorReportAnswer report;
    int runs = 0;
    gui::Dispatch([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(report.Messages().empty());
}

// The box's change handler fails inside a setter called by another handler:
// the setter's caller stops there and the failure is reported once.
TEST(DispatchTest, NestedFailurePassesOutOfTheSetterAndIsReportedOnce)
{
    ErrorReportAnswer report;
    QLineEdit box;
    QObject::connect(&box, &QLineEdit::textChanged, [] { gui::Dispatch([] { throw IoError(100); }); });
    bool afterSetter = false;
    // The inner Dispatch's handler runs during SetText, while this outer handler is still on the
    // stack.
    gui::Dispatch([&] {
        gui::SetText(&box, "7");
        afterSetter = true;
    });
    EXPECT_FALSE(afterSetter);
    // The text is already set, since textChanged fires only after the change.
    EXPECT_EQ(box.text(), "7");
    ASSERT_EQ(report.Messages().size(), 1u);
    EXPECT_EQ(report.Messages()[0], QString::fromStdString(IoErrorMessage(100)));
}

TEST(DispatchTest, NestedFailureThatNoSetterRaisesIsStillReported)
{
    ErrorReportAnswer report;
    QLineEdit box;
    QObject::connect(&box, &QLineEdit::textChanged, [] { gui::Dispatch([] { throw IoError(103); }); });
    // QLineEdit::setText gives the nested failure no path out, yet it still counts as one report.
    gui::Dispatch([&] { box.setText("plain Qt setter"); });
    EXPECT_EQ(report.Messages().size(), 1u);
    // Nothing is left over for the next event.
    gui::Dispatch([] {});
    EXPECT_EQ(report.Messages().size(), 1u);
}

TEST(DispatchDeathTest, CancelEndsTheProgramWithExitCodeZero)
{
    // EXPECT_EXIT runs the block in a child process; the 0 exit comes from the Cancel answer,
    // since reaching _Exit(3) would give 3.
    EXPECT_EXIT(
        {
            ErrorReportAnswer cancel(gui::ReportAnswer::Cancel);
            gui::Dispatch([] { throw IoError(2); });
            std::_Exit(3);  // must not get here
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
