#include "viewer/main_window.h"

#include <string>

#include <QCheckBox>
#include <QLabel>

#include "gui/layout_batch.h"
#include "records/companion_record.h"
#include "records/companion_search.h"
#include "records/data_record.h"
#include "ui_main_window.h"
#include "viewer/number_text.h"

namespace {

constexpr double ScaleDivisor1 = 1000.0;
constexpr double ScaleDivisor2 = 100.0;
constexpr float ExtraThreshold = 0.0f;
constexpr const char* NoCompanionText = "no companion";

// Number texts are plain ASCII.
QString Latin1(const std::string& Text)
{
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

void ShowText(QLabel* Display, const std::string& Text)
{
    Display->show();
    Display->setText(Latin1(Text));
}

// A data display whose bit is clear keeps its old text while hidden; it gets
// a fresh one before it is seen again.
template <typename MakeText>
void ShowIf(QLabel* Display, bool Shown, MakeText Text)
{
    if (Shown)
        ShowText(Display, Text());
    else
        Display->hide();
}

void HideAndEmpty(QLabel* Display)
{
    Display->hide();
    // Not clear(): for a selectable text that also deletes the label's text
    // control (a QTextDocument and its layout), which the next text would
    // build again.
    Display->setText(QString());
}

}  // namespace

void TMainForm::ShowRecord(std::int32_t N)
{
    std::int32_t fileRecord = N - 1;
    if (ui->OrderedCheckBox->isChecked()) {
        // The caller keeps N within the index; never look outside it all the same.
        if (N < 1 || static_cast<std::size_t>(N) > State.OrderIndex.size())
            return;
        fileRecord = State.OrderIndex[static_cast<std::size_t>(N - 1)].RecordNo;
    }
    State.DataFile.Seek(fileRecord);
    const DataRecord record = ReadDataRecord(State.DataFile);
    const gui::LayoutBatch oneLayout(*Layouts);
    const auto has = [&](std::uint8_t Bit) { return (record.Flags & Bit) != 0; };

    ui->KeyLabel->setText(Latin1(KeyText(record.Key)));
    ui->Value1Label->setText(Latin1(FixedText(record.Value1, 14, 11)));
    ui->Value2Label->setText(Latin1(FixedText(record.Value2, 14, 11)));

    ShowIf(ui->Scaled1Label, has(DataRecord::HasScaled1),
           [&] { return FixedText(record.Scaled1 / ScaleDivisor1, 9, 3); });
    ShowIf(ui->Int1Label, has(DataRecord::HasInt1), [&] { return IntegerText(record.Int1, 14); });
    ShowIf(ui->Int2Label, has(DataRecord::HasInt2), [&] { return IntegerText(record.Int2, 14); });
    ShowText(ui->Scaled2Label, FixedText(record.Scaled2 / ScaleDivisor2, 7, 3));
    ShowIf(ui->Scaled3Label, has(DataRecord::HasScaled3),
           [&] { return FixedText(record.Scaled3 / ScaleDivisor2, 7, 3); });
    ShowIf(ui->Scaled4Label, has(DataRecord::HasScaled4),
           [&] { return FixedText(record.Scaled4 / ScaleDivisor2, 7, 3); });

    QLabel* const extras[] = {ui->CompExtra1Label, ui->CompExtra2Label, ui->CompExtra3Label};
    if (!has(DataRecord::HasCompanion)) {
        HideAndEmpty(ui->CompValueLabel);
        for (QLabel* extra : extras)
            HideAndEmpty(extra);
        return;
    }

    ui->CompValueLabel->show();
    const std::int32_t found = FindCompanion(State.CompanionCount, record.Key, State.CompanionFile);
    if (found < 0) {
        ui->CompValueLabel->setText(QString::fromLatin1(NoCompanionText));
        for (QLabel* extra : extras)
            HideAndEmpty(extra);
        return;
    }
    // The search names the record only, so it is read once more here.
    State.CompanionFile.Seek(found);
    const CompanionRecord companion = ReadCompanionRecord(State.CompanionFile);
    ui->CompValueLabel->setText(Latin1(FixedText(companion.Value, 10, 3)));
    const float values[] = {companion.Extra1, companion.Extra2, companion.Extra3};
    for (int i = 0; i < 3; ++i) {
        // A NaN is never above the threshold.
        if (values[i] > ExtraThreshold)
            ShowText(extras[i], FixedText(values[i], 10, 2));
        else
            HideAndEmpty(extras[i]);
    }
}

void TMainForm::ClearRecordDisplays()
{
    // As the window starts: every value display shown and empty.
    QLabel* const displays[] = {
        ui->KeyLabel,        ui->Value1Label,     ui->Value2Label,     ui->Scaled1Label, ui->Int1Label,
        ui->Int2Label,       ui->Scaled2Label,    ui->Scaled3Label,    ui->Scaled4Label, ui->CompValueLabel,
        ui->CompExtra1Label, ui->CompExtra2Label, ui->CompExtra3Label,
    };
    for (QLabel* display : displays) {
        display->clear();
        display->show();
    }
}

void TMainForm::OrderedCheckBoxClick()
{
    // Shows the current record again in the new order; with no data file
    // loaded there is nothing to read.
    if (State.DataFileOpen)
        RecordNoEditChange();
}
