#pragma once

#include <array>
#include <memory>

#include <QString>

class QLabel;
class QWidget;

// The least window that shows a record as the viewer does: 13 rows of a
// caption and a value label in a "Record" group of 9 and a "Companion" group
// of 4, laid out as in the viewer (grid, row heights, value column that
// stretches, value labels at least 190 pixels wide, right-aligned, in the
// Monospace font), shown offscreen. The value labels are plain QLabels: no
// selectable text, no cut of long texts. A display sets their texts and
// nothing else.
class BareRecordWindow {
public:
    static constexpr std::size_t Displays = 13;
    using Texts = std::array<QString, Displays>;

    BareRecordWindow();
    ~BareRecordWindow();
    BareRecordWindow(const BareRecordWindow&) = delete;
    BareRecordWindow& operator=(const BareRecordWindow&) = delete;

    void SetTexts(const Texts& Values);

private:
    std::unique_ptr<QWidget> window_;
    std::array<QLabel*, Displays> values_{};
};
