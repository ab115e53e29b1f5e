#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <QCheckBox>

#include "tests/viewer/display_fixture.h"

namespace fs = std::filesystem;

namespace {

using OrderedDisplayTest = RecordDisplayTest;

// Three records with their own values in every display; records 0 and 1
// have companion records. Positions 2, 0, 1: entry 0 names record 1, entry 1
// record 2, entry 2 record 0.
std::vector<DataRecord> Ordered()
{
    const std::uint16_t positions[] = {2, 0, 1};
    const std::uint8_t flags[] = {0x3F, 0x09, 0x00};
    std::vector<DataRecord> records(3);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto k = static_cast<std::int16_t>(i + 1);
        const auto s = static_cast<std::int16_t>(k * 111);
        records[i] = Filled(1000 + i, flags[i], {k + 0.5, -1.0 * k, s, s, s, s, s, s});
        records[i].OrderPos = positions[i];
    }
    return records;
}
const CompanionRecord OrderedCompanions[] = {
    Companion(1000, 1.0f, 1.0f, 1.0f, 1.0f),
    Companion(1001, 2.0f, 0.0f, 2.0f, 0.0f),
};

// Index order must fetch the whole record that the entry names, so each
// record number shows exactly what file order shows for that record.
TEST_F(OrderedDisplayTest, InIndexOrderShowsTheRecordThatTheEntryNames)
{
    WriteCompanion(OrderedCompanions);
    StartWatched();
    ChooseAndLoad(WriteData("ordered.rec", Ordered()));
    std::vector<DisplayStates> fileRecord(3);
    for (std::int32_t n = 1; n <= 3; ++n) {
        if (n > 1)
            Show(n);
        fileRecord[n - 1] = Snapshot();
        EXPECT_EQ(fileRecord[n - 1].at("KeyLabel"), ShownAs(std::to_string(999 + n)));
    }
    EXPECT_EQ(TakeDataReads(), (std::vector<std::int32_t>{0, 1, 2}));

    ClickOrdered();  // record 3 is on display: entry 2 names record 0
    EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{0});
    EXPECT_EQ(Snapshot(), fileRecord[0]);
    Show(1);
    EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{1});
    EXPECT_EQ(Snapshot(), fileRecord[1]);
    Show(2);
    EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{2});
    EXPECT_EQ(Snapshot(), fileRecord[2]);

    ClickOrdered();  // back to file order at record 2
    EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{1});
    EXPECT_EQ(Snapshot(), fileRecord[1]);
    EXPECT_EQ(Text("RecordNoEdit"), "2");
}

// With no data file loaded the option has nothing to show: reading would only
// raise an error (the test main fails any report).
TEST_F(OrderedDisplayTest, TheOptionShowsTheRecordAgainOnlyWhileAFileIsLoaded)
{
    WriteCompanion(OrderedCompanions);
    StartWatched();
    const DisplayStates layout = Snapshot();
    ClickOrdered();
    ClickOrdered();
    EXPECT_TRUE(TakeDataReads().empty());
    EXPECT_EQ(Snapshot(), layout);

    const fs::path path = WriteData("ordered.rec", Ordered());
    ChooseAndLoad(path);
    Show(2);
    TakeDataReads();
    Choose(std::nullopt);  // a cancelled open leaves the file loaded
    ClickOrdered();
    EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{2});

    Choose(path);  // a confirmed open closes it
    const DisplayStates shown = Snapshot();
    TakeCompanionReads();
    ClickOrdered();
    EXPECT_FALSE(Control<QCheckBox>("OrderedCheckBox")->isChecked());
    EXPECT_TRUE(TakeDataReads().empty());
    EXPECT_TRUE(TakeCompanionReads().empty());
    EXPECT_EQ(Snapshot(), shown);
}

// Entries that a new, shorter file does not claim keep record numbers from the
// file before; showing one is a read past the end, reported once, before any
// display has changed.
TEST_F(OrderedDisplayTest, AnEntryPastTheEndOfTheFileIsReportedAndChangesNoDisplay)
{
    StartWatched();
    ChooseAndLoad(WriteData("five.rec", WithPositions({4, 3, 2, 1, 0})));
    ChooseAndLoad(WriteData("three.rec", WithPositions({0, 0, 0})));  // entry 1 still names record 3
    Show(2);
    TakeDataReads();
    const DisplayStates before = Snapshot();

    ErrorReportAnswer report;
    ClickOrdered();
    ASSERT_EQ(report.Messages().size(), 1u);
    EXPECT_EQ(report.Messages()[0], QString::fromStdString(IoErrorMessage(IoCode::ReadPastEnd)));
    EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{3});
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(TakeCompanionReads().empty());
}

// Nothing is kept from one call to the next: the same record shown again in
// index order reads both files again and leaves the same displays.
TEST_F(OrderedDisplayTest, TheSameRecordTwiceLeavesTheSameDisplays)
{
    WriteCompanion(OrderedCompanions);
    StartWatched();
    ChooseAndLoad(WriteData("ordered.rec", Ordered()));
    TakeDataReads();
    TakeCompanionReads();
    ClickOrdered();  // entry 0 names record 1, which is not record 0 of the file order
    const DisplayStates first = Snapshot();
    EXPECT_EQ(first.at("KeyLabel"), ShownAs("1001"));
    EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{1});
    const std::vector<std::int32_t> lookup = TakeCompanionReads();
    EXPECT_EQ(lookup, (std::vector<std::int32_t>{0, 1, 1}));

    form->ShowRecord(1);
    EXPECT_EQ(Snapshot(), first);
    EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{1});
    EXPECT_EQ(TakeCompanionReads(), lookup);
}

}  // namespace
