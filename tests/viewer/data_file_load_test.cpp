#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>

#include <functional>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "records/too_many_records.h"
#include "tests/support/fifo_guard.h"
#include "tests/support/socket_file.h"
#include "tests/support/sparse_file.h"
#include "tests/viewer/display_fixture.h"
#include "viewer/viewer_constants.h"

namespace fs = std::filesystem;

// AddressSanitizer reserves terabytes of address space for its shadow memory,
// so a capped address space fails its own allocations first. GCC tells of it
// with a macro; clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define RECVIEW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECVIEW_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

using DataFileLoadTest = WindowFixture;

std::vector<std::int32_t> IndexOf(const TMainForm& Form)
{
    std::vector<std::int32_t> records;
    for (const OrderEntry& e : Form.State.OrderIndex)
        records.push_back(e.RecordNo);
    return records;
}

TEST_F(DataFileLoadTest, BringsUpTheCountAndTheNavigationGroup)
{
    std::vector<DataRecord> records(10);
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].OrderPos = static_cast<std::uint16_t>(i);
    ChooseAndLoad(WriteData("ten.rec", records));

    EXPECT_EQ(form->State.RecordCount, 10);
    EXPECT_EQ(Text("RecordCountLabel"), "10");
    auto* bar = Control<QSlider>("RecordTrackBar");
    EXPECT_EQ(bar->maximum(), 10);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_FALSE(Control("LoadButton")->isEnabled());
    for (const char* name : {"RecordNoEdit", "NavButton1", "NavButton2", "RecordTrackBar"})
        EXPECT_FALSE(Hidden(name)) << name;
    EXPECT_TRUE(form->State.DataFileOpen);
    EXPECT_EQ(Text("RecordNoEdit"), "1");
}

TEST_F(DataFileLoadTest, EachEntryNamesTheLastRecordThatClaimsIt)
{
    const struct {
        const char* what;
        std::vector<DataRecord> records;
        std::vector<std::int32_t> index;
    } cases[] = {
        {"a permutation", WithPositions({2, 0, 1}), {1, 2, 0}},
        {"a shared position", WithPositions({0, 0, 1}), {1, 2, 0}},
        {"positions past the end claim nothing", WithPositions({5, 0, 65535}), {1, 0, 0}},
    };
    for (const auto& c : cases) {
        StartWindow();  // a first load: unclaimed entries name record 0
        ChooseAndLoad(WriteData("d.rec", c.records));
        EXPECT_EQ(IndexOf(*form), c.index) << c.what;
    }
}

TEST_F(DataFileLoadTest, UnclaimedEntriesKeepWhatAnEarlierLoadPutThere)
{
    ChooseAndLoad(WriteData("five.rec", WithPositions({4, 3, 2, 1, 0})));
    ChooseAndLoad(WriteData("three.rec", WithPositions({0, 0, 0})));
    // Entry 1 still names record 3 of the first file, past the end of this one.
    EXPECT_EQ(IndexOf(*form), (std::vector<std::int32_t>{2, 3, 2}));

    StartWindow();
    ChooseAndLoad(WriteData("two.rec", WithPositions({1, 0})));
    ChooseAndLoad(WriteData("four.rec", WithPositions({0, 1, 0, 1})));
    EXPECT_EQ(IndexOf(*form), (std::vector<std::int32_t>{2, 3, 0, 0}));
}

TEST_F(DataFileLoadTest, EntriesBeyondTheLastOrderPositionAreNeverClaimed)
{
    constexpr std::size_t count = 65536 + 3;
    std::vector<DataRecord> records(count);
    for (std::size_t i = 0; i < count; ++i)
        records[i].OrderPos = static_cast<std::uint16_t>(count - 1 - i);  // wraps past 65535
    ChooseAndLoad(WriteData("big.rec", records));
    ASSERT_EQ(form->State.OrderIndex.size(), count);
    EXPECT_EQ(form->State.OrderIndex[65536].RecordNo, 0);
    EXPECT_EQ(form->State.OrderIndex[65538].RecordNo, 0);
    EXPECT_EQ(form->State.OrderIndex[0].RecordNo, static_cast<std::int32_t>(count - 1));
}

// What the open command accepted may be gone or replaced by the time of the
// load. A FIFO in its place must be refused at once: an open that waited for
// a writer would freeze the window. A socket is refused as a FIFO is.
TEST_F(DataFileLoadTest, AFileReplacedAfterItsChoiceIsRefusedAndChangesNothing)
{
    std::optional<FifoGuard> fifo;
    std::optional<SocketFile> socket;
    const struct {
        const char* what;
        std::function<void(const fs::path&)> replace;
        std::string message;
    } cases[] = {
        {"removed", [](const fs::path&) {}, IoErrorMessage(IoCode::FileNotFound, ENOENT)},
        {"a FIFO in its place", [&](const fs::path& Path) { fifo.emplace(Path); },
         IoErrorMessage(IoCode::AccessDenied)},
        {"a socket in its place", [&](const fs::path& Path) { socket.emplace(Path); },
         IoErrorMessage(IoCode::AccessDenied)},
    };
    for (const auto& c : cases) {
        StartWindow();
        ChooseAndLoad(WriteData("first.rec", WithPositions({1, 0})));
        const fs::path second = WriteData("second.rec", WithPositions({0, 1, 2}));
        Choose(second);
        fs::remove(second);
        c.replace(second);

        ErrorReportAnswer report;
        Load();
        if (fifo) {
            EXPECT_FALSE(fifo->SteppedIn()) << "the load waited for a writer";
        }
        fifo.reset();
        socket.reset();
        ASSERT_EQ(report.Messages().size(), 1u) << c.what;
        EXPECT_EQ(report.Messages()[0].toStdString(), c.message) << c.what;
        EXPECT_TRUE(Control("LoadButton")->isEnabled()) << c.what;
        EXPECT_FALSE(form->State.DataFile.IsOpen()) << c.what;
        EXPECT_FALSE(form->State.DataFileOpen) << c.what;
        EXPECT_EQ(form->State.RecordCount, 2) << c.what;
        EXPECT_EQ(IndexOf(*form), (std::vector<std::int32_t>{1, 0})) << c.what;
        EXPECT_EQ(Text("RecordCountLabel"), "2") << c.what;
        EXPECT_EQ(Bar()->maximum(), 2) << c.what;
        EXPECT_TRUE(Hidden("RecordNoEdit")) << c.what;
        fs::remove(second);
    }
}

// Counts and record numbers are signed 32-bit. A file of more records than
// that fails its load before anything changes, instead of loading with a
// wrapped count: 2^31 records as a negative count that drags the track bar's
// minimum down for the rest of the run, 2^32 + 3 as 3 records.
TEST_F(DataFileLoadTest, AFileOfMoreRecordsThanTheViewerCanNumberFailsTheLoad)
{
    const fs::path five = WriteData("five.rec", WithPositions({4, 3, 2, 1, 0}));
    ChooseAndLoad(five);
    const fs::path huge = dir / "huge.rec";
    for (const std::uint64_t records : {std::uint64_t{MaxRecordCount} + 1, (std::uint64_t{1} << 32) + 3}) {
        WriteSparseFile(huge, records * DataRecord::Size);
        Choose(huge);
        ErrorReportAnswer report;
        Load();
        ASSERT_EQ(report.Messages().size(), 1u) << records;
        EXPECT_EQ(report.Messages()[0].toStdString(), TooManyRecords(huge.string(), records).what());
        EXPECT_FALSE(form->State.DataFile.IsOpen()) << records;
        EXPECT_FALSE(form->State.DataFileOpen) << records;
        EXPECT_TRUE(Control("LoadButton")->isEnabled()) << records;
        EXPECT_EQ(form->State.RecordCount, 5) << records;
        EXPECT_EQ(IndexOf(*form), (std::vector<std::int32_t>{4, 3, 2, 1, 0})) << records;
        EXPECT_EQ(Text("RecordCountLabel"), "5") << records;
        EXPECT_EQ(Bar()->maximum(), 5) << records;
        EXPECT_EQ(Bar()->minimum(), 1) << records;
        EXPECT_TRUE(Hidden("RecordTrackBar")) << records;
    }

    // The next file loads as if the huge one had never been tried: the thumb
    // dragged to the left end shows the first record.
    ChooseAndLoad(five);
    StandAt(3);
    Bar()->setValue(Bar()->minimum());
    EXPECT_EQ(form->State.CurrentRecord, 1);
    EXPECT_EQ(Text("RecordNoEdit"), "1");
}

TEST_F(DataFileLoadTest, AFileThatShrankToNothingLoadsNoRecords)
{
    ChooseAndLoad(WriteData("first.rec", WithPositions({0, 1, 2, 3, 4})));
    const fs::path empty = WriteData("empty.rec", WithPositions({0}));
    Choose(empty);
    fs::resize_file(empty, 0);
    Load();
    EXPECT_EQ(form->State.RecordCount, 0);
    EXPECT_TRUE(form->State.OrderIndex.empty());
    EXPECT_EQ(Text("RecordCountLabel"), "0");
    auto* bar = Control<QSlider>("RecordTrackBar");
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(form->State.DataFileOpen);
    EXPECT_FALSE(Hidden("RecordNoEdit"));
    // No record of this file can be shown, so nothing of the last one may
    // stay on screen under its name.
    for (const char* name : Displays)
        EXPECT_EQ(Text(name), "") << name;
}

TEST_F(DataFileLoadTest, ATrailingPartialRecordIsNotCounted)
{
    const fs::path path = WriteData("grown.rec", WithPositions({1, 0}));
    Choose(path);
    fs::resize_file(path, 2 * 39 + 20);
    Load();
    EXPECT_EQ(form->State.RecordCount, 2);
    EXPECT_EQ(IndexOf(*form), (std::vector<std::int32_t>{1, 0}));
    EXPECT_TRUE(form->State.DataFileOpen);
}

// The index keeps no memory of a larger file loaded before.
TEST_F(DataFileLoadTest, AShorterFileReleasesTheIndexEntriesItNoLongerNeeds)
{
    ChooseAndLoad(WriteData("long.rec", std::vector<DataRecord>(5000)));
    ChooseAndLoad(WriteData("short.rec", WithPositions({1, 0, 2})));
    EXPECT_EQ(IndexOf(*form), (std::vector<std::int32_t>{1, 0, 2}));
    EXPECT_EQ(form->State.OrderIndex.capacity(), 3u);
}

// A first record that can't be shown is reported once, and the load still
// ends with the file loaded, so that the user can move to the records that
// can be shown.
TEST_F(DataFileLoadTest, AFirstRecordThatCanNotBeShownLeavesTheFileLoaded)
{
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::vector<DataRecord> records;
        QString keyShown;
        QString keyOfRecord2;
    } cases[] = {
        {"index entry 0 names a record of the earlier, longer file",
         [this] {
             ChooseAndLoad(WriteData("five.rec", WithPositions({4, 3, 2, 1, 0})));
             Control<QCheckBox>("OrderedCheckBox")->click();
         },
         WithPositions({1, 2, 2}), "", "1000"},
        {"the companion file was cut short after start-up",
         [this] {
             ChooseAndLoad(WriteData("five.rec", WithPositions({4, 3, 2, 1, 0})));
             fs::resize_file(dir / CompanionFileName, CompanionRecord::Size);
         },
         {Flagged(40, DataRecord::HasCompanion), Flagged(7, 0)},
         "40",
         "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteCompanion(std::vector<CompanionRecord>{Companion(10, 0, 0, 0, 0), Companion(20, 0, 0, 0, 0),
                                                    Companion(30, 0, 0, 0, 0), Companion(40, 1, 0, 0, 0)});
        StartWindow();
        c.prepare();
        const fs::path next = WriteData("next.rec", c.records);
        Choose(next);

        ErrorReportAnswer report;
        Load();
        ASSERT_EQ(report.Messages().size(), 1u);
        EXPECT_EQ(report.Messages()[0], QString::fromStdString(IoErrorMessage(IoCode::ReadPastEnd)));
        EXPECT_TRUE(form->State.DataFileOpen);
        EXPECT_FALSE(Control("LoadButton")->isEnabled());
        for (const char* name : {"RecordNoEdit", "NavButton1", "NavButton2", "RecordTrackBar"})
            EXPECT_FALSE(Hidden(name)) << name;
        EXPECT_EQ(Text("RecordCountLabel"), QString::number(c.records.size()));
        EXPECT_EQ(Text("KeyLabel"), c.keyShown);
        EXPECT_EQ(Text("Value1Label"), QString::fromStdString(c.keyShown.isEmpty() ? "" : Pad(1) + "0.00000000000"));

        form->MouseWheelNext();
        EXPECT_EQ(report.Messages().size(), 1u);
        EXPECT_EQ(form->State.CurrentRecord, 2);
        EXPECT_EQ(Text("KeyLabel"), c.keyOfRecord2);
    }
}

// The file shrinks while the index is being built: the load stops at the
// failing read, closes the file and leaves the user free to try again.
TEST_F(DataFileLoadTest, AReadThatFailsMidwayEndsTheLoadAndClosesTheFile)
{
    const fs::path path = WriteData("shrinking.rec", WithPositions({3, 2, 1, 0}));
    Choose(path);
    form->State.DataFile.SetReadObserver([&](std::int64_t Offset) {
        if (Offset == 2 * 39)
            fs::resize_file(path, 2 * 39);
    });
    ErrorReportAnswer report;
    Load();
    ASSERT_EQ(report.Messages().size(), 1u);
    EXPECT_EQ(report.Messages()[0], QString::fromStdString(IoErrorMessage(100)));
    EXPECT_FALSE(form->State.DataFile.IsOpen());
    EXPECT_FALSE(form->State.DataFileOpen);
    EXPECT_EQ(form->State.RecordCount, 4);
    EXPECT_EQ(IndexOf(*form), (std::vector<std::int32_t>{0, 0, 1, 0}));
    EXPECT_TRUE(Control("LoadButton")->isEnabled());
    EXPECT_TRUE(Hidden("RecordTrackBar"));
}

#if !defined(RECVIEW_ADDRESS_SANITIZER)
// An index too large for the memory the process may have is an error report,
// not a crash. Run apart, with its address space capped.
TEST_F(DataFileLoadTest, AnIndexThatDoesNotFitIsReportedAsOutOfMemory)
{
    const fs::path path = dir / "huge.rec";
    WriteSparseFile(path, std::uintmax_t{DataRecord::Size} * 1'000'000'000);  // 4 GB of index
    StartWindow();
    const auto loadWithCappedMemory = [&] {
        rlimit cap{};
        cap.rlim_cur = cap.rlim_max = std::uintmax_t{2} << 30;
        if (::setrlimit(RLIMIT_AS, &cap) != 0) {
            // Without the cap the load would take the machine's memory, not fail.
            std::fprintf(stderr, "could not cap the address space: %s\n", std::strerror(errno));
            std::_Exit(2);
        }
        ErrorReportAnswer report;
        ChooseAndLoad(path);
        const bool reported = report.Messages().size() == 1 && report.Messages()[0] == "Out of memory";
        std::_Exit(reported && !form->State.DataFileOpen && !form->State.DataFile.IsOpen() ? 0 : 1);
    };
    EXPECT_EXIT(loadWithCappedMemory(), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
