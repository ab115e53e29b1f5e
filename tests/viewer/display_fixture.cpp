/*
 * Builds the values the record display tests compare: state strings for shown or hidden text, runs
 * of blanks, and companion and data records set field by field. Snapshot reads every display named
 * in Displays and stores its text and visibility under that name.
 */
#include "tests/viewer/display_fixture.h"

std::string ShownAs(const std::string& Text) { return "shown '" + Text + "'"; }
std::string HiddenWith(const std::string& Text) { return "hidden '" + Text + "'"; }
std::string Pad(std::size_t Blanks) { return std::string(Blanks, ' '); }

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

DataRecord Filled(std::uint64_t Key, std::uint8_t Flags, const Fields& F)
{
    // Key and flags come from Flagged, so a filled record differs from a flagged one only in the
    // eight fields copied after it.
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

DisplayStates RecordDisplayTest::Snapshot() const
{
    DisplayStates states;
    // Every display gets an entry, the companion ones included, so comparing two snapshots also
    // compares the displays the tests do not touch.
    for (const char* name : Displays) {
        const std::string text = Text(name).toStdString();
        states[name] = Hidden(name) ? HiddenWith(text) : ShownAs(text);
    }
    return states;
}
