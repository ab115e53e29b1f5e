#include "viewer/main_window.h"

#include <algorithm>

#include <QLineEdit>
#include <QSlider>

#include "gui/controls.h"
#include "ui_main_window.h"

// The steps and the track bar only write a number into the record-number
// box; its change handler checks it and shows the record. A write of the text
// the box already holds changes nothing and shows nothing again.

void TMainForm::PrevRecordClick()
{
    --State.CurrentRecord;
    // Only 0 is put right here; the box's handler takes care of a negative number.
    if (State.CurrentRecord == 0)
        State.CurrentRecord = 1;
    gui::SetText(ui->RecordNoEdit, QString::number(State.CurrentRecord));
}

void TMainForm::NextRecordClick()
{
    State.CurrentRecord =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{State.CurrentRecord} + 1, State.RecordCount));
    gui::SetText(ui->RecordNoEdit, QString::number(State.CurrentRecord));
}

void TMainForm::MouseWheelPrev()
{
    if (State.DataFileOpen)
        PrevRecordClick();
}

void TMainForm::MouseWheelNext()
{
    if (State.DataFileOpen)
        NextRecordClick();
}

void TMainForm::RecordTrackBarChange() { gui::SetText(ui->RecordNoEdit, QString::number(ui->RecordTrackBar->value())); }
