#include "viewer/main_window.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

#include "gui/open_dialog.h"
#include "records/record_writer.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/temp_dir.h"
#include "viewer/viewer_constants.h"

namespace {

template <typename T = QWidget>
T* Control(const TMainForm& Form, const char* Name)
{
    T* found = Form.findChild<T*>(QString::fromLatin1(Name));
    EXPECT_NE(found, nullptr) << Name;
    return found;
}

struct StartUp : ::testing::Test {
    TempDir dir;
    ScopedCurrentDir here{dir.Path()};
    void WriteCompanion(std::size_t Bytes)
    {
        fixture::WriteBytes(dir / CompanionFileName, std::vector<std::uint8_t>(Bytes, 0));
    }
};

using MainWindowStartUpTest = StartUp;

TEST_F(MainWindowStartUpTest, EveryComponentExistsUnderItsName)
{
    WriteCompanion(24);
    TMainForm form;
    for (const char* name :
         {"OrderedCheckBox", "RecordNoEdit", "SpareControl", "RecordCountLabel", "CompExtra3Label",
          "CompValueLabel", "KeyLabel", "Value1Label", "Value2Label", "Scaled1Label", "Int1Label", "Int2Label",
          "Scaled2Label", "Scaled3Label", "Scaled4Label", "FileNameEdit", "CompExtra1Label", "CompExtra2Label",
          "NavButton1", "NavButton2", "LoadButton", "RecordTrackBar"})
        Control(form, name);
    EXPECT_NE(form.findChild<gui::OpenDialog*>("OpenDialog"), nullptr);
}

TEST_F(MainWindowStartUpTest, ControlsStartInTheirStartingStates)
{
    WriteCompanion(24);
    TMainForm form;
    EXPECT_FALSE(Control(form, "LoadButton")->isEnabled());
    for (const char* name : {"RecordNoEdit", "NavButton1", "NavButton2", "RecordTrackBar"})
        EXPECT_TRUE(Control(form, name)->isHidden()) << name;
    EXPECT_TRUE(Control<QLineEdit>(form, "FileNameEdit")->isReadOnly());
    EXPECT_EQ(Control<QSlider>(form, "RecordTrackBar")->minimum(), 1);
    EXPECT_FALSE(Control<QCheckBox>(form, "OrderedCheckBox")->isChecked());
    EXPECT_FALSE(form.State.DataFileOpen);
    EXPECT_EQ(form.State.CurrentRecord, 0);
    EXPECT_EQ(form.State.RecordCount, 0);
}

TEST_F(MainWindowStartUpTest, CountsTheCompanionFileAndPointsTheDialogHere)
{
    for (const std::size_t bytes : {0u, 1u, 23u, 24u, 24u * 5 + 1, 24u * 5 + 23}) {
        WriteCompanion(bytes);
        ErrorReportAnswer report;
        TMainForm form;
        EXPECT_TRUE(report.Messages().empty()) << bytes;
        EXPECT_TRUE(form.State.CompanionFile.IsOpen()) << bytes;
        EXPECT_EQ(form.State.CompanionCount, static_cast<std::int32_t>(bytes / 24)) << bytes;
        EXPECT_EQ(form.findChild<gui::OpenDialog*>("OpenDialog")->InitialDir(), QDir::currentPath());
    }
}

TEST_F(MainWindowStartUpTest, WithoutTheCompanionFileReportsOnceAndGoesOn)
{
    ErrorReportAnswer report;
    TMainForm form;
    ASSERT_EQ(report.Messages().size(), 1u);
    EXPECT_EQ(report.Messages()[0], QString::fromStdString(IoErrorMessage(2)));
    EXPECT_FALSE(form.State.CompanionFile.IsOpen());
    EXPECT_EQ(form.State.CompanionCount, 0);
    // The dialog was pointed here before the open failed.
    EXPECT_EQ(form.findChild<gui::OpenDialog*>("OpenDialog")->InitialDir(), QDir::currentPath());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MainWindowStartUpTest, ACompanionNameThatIsAFolderIsRefused)
{
    std::filesystem::create_directory(dir / CompanionFileName);
    ErrorReportAnswer report;
    TMainForm form;
    ASSERT_EQ(report.Messages().size(), 1u);
    EXPECT_EQ(report.Messages()[0], QString::fromStdString(IoErrorMessage(5)));
    EXPECT_EQ(form.State.CompanionCount, 0);
}

TEST_F(MainWindowStartUpTest, CancelInTheStartUpReportEndsWithExitCodeZero)
{
    EXPECT_EXIT(
        {
            ErrorReportAnswer cancel(gui::ReportAnswer::Cancel);
            TMainForm form;
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

using MainWindowShutdownTest = StartUp;

TEST_F(MainWindowShutdownTest, ClosesTheDataFileOnlyWhileOneIsLoadedThenTheCompanion)
{
    WriteCompanion(24);
    fixture::WriteBytes(dir / "d.rec", std::vector<std::uint8_t>(39, 0));
    TMainForm form;
    form.State.DataFile.Bind((dir / "d.rec").string());
    form.State.DataFile.Open(39);
    form.State.DataFileOpen = true;
    form.FormDestroy();
    EXPECT_FALSE(form.State.DataFile.IsOpen());
    EXPECT_FALSE(form.State.CompanionFile.IsOpen());
    form.State.DataFileOpen = false;  // the window's own end must not close it again
}

TEST_F(MainWindowShutdownTest, AFailedDataCloseLeavesTheCompanionToTheOs)
{
    WriteCompanion(24);
    TMainForm form;
    form.State.DataFileOpen = true;  // but never opened: its close fails
    try {
        form.FormDestroy();
        ADD_FAILURE() << "the close should have failed";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Code(), 103);
    }
    EXPECT_TRUE(form.State.CompanionFile.IsOpen());
    form.State.DataFileOpen = false;
}

TEST_F(MainWindowShutdownTest, WithoutACompanionFileClosesNothing)
{
    ErrorReportAnswer report;
    TMainForm form;
    EXPECT_NO_THROW(form.FormDestroy());
}

}  // namespace
