#include "viewer/main_window.h"

#include <cerrno>
#include <filesystem>
#include <functional>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSlider>
#include <gtest/gtest.h>

#include "gui/open_dialog.h"
#include "records/record_writer.h"
#include "tests/viewer/window_fixture.h"
#include "viewer/viewer_constants.h"

namespace fs = std::filesystem;

namespace {

using MainWindowStartUpTest = WindowFixture;

// The dialog is a component of the window but no widget, and has no meta
// object of its own to be found by type.
gui::OpenDialog* DialogOf(const TMainForm& Form)
{
    return dynamic_cast<gui::OpenDialog*>(Form.findChild<QObject*>("OpenDialog"));
}

TEST_F(MainWindowStartUpTest, EveryComponentExistsUnderItsName)
{
    StartWindow();
    for (const char* name :
         {"OrderedCheckBox", "RecordNoEdit", "SpareControl", "RecordCountLabel", "CompExtra3Label", "CompValueLabel",
          "KeyLabel",        "Value1Label",  "Value2Label",  "Scaled1Label",     "Int1Label",       "Int2Label",
          "Scaled2Label",    "Scaled3Label", "Scaled4Label", "FileNameEdit",     "CompExtra1Label", "CompExtra2Label",
          "NavButton1",      "NavButton2",   "LoadButton",   "RecordTrackBar"})
        Control(name);
    EXPECT_NE(DialogOf(*form), nullptr);
}

TEST_F(MainWindowStartUpTest, ControlsStartInTheirStartingStates)
{
    StartWindow();
    EXPECT_FALSE(Control("LoadButton")->isEnabled());
    for (const char* name : {"RecordNoEdit", "NavButton1", "NavButton2", "RecordTrackBar"})
        EXPECT_TRUE(Hidden(name)) << name;
    EXPECT_TRUE(Control<QLineEdit>("FileNameEdit")->isReadOnly());
    EXPECT_EQ(Bar()->minimum(), 1);
    EXPECT_FALSE(Control<QCheckBox>("OrderedCheckBox")->isChecked());
    EXPECT_FALSE(form->State.DataFileOpen);
    EXPECT_EQ(form->State.CurrentRecord, 0);
    EXPECT_EQ(form->State.RecordCount, 0);
}

TEST_F(MainWindowStartUpTest, CountsTheCompanionFileAndPointsTheDialogHere)
{
    for (const std::size_t bytes : {0u, 1u, 23u, 24u, 24u * 5 + 1, 24u * 5 + 23}) {
        fixture::WriteBytes(dir / CompanionFileName, std::vector<std::uint8_t>(bytes, 0));
        ErrorReportAnswer report;
        StartWindow();
        EXPECT_TRUE(report.Messages().empty()) << bytes;
        EXPECT_TRUE(form->State.CompanionFile.IsOpen()) << bytes;
        EXPECT_EQ(form->State.CompanionCount, static_cast<std::int32_t>(bytes / 24)) << bytes;
        EXPECT_EQ(DialogOf(*form)->InitialDir(), QDir::currentPath());
    }
}

TEST_F(MainWindowStartUpTest, WithoutTheCompanionFileReportsOnceAndGoesOn)
{
    fs::remove(dir / CompanionFileName);
    ErrorReportAnswer report;
    StartWindow();
    ASSERT_EQ(report.Messages().size(), 1u);
    EXPECT_EQ(report.Messages()[0], QString::fromStdString(IoErrorMessage(2, ENOENT)));
    EXPECT_FALSE(form->State.CompanionFile.IsOpen());
    EXPECT_EQ(form->State.CompanionCount, 0);
    // The dialog was pointed here before the open failed.
    EXPECT_EQ(DialogOf(*form)->InitialDir(), QDir::currentPath());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowStartUpTest, ACompanionNameThatIsAFolderIsRefused)
{
    fs::remove(dir / CompanionFileName);
    fs::create_directory(dir / CompanionFileName);
    ErrorReportAnswer report;
    StartWindow();
    ASSERT_EQ(report.Messages().size(), 1u);
    EXPECT_EQ(report.Messages()[0], QString::fromStdString(IoErrorMessage(5)));
    EXPECT_EQ(form->State.CompanionCount, 0);
}

TEST_F(MainWindowStartUpTest, CancelInTheStartUpReportEndsWithExitCodeZero)
{
    fs::remove(dir / CompanionFileName);
    EXPECT_EXIT(
        {
            ErrorReportAnswer cancel(gui::ReportAnswer::Cancel);
            StartWindow();
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

using MainWindowShutdownTest = WindowFixture;

// Without a loaded file there is nothing to close: a close of the data file
// would fail, and the companion file's close after it would never run.
TEST_F(MainWindowShutdownTest, ClosesTheDataFileOnlyWhileOneIsLoadedAndTheCompanionFile)
{
    const fs::path data = WriteData("d.rec", WithPositions({0}));
    const struct {
        const char* what;
        bool loaded;
        std::function<void()> reach;
    } cases[] = {
        {"loaded", true, [&] { ChooseAndLoad(data); }},
        {"never loaded", false, [] {}},
        {"a load that failed", false,
         [&] {
             const fs::path gone = WriteData("gone.rec", WithPositions({0}));
             Choose(gone);
             fs::remove(gone);
             ErrorReportAnswer report;
             Load();
             EXPECT_EQ(report.Messages().size(), 1u);
         }},
        {"another choice after a load", false,
         [&] {
             ChooseAndLoad(data);
             Choose(data);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartWindow();
        c.reach();
        ASSERT_EQ(form->State.DataFileOpen, c.loaded);
        ASSERT_EQ(form->State.DataFile.IsOpen(), c.loaded);
        EXPECT_NO_THROW(form->FormDestroy());
        EXPECT_FALSE(form->State.DataFile.IsOpen());
        EXPECT_FALSE(form->State.CompanionFile.IsOpen());
        // The program ends a window once; its own end must not close the file again.
        form->State.DataFileOpen = false;
    }
}

// The data file is closed first: when its close fails, the companion file's
// close never runs.
TEST_F(MainWindowShutdownTest, AFailedDataCloseLeavesTheCompanionToTheOs)
{
    StartWindow();
    // No real close can be made to fail here; a file never opened fails it in its place.
    form->State.DataFileOpen = true;
    try {
        form->FormDestroy();
        ADD_FAILURE() << "the close should have failed";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Code(), 103);
    }
    EXPECT_TRUE(form->State.CompanionFile.IsOpen());
    // The window's own end would run the failing close once more.
    form->State.DataFileOpen = false;
}

TEST_F(MainWindowShutdownTest, WithoutACompanionFileClosesNothing)
{
    fs::remove(dir / CompanionFileName);
    ErrorReportAnswer report;
    StartWindow();
    EXPECT_NO_THROW(form->FormDestroy());
}

}  // namespace
