/*
 * Drives the viewer window's open-file step through the fixture: Choose answers the open dialog
 * with a path, or with nothing to act as a cancel, and the tests then read the Load button, the
 * file name box, the navigation controls and form->State. A path is accepted only when it names an
 * existing non-folder, its path holds ".rec" in that exact case, and its size is a nonzero
 * multiple of 39 bytes. Confirming any choice closes a loaded file, while a cancel leaves it open.
 */
#include <filesystem>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "records/record_writer.h"
#include "tests/viewer/window_fixture.h"

namespace fs = std::filesystem;

namespace {

using DataFileChoiceTest = WindowFixture;

// Controls that a load brings up; each test expects them hidden whenever no file is open.
const char* const NavigationGroup[] = {"RecordNoEdit", "NavButton1", "NavButton2", "RecordTrackBar"};

TEST_F(DataFileChoiceTest, AcceptsOnlyExistingFilesWithTheNamePartAndAWholeNumberOfRecords)
{
    // Gives the "name part only in a folder" case a parent whose name holds ".rec" while the
    // file's own name does not.
    fs::create_directories(dir / "run.rec.d");
    fs::create_directories(dir / "folder.rec");
    const struct {
        const char* what;
        fs::path path;
        std::size_t size;  // written when the path is not a folder
        bool accepted;
    } cases[] = {
        {"empty", dir / "zero.rec", 0, false},
        {"38 bytes", dir / "short.rec", 38, false},
        {"one record", dir / "one.rec", 39, true},
        {"40 bytes", dir / "forty.rec", 40, false},
        {"two records", dir / "two.rec", 78, true},
        {"name part only in a folder", dir / "run.rec.d" / "data.bin", 39, true},
        {"name part in another case", dir / "upper.REC", 39, false},
        {"no name part", dir / "plain.dat", 39, false},
    };
    StartWindow();
    // Every file is written before any choice, so one.rec, the 39-byte "one record" case, exists
    // when the loop first chooses it.
    for (const auto& c : cases)
        fixture::WriteBytes(c.path, std::vector<std::uint8_t>(c.size, 7));
    for (const auto& c : cases) {
        // A known state first, so that a refusal shows it left the box alone.
        Choose(dir / "one.rec");
        ASSERT_EQ(Text("FileNameEdit").toStdString(), (dir / "one.rec").string());

        Choose(c.path);
        EXPECT_EQ(Control("LoadButton")->isEnabled(), c.accepted) << c.what;
        EXPECT_EQ(Text("FileNameEdit").toStdString(), (c.accepted ? c.path : dir / "one.rec").string()) << c.what;
        // No load follows the choice, so the navigation group stays hidden for accepted paths too.
        for (const char* name : NavigationGroup)
            EXPECT_TRUE(Hidden(name)) << c.what << ": " << name;
    }
}

TEST_F(DataFileChoiceTest, RefusesFoldersAndNamesThatAreNotThere)
{
    fs::create_directories(dir / "folder.rec");
    for (const fs::path& path : {dir / "folder.rec", dir / "missing.rec", dir / "nowhere" / "x.rec"}) {
        // A one-record file is chosen first, so a disabled Load button shows the refusal of this
        // path and not a leftover state.
        Choose(WriteData("ok.rec", WithPositions({0})));
        Choose(path);
        EXPECT_FALSE(Control("LoadButton")->isEnabled()) << path;
    }
}

// The file is checked as it is once the dialog is confirmed, not as it was
// when the dialog showed it.
TEST_F(DataFileChoiceTest, RefusesAFileRemovedWhileTheDialogRuns)
{
    const fs::path path = WriteData("gone.rec", WithPositions({0}));
    Choose(path);
    ASSERT_TRUE(Control("LoadButton")->isEnabled());
    // The replaced dialog deletes the file before it answers; clicking SpareControl then runs it.
    gui::SetOpenFileDialog([&](const gui::OpenFileRequest&) -> std::optional<QString> {
        fs::remove(path);
        return QString::fromStdString(path.string());
    });
    Control<QPushButton>("SpareControl")->click();
    EXPECT_FALSE(Control("LoadButton")->isEnabled());
}

TEST_F(DataFileChoiceTest, RunsTheDialogInTheStartingFolder)
{
    // A dialog with no answer stands for a cancel; the fixture's dialog still records the request
    // it was given.
    Choose(std::nullopt);
    ASSERT_EQ(dialog.Requests().size(), 1u);
    EXPECT_EQ(dialog.Requests()[0].Directory, QDir::currentPath());
    EXPECT_EQ(dialog.Requests()[0].Title, "Open data file");
    EXPECT_TRUE(dialog.Requests()[0].Filter.contains("*.rec"));
}

TEST_F(DataFileChoiceTest, CancelLeavesALoadedFileOpenAndNavigable)
{
    ChooseAndLoad(WriteData("d.rec", WithPositions({0, 1})));
    Choose(std::nullopt);
    EXPECT_TRUE(form->State.DataFileOpen);
    EXPECT_TRUE(form->State.DataFile.IsOpen());
    for (const char* name : NavigationGroup)
        EXPECT_FALSE(Hidden(name)) << name;
}

TEST_F(DataFileChoiceTest, ConfirmingAnyChoiceClosesTheLoadedFile)
{
    const fs::path loaded = WriteData("d.rec", WithPositions({0, 1}));
    // The same file chosen again and a refused name both close what was loaded.
    for (const fs::path& next : {loaded, dir / "refused.txt"}) {
        ChooseAndLoad(loaded);
        ASSERT_TRUE(form->State.DataFileOpen);
        const QString countShown = Text("RecordCountLabel");
        Choose(next);
        EXPECT_FALSE(form->State.DataFileOpen) << next;
        EXPECT_FALSE(form->State.DataFile.IsOpen()) << next;
        for (const char* name : NavigationGroup)
            EXPECT_TRUE(Hidden(name)) << name;
        // What the last load showed stays on display.
        EXPECT_EQ(Text("RecordCountLabel"), countShown);
        EXPECT_EQ(form->State.RecordCount, 2);
    }
    // Nothing is open any more, so a further choice closes nothing.
    Choose(loaded);
    EXPECT_TRUE(Control("LoadButton")->isEnabled());
}

}  // namespace
