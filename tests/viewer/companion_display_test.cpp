#include <cerrno>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>

#include "records/record_writer.h"
#include "records/too_many_records.h"
#include "tests/support/fifo_guard.h"
#include "tests/support/socket_file.h"
#include "tests/support/sparse_file.h"
#include "tests/viewer/display_fixture.h"
#include "viewer/viewer_constants.h"

namespace fs = std::filesystem;

namespace {

using CompanionDisplayTest = RecordDisplayTest;

// The companion part of a run of flagged records. Each row's extras that were
// shown by the row before are hidden and emptied when they are not above the
// threshold. The reads are the search's probes plus one more read of the
// found record (first probe of a 4-record file: record 1).
TEST_F(CompanionDisplayTest, ShowsTheCompanionRecordWithTheSameKey)
{
    WriteCompanion(std::vector<CompanionRecord>{
        Companion(10, 2.0f, std::numeric_limits<float>::infinity(), 0.5f, -0.0f),
        Companion(20, -0.0f, 0.0f, FloatNaN, -SmallestFloat),
        Companion(30, 123456.789f, FloatNaN, 1.0f, -1.0f),
        Companion(40, 1.5f, 0.125f, SmallestFloat, 123456.789f),
    });
    const struct {
        const char* what;
        DataRecord record;
        std::vector<std::string> states;  // CompValueLabel, CompExtra1Label, CompExtra2Label, CompExtra3Label
        std::vector<std::int32_t> reads;
    } rows[] = {
        {"all extras above the threshold, the smallest single included",
         Flagged(40, 0x08),
         {ShownAs(Pad(5) + "1.500"), ShownAs(Pad(6) + "0.13"), ShownAs(Pad(6) + "0.00"), ShownAs(Pad(1) + "123456.80")},
         {1, 2, 3, 3}},
        {"extras at the threshold, NaN and below it",
         Flagged(20, 0x08),
         {ShownAs(Pad(4) + "-0.000"), HiddenWith(""), HiddenWith(""), HiddenWith("")},
         {1, 1}},
        // A single keeps 7 significant digits: 123456.7890625 shows as 123456.8.
        {"one extra above the threshold",
         Flagged(30, 0x08),
         {ShownAs("123456.800"), HiddenWith(""), ShownAs(Pad(6) + "1.00"), HiddenWith("")},
         {1, 2, 2}},
        {"no companion record has the key",
         Flagged(25, 0x08),
         {ShownAs("no companion"), HiddenWith(""), HiddenWith(""), HiddenWith("")},
         {1, 2, 1, 1, 1}},
        {"infinity is above the threshold, bits 6 and 7 change nothing",
         Flagged(10, 0xC8),
         {ShownAs(Pad(5) + "2.000"), ShownAs(Pad(6) + "+Inf"), ShownAs(Pad(6) + "0.50"), HiddenWith("")},
         {1, 0, 0}},
        {"the flag clear: no lookup",
         Flagged(10, 0x00),
         {HiddenWith(""), HiddenWith(""), HiddenWith(""), HiddenWith("")},
         {}},
    };
    std::vector<DataRecord> records;
    for (const auto& row : rows)
        records.push_back(row.record);
    StartWatched();
    ChooseAndLoad(WriteData("companions.rec", records));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto n = static_cast<std::int32_t>(i) + 1;
        if (n > 1)
            Show(n);
        std::vector<std::string> states;
        for (const char* name : CompanionDisplays)
            states.push_back(Snapshot().at(name));
        EXPECT_EQ(states, rows[i].states) << rows[i].what;
        EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{n - 1}) << rows[i].what;
        EXPECT_EQ(TakeCompanionReads(), rows[i].reads) << rows[i].what;
    }
}

// A companion file that can't be used at start-up is reported once, like
// one that can't be opened, and leaves the viewer without one: a flagged
// record then finds nothing and reads nothing, even once a usable file has
// appeared. None of these may hang the start-up or wrap the count.
TEST_F(CompanionDisplayTest, WithoutAUsableCompanionFileAtStartUpNoRecordHasACompanion)
{
    const fs::path path = dir / CompanionFileName;
    std::optional<FifoGuard> fifo;
    std::optional<SocketFile> socket;
    const auto sparse = [&](std::uint64_t Records) {
        return [&, Records] { WriteSparseFile(path, Records * CompanionRecord::Size); };
    };
    const std::uint64_t tooMany = std::uint64_t{MaxRecordCount} + 1;
    const std::uint64_t wrapsToOne = (std::uint64_t{1} << 32) + 1;
    const struct {
        const char* what;
        std::function<void()> make;
        std::string message;
    } cases[] = {
        {"missing", [] {}, IoErrorMessage(IoCode::FileNotFound, ENOENT)},
        {"a FIFO", [&] { fifo.emplace(path); }, IoErrorMessage(IoCode::AccessDenied)},
        {"a socket", [&] { socket.emplace(path); }, IoErrorMessage(IoCode::AccessDenied)},
        {"a symbolic-link loop", [&] { fs::create_symlink(CompanionFileName, path); },
         IoErrorMessage(IoCode::GeneralFailure, ELOOP)},
        {"2^31 records", sparse(tooMany), TooManyRecords(CompanionFileName, tooMany).what()},
        {"2^32 + 1 records", sparse(wrapsToOne), TooManyRecords(CompanionFileName, wrapsToOne).what()},
    };
    for (const auto& c : cases) {
        fs::remove(path);
        c.make();
        {
            ErrorReportAnswer report;
            StartWatched();
            ASSERT_EQ(report.Messages().size(), 1u) << c.what;
            EXPECT_EQ(report.Messages()[0].toStdString(), c.message) << c.what;
            EXPECT_FALSE(report.Messages()[0].contains(QStringLiteral("I/O error"))) << c.what;
        }
        if (fifo) {
            EXPECT_FALSE(fifo->SteppedIn()) << "the start-up waited for a writer";
        }
        fifo.reset();
        socket.reset();
        EXPECT_FALSE(form->State.CompanionFile.IsOpen()) << c.what;
        EXPECT_EQ(form->State.CompanionCount, 0) << c.what;

        fs::remove(path);
        WriteCompanion(std::vector<CompanionRecord>{Companion(10, 1.5f, 1.0f, 1.0f, 1.0f)});
        ChooseAndLoad(WriteData("one.rec", std::vector<DataRecord>{Flagged(10, 0x08)}));
        const DisplayStates states = Snapshot();
        EXPECT_EQ(states.at("CompValueLabel"), ShownAs("no companion")) << c.what;
        for (const char* extra : {"CompExtra1Label", "CompExtra2Label", "CompExtra3Label"})
            EXPECT_EQ(states.at(extra), HiddenWith("")) << c.what << ", " << extra;
        EXPECT_TRUE(TakeCompanionReads().empty()) << c.what;
    }
}

// 2^31 - 1 records is the most a companion file may hold: its count is taken
// whole and its last record is found and shown like any other.
TEST_F(CompanionDisplayTest, ACompanionFileOfTheLargestCountShowsItsLastRecord)
{
    const CompanionRecord::Bytes last = fixture::Encode(Companion(10, 2.5f, 0.0f, 0.0f, 0.0f));
    WriteSparseFile(dir / CompanionFileName, std::uint64_t{MaxRecordCount} * CompanionRecord::Size, last);
    ErrorReportAnswer report;
    StartWatched();
    EXPECT_EQ(form->State.CompanionCount, MaxRecordCount);
    ChooseAndLoad(WriteData("one.rec", std::vector<DataRecord>{Flagged(10, 0x08)}));
    EXPECT_TRUE(report.Messages().empty()) << report.Messages()[0].toStdString();
    EXPECT_EQ(Snapshot().at("CompValueLabel"), ShownAs(Pad(5) + "2.500"));
    const std::vector<std::int32_t> reads = TakeCompanionReads();
    ASSERT_GE(reads.size(), 2u);
    // The search's last probe, then the caller's read of the record it found.
    EXPECT_EQ(reads[reads.size() - 2], MaxRecordCount - 1);
    EXPECT_EQ(reads.back(), MaxRecordCount - 1);
}

// The count taken at start-up outlives the file's length: a probe past the new
// end fails after the data part is written and after the value display has
// been made visible, and nothing of the companion part is written.
TEST_F(CompanionDisplayTest, ACompanionFileCutShortAfterStartUpFailsTheLookup)
{
    WriteCompanion(std::vector<CompanionRecord>{
        Companion(10, 0.0f, 0.0f, 0.0f, 0.0f),
        Companion(20, 0.0f, 0.0f, 0.0f, 0.0f),
        Companion(30, 0.0f, 0.0f, 0.0f, 0.0f),
        Companion(40, 1.5f, 0.125f, 2.5f, 0.0f),
    });
    StartWatched();
    DataRecord next = Flagged(10, 0x09);
    next.Scaled1 = 500;
    ChooseAndLoad(WriteData("cut.rec", std::vector<DataRecord>{Flagged(40, 0x08), next, Flagged(50, 0x00)}));
    TakeDataReads();
    TakeCompanionReads();
    fs::resize_file(dir / CompanionFileName, CompanionRecord::Size);  // the first probe, record 1, is gone

    ErrorReportAnswer report;
    Show(2);
    ASSERT_EQ(report.Messages().size(), 1u);
    EXPECT_EQ(report.Messages()[0], QString::fromStdString(IoErrorMessage(IoCode::ReadPastEnd)));
    EXPECT_EQ(TakeCompanionReads(), std::vector<std::int32_t>{1});
    DisplayStates states = Snapshot();
    EXPECT_EQ(states.at("KeyLabel"), ShownAs("10"));
    EXPECT_EQ(states.at("Scaled1Label"), ShownAs(Pad(4) + "0.500"));
    EXPECT_EQ(states.at("CompValueLabel"), ShownAs(Pad(5) + "1.500"));
    EXPECT_EQ(states.at("CompExtra1Label"), ShownAs(Pad(6) + "0.13"));
    EXPECT_EQ(states.at("CompExtra2Label"), ShownAs(Pad(6) + "2.50"));
    EXPECT_EQ(states.at("CompExtra3Label"), HiddenWith(""));

    // After a record without the flag, the failure reveals the empty display.
    Show(3);
    Show(2);
    EXPECT_EQ(report.Messages().size(), 2u);
    states = Snapshot();
    EXPECT_EQ(states.at("CompValueLabel"), ShownAs(""));
    EXPECT_EQ(states.at("CompExtra1Label"), HiddenWith(""));
    EXPECT_EQ(TakeDataReads(), (std::vector<std::int32_t>{1, 2, 1}));
}

}  // namespace
