#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <QCheckBox>

#include "tests/viewer/display_fixture.h"

namespace {

constexpr std::int16_t Int16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t Int16Max = std::numeric_limits<std::int16_t>::max();

bool IsCompanionDisplay(const std::string& Name)
{
    return std::ranges::find(CompanionDisplays, Name) != std::end(CompanionDisplays);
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
    EXPECT_EQ(Snapshot(),
              AfterPrimer({"Scaled1Label", "Int1Label", "Int2Label", "Scaled3Label", "Scaled4Label", "CompValueLabel",
                           "CompExtra1Label"}));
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

}  // namespace
