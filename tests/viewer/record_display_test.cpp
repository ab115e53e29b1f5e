#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QLineEdit>

#include "tests/support/fixture_writer.h"
#include "tests/viewer/window_fixture.h"
#include "viewer/viewer_constants.h"

namespace fs = std::filesystem;

namespace {

constexpr float FloatNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float SmallestFloat = std::numeric_limits<float>::denorm_min();
constexpr std::int16_t Int16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t Int16Max = std::numeric_limits<std::int16_t>::max();

// In the order in which a record is written into them.
constexpr const char* Displays[] = {
    "KeyLabel",     "Value1Label",    "Value2Label",     "Scaled1Label",    "Int1Label",
    "Int2Label",    "Scaled2Label",   "Scaled3Label",    "Scaled4Label",    "CompValueLabel",
    "CompExtra1Label", "CompExtra2Label", "CompExtra3Label",
};
constexpr const char* CompanionDisplays[] = {"CompValueLabel", "CompExtra1Label", "CompExtra2Label", "CompExtra3Label"};

// Each display as "shown '<text>'" or "hidden '<text>'", so that one comparison
// covers the text and the visibility and a mismatch prints both.
using DisplayStates = std::map<std::string, std::string>;

std::string ShownAs(const std::string& Text) { return "shown '" + Text + "'"; }
std::string HiddenWith(const std::string& Text) { return "hidden '" + Text + "'"; }
std::string Pad(std::size_t Blanks) { return std::string(Blanks, ' '); }

bool IsCompanionDisplay(const std::string& Name)
{
    return std::ranges::find(CompanionDisplays, Name) != std::end(CompanionDisplays);
}

CompanionRecord Companion(std::uint64_t Key, float Value, float Extra1, float Extra2, float Extra3)
{
    CompanionRecord r;
    r.Key = Key;
    r.Value = Value;
    r.Extra1 = Extra1;
    r.Extra2 = Extra2;
    r.Extra3 = Extra3;
    return r;
}

DataRecord Flagged(std::uint64_t Key, std::uint8_t Flags)
{
    DataRecord r;
    r.Key = Key;
    r.Flags = Flags;
    return r;
}

class RecordDisplayTest : public WindowFixture {
protected:
    // Starts the window and from then on keeps the record number of every
    // read of the companion file.
    void StartWatched()
    {
        StartWindow();
        form->State.CompanionFile.SetReadObserver([this](std::int64_t Offset) {
            companionReads_.push_back(static_cast<std::int32_t>(Offset / CompanionRecord::Size));
        });
    }
    std::vector<std::int32_t> TakeCompanionReads() { return std::exchange(companionReads_, {}); }

    // Writes N into the record-number box; its change handler shows the record.
    void Show(std::int32_t N)
    {
        auto* box = Control<QLineEdit>("RecordNoEdit");
        // Writing the text the box already holds raises no change event.
        EXPECT_NE(box->text(), QString::number(N)) << "the box already holds " << N;
        box->setText(QString::number(N));
    }
    void ClickOrdered() { Control<QCheckBox>("OrderedCheckBox")->click(); }

    DisplayStates Snapshot() const
    {
        DisplayStates states;
        for (const char* name : Displays) {
            const std::string text = Text(name).toStdString();
            states[name] = Hidden(name) ? HiddenWith(text) : ShownAs(text);
        }
        return states;
    }

private:
    std::vector<std::int32_t> companionReads_;
};

// The fields that the data displays show, in the record's order.
struct Fields {
    double value1, value2;
    std::int16_t scaled1, int1, int2, scaled2, scaled3, scaled4;
};

DataRecord Filled(std::uint64_t Key, std::uint8_t Flags, const Fields& F)
{
    DataRecord r = Flagged(Key, Flags);
    r.Value1 = F.value1;
    r.Value2 = F.value2;
    r.Scaled1 = F.scaled1;
    r.Int1 = F.int1;
    r.Int2 = F.int2;
    r.Scaled2 = F.scaled2;
    r.Scaled3 = F.scaled3;
    r.Scaled4 = F.scaled4;
    return r;
}

// A record that fills every display, so that the record after it shows what
// it hides and what it empties. Its companion record has key 10.
DataRecord Primer() { return Filled(10, 0x3F, {1.5, -2.5, 1234, 5, -5, 6, 12345, -5}); }
// Records whose companion record has key 20, with other values in every field.
DataRecord Other(std::uint8_t Flags) { return Filled(20, Flags, {2.0, -3.0, 2000, 7, -7, 250, -250, 1}); }

struct PrimerAndOther {
    std::string primer, other;
};
// What each display shows for the two. Only Extra1 of the companion record
// of Other() lies above the threshold.
const std::map<std::string, PrimerAndOther> Texts = {
    {"KeyLabel", {"10", "20"}},
    {"Value1Label", {Pad(1) + "1.50000000000", Pad(1) + "2.00000000000"}},
    {"Value2Label", {"-2.50000000000", "-3.00000000000"}},
    {"Scaled1Label", {Pad(4) + "1.234", Pad(4) + "2.000"}},
    {"Int1Label", {Pad(13) + "5", Pad(13) + "7"}},
    {"Int2Label", {Pad(12) + "-5", Pad(12) + "-7"}},
    {"Scaled2Label", {Pad(2) + "0.060", Pad(2) + "2.500"}},
    {"Scaled3Label", {"123.450", Pad(1) + "-2.500"}},
    {"Scaled4Label", {Pad(1) + "-0.050", Pad(2) + "0.010"}},
    {"CompValueLabel", {Pad(5) + "1.500", Pad(4) + "-0.000"}},
    {"CompExtra1Label", {Pad(6) + "0.13", Pad(6) + "0.00"}},
    {"CompExtra2Label", {Pad(6) + "2.50", {}}},
    {"CompExtra3Label", {Pad(1) + "123456.80", {}}},
};

const CompanionRecord PrimerAndOtherCompanions[] = {
    Companion(10, 1.5f, 0.125f, 2.5f, 123456.789f),
    Companion(20, -0.0f, SmallestFloat, 0.0f, FloatNaN),
};

constexpr const char* AlwaysShown[] = {"KeyLabel", "Value1Label", "Value2Label", "Scaled2Label"};

DisplayStates PrimerShown()
{
    DisplayStates states;
    for (const auto& [name, text] : Texts)
        states[name] = ShownAs(text.primer);
    return states;
}

// What a record of Other() shows right after Primer(): the displays named in
// Shown and those shown always with its own texts, hidden data displays still
// with the primer's texts, hidden companion displays empty.
DisplayStates AfterPrimer(std::vector<std::string> Shown)
{
    Shown.insert(Shown.end(), std::begin(AlwaysShown), std::end(AlwaysShown));
    DisplayStates expected;
    for (const char* name : Displays) {
        if (std::find(Shown.begin(), Shown.end(), name) != Shown.end())
            expected[name] = ShownAs(Texts.at(name).other);
        else
            expected[name] = HiddenWith(IsCompanionDisplay(name) ? "" : Texts.at(name).primer);
    }
    return expected;
}

TEST_F(RecordDisplayTest, EachFlagBitShowsItsOwnDisplays)
{
    const std::vector<std::string> all = {"Scaled1Label", "Int1Label",      "Int2Label",      "Scaled3Label",
                                          "Scaled4Label", "CompValueLabel", "CompExtra1Label"};
    const struct {
        std::uint8_t flags;
        std::vector<std::string> shown;
    } cases[] = {
        {0x00, {}},
        // Bits 6 and 7 mean nothing.
        {0x40, {}},
        {0x80, {}},
        {0xC0, {}},
        {0x01, {"Scaled1Label"}},
        {0x02, {"Int1Label"}},
        {0x04, {"Int2Label"}},
        {0x08, {"CompValueLabel", "CompExtra1Label"}},
        {0x10, {"Scaled3Label"}},
        {0x20, {"Scaled4Label"}},
        {0x3F, all},
        {0xFF, all},
    };
    std::vector<DataRecord> records = {Primer()};
    for (const auto& c : cases)
        records.push_back(Other(c.flags));
    WriteCompanion(PrimerAndOtherCompanions);
    StartWatched();
    ChooseAndLoad(WriteData("flags.rec", records));
    ASSERT_EQ(Snapshot(), PrimerShown());
    EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{0});

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto n = static_cast<std::int32_t>(i) + 2;
        Show(n);
        EXPECT_EQ(Snapshot(), AfterPrimer(cases[i].shown)) << "flags " << int{cases[i].flags};
        EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{n - 1}) << "flags " << int{cases[i].flags};
        Show(1);
        TakeDataReads();
    }
}

// Once hidden, a data display holds a stale text; showing it again must
// write the new record's value, not just reveal the old one.
TEST_F(RecordDisplayTest, ADisplayHiddenForOneRecordShowsTheValueOfTheNext)
{
    WriteCompanion(PrimerAndOtherCompanions);
    StartWatched();
    ChooseAndLoad(WriteData("three.rec", std::vector<DataRecord>{Primer(), Other(0x00), Other(0x3F)}));
    Show(2);
    EXPECT_EQ(Snapshot(), AfterPrimer({}));
    Show(3);
    EXPECT_EQ(Snapshot(), AfterPrimer({"Scaled1Label", "Int1Label", "Int2Label", "Scaled3Label", "Scaled4Label",
                                       "CompValueLabel", "CompExtra1Label"}));
    EXPECT_EQ(TakeDataReads(), (std::vector<std::int32_t>{0, 1, 2}));
}

// Which field goes to which display, with which width, decimals and divisor,
// through the edge values of each field type.
TEST_F(RecordDisplayTest, WritesEachFieldByItsOwnTextForm)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* display;
        void (*set)(DataRecord&);
        std::string text;
    } cases[] = {
        {"KeyLabel", [](DataRecord& r) { r.Key = 0; }, "0"},
        {"KeyLabel", [](DataRecord& r) { r.Key = std::numeric_limits<std::uint64_t>::max(); }, "18446744073709551615"},
        {"KeyLabel", [](DataRecord& r) { r.Key = std::uint64_t{1} << 63; }, "9223372036854775808"},
        {"Value1Label", [](DataRecord& r) { r.Value1 = 0.5; }, Pad(1) + "0.50000000000"},
        {"Value2Label", [](DataRecord& r) { r.Value2 = -123.25; }, "-123.25000000000"},  // wider than 14, not cut
        {"Value1Label", [](DataRecord& r) { r.Value1 = -0.0; }, "-0.00000000000"},
        {"Value2Label", [](DataRecord& r) { r.Value2 = -1e-20; }, "-0.00000000000"},
        {"Value1Label", [](DataRecord& r) { r.Value1 = 1e-20; }, Pad(1) + "0.00000000000"},
        // 15 significant digits of a double, then zeros.
        {"Value2Label", [](DataRecord& r) { r.Value2 = 1e15 / 3; }, "333333333333333.00000000000"},
        {"Value1Label", [](DataRecord& r) { r.Value1 = std::numeric_limits<double>::quiet_NaN(); }, Pad(11) + "NaN"},
        {"Value2Label", [](DataRecord& r) { r.Value2 = inf; }, Pad(10) + "+Inf"},
        {"Value1Label", [](DataRecord& r) { r.Value1 = 1e300; }, " 1.000000E+300"},
        {"Int1Label", [](DataRecord& r) { r.Int1 = Int16Min; }, Pad(8) + "-32768"},
        {"Int2Label", [](DataRecord& r) { r.Int2 = 0; }, Pad(13) + "0"},
        {"Int2Label", [](DataRecord& r) { r.Int2 = Int16Max; }, Pad(9) + "32767"},
        {"Scaled1Label", [](DataRecord& r) { r.Scaled1 = 62; }, Pad(4) + "0.062"},
        {"Scaled1Label", [](DataRecord& r) { r.Scaled1 = 1; }, Pad(4) + "0.001"},
        {"Scaled1Label", [](DataRecord& r) { r.Scaled1 = Int16Min; }, Pad(2) + "-32.768"},
        {"Scaled2Label", [](DataRecord& r) { r.Scaled2 = 0; }, Pad(2) + "0.000"},
        {"Scaled2Label", [](DataRecord& r) { r.Scaled2 = Int16Max; }, "327.670"},
        {"Scaled2Label", [](DataRecord& r) { r.Scaled2 = Int16Min; }, "-327.680"},
        {"Scaled3Label", [](DataRecord& r) { r.Scaled3 = -1; }, Pad(1) + "-0.010"},
        {"Scaled4Label", [](DataRecord& r) { r.Scaled4 = 1; }, Pad(2) + "0.010"},
    };
    std::vector<DataRecord> records;
    for (const auto& c : cases) {
        DataRecord r = Flagged(1, 0x37);  // every data display, no companion
        c.set(r);
        records.push_back(r);
    }
    ChooseAndLoad(WriteData("fields.rec", records));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (i > 0)
            Show(static_cast<std::int32_t>(i) + 1);
        EXPECT_FALSE(Hidden(cases[i].display)) << i;
        EXPECT_EQ(Text(cases[i].display).toStdString(), cases[i].text) << "case " << i << ", " << cases[i].display;
    }
}

// The companion part of a run of flagged records. Each row's extras that were
// shown by the row before are hidden and emptied when they are not above the
// threshold. The reads are the search's probes plus one more read of the
// found record (first probe of a 4-record file: record 1).
TEST_F(RecordDisplayTest, ShowsTheCompanionRecordWithTheSameKey)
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

// A companion file that could not be opened counts no records: a flagged
// record then finds nothing, and reads nothing, even once a file has appeared.
TEST_F(RecordDisplayTest, WithoutACompanionFileAtStartUpNoRecordHasACompanion)
{
    fs::remove(dir / CompanionFileName);
    {
        ErrorReportAnswer report;
        StartWatched();
        ASSERT_EQ(report.Messages().size(), 1u);
        EXPECT_EQ(report.Messages()[0], QString::fromStdString(IoErrorMessage(IoCode::FileNotFound)));
    }
    WriteCompanion(std::vector<CompanionRecord>{Companion(10, 1.5f, 1.0f, 1.0f, 1.0f)});
    ChooseAndLoad(WriteData("one.rec", std::vector<DataRecord>{Flagged(10, 0x08)}));
    const DisplayStates states = Snapshot();
    EXPECT_EQ(states.at("CompValueLabel"), ShownAs("no companion"));
    for (const char* extra : {"CompExtra1Label", "CompExtra2Label", "CompExtra3Label"})
        EXPECT_EQ(states.at(extra), HiddenWith("")) << extra;
    EXPECT_TRUE(TakeCompanionReads().empty());
}

// The count taken at start-up outlives the file's length: a probe past the new
// end fails after the data part is written and after the value display has
// been made visible, and nothing of the companion part is written.
TEST_F(RecordDisplayTest, ACompanionFileCutShortAfterStartUpFailsTheLookup)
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
TEST_F(RecordDisplayTest, InIndexOrderShowsTheRecordThatTheEntryNames)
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
TEST_F(RecordDisplayTest, TheOptionShowsTheRecordAgainOnlyWhileAFileIsLoaded)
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
TEST_F(RecordDisplayTest, AnEntryPastTheEndOfTheFileIsReportedAndChangesNoDisplay)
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

// Nothing is kept from one call to the next: the same record shown again reads
// both files again and leaves the same displays.
TEST_F(RecordDisplayTest, TheSameRecordTwiceLeavesTheSameDisplays)
{
    WriteCompanion(OrderedCompanions);
    StartWatched();
    ChooseAndLoad(WriteData("ordered.rec", Ordered()));
    const DisplayStates first = Snapshot();
    EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{0});
    const std::vector<std::int32_t> lookup = TakeCompanionReads();
    EXPECT_EQ(lookup, (std::vector<std::int32_t>{0, 0}));

    form->ShowRecord(1);
    EXPECT_EQ(Snapshot(), first);
    EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{0});
    EXPECT_EQ(TakeCompanionReads(), lookup);
}

}  // namespace
