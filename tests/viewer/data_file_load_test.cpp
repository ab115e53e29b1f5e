#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>

#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "records/record_writer.h"
#include "tests/viewer/window_fixture.h"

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

TEST_F(DataFileLoadTest, AFileRemovedAfterItsChoiceChangesNothing)
{
    ChooseAndLoad(WriteData("first.rec", WithPositions({1, 0})));
    const fs::path second = WriteData("second.rec", WithPositions({0, 1, 2}));
    Choose(second);
    fs::remove(second);

    ErrorReportAnswer report;
    Load();
    ASSERT_EQ(report.Messages().size(), 1u);
    EXPECT_EQ(report.Messages()[0], QString::fromStdString(IoErrorMessage(2)));
    EXPECT_TRUE(Control("LoadButton")->isEnabled());
    EXPECT_FALSE(form->State.DataFile.IsOpen());
    EXPECT_FALSE(form->State.DataFileOpen);
    EXPECT_EQ(form->State.RecordCount, 2);
    EXPECT_EQ(IndexOf(*form), (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(Text("RecordCountLabel"), "2");
    EXPECT_EQ(Control<QSlider>("RecordTrackBar")->maximum(), 2);
    EXPECT_TRUE(Hidden("RecordNoEdit"));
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
    fixture::WriteBytes(path, {});
    fs::resize_file(path, std::uintmax_t{39} * 1'000'000'000);  // sparse: 4 GB of index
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
