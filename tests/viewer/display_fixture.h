#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLineEdit>

#include "records/companion_record.h"
#include "records/data_record.h"
#include "tests/viewer/window_fixture.h"

// Shared by the record display tests: the displays in the order a record is
// written into them, their states as text, and records built field by field.

inline constexpr float FloatNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float SmallestFloat = std::numeric_limits<float>::denorm_min();

inline constexpr const char* Displays[] = {
    "KeyLabel",        "Value1Label",     "Value2Label",     "Scaled1Label", "Int1Label",
    "Int2Label",       "Scaled2Label",    "Scaled3Label",    "Scaled4Label", "CompValueLabel",
    "CompExtra1Label", "CompExtra2Label", "CompExtra3Label",
};
inline constexpr const char* CompanionDisplays[] = {"CompValueLabel", "CompExtra1Label", "CompExtra2Label",
                                                    "CompExtra3Label"};

// Each display as "shown '<text>'" or "hidden '<text>'", so that one comparison
// covers the text and the visibility and a mismatch prints both.
using DisplayStates = std::map<std::string, std::string>;

std::string ShownAs(const std::string& Text);
std::string HiddenWith(const std::string& Text);
std::string Pad(std::size_t Blanks);

CompanionRecord Companion(std::uint64_t Key, float Value, float Extra1, float Extra2, float Extra3);
DataRecord Flagged(std::uint64_t Key, std::uint8_t Flags);

// The fields that the data displays show, in the record's order.
struct Fields {
    double value1, value2;
    std::int16_t scaled1, int1, int2, scaled2, scaled3, scaled4;
};
DataRecord Filled(std::uint64_t Key, std::uint8_t Flags, const Fields& F);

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

    DisplayStates Snapshot() const;

private:
    std::vector<std::int32_t> companionReads_;
};
