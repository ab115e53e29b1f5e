#include "viewer/main_window.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "gui/controls.h"
#include "records/data_record.h"
#include "records/too_many_records.h"
#include "ui_main_window.h"
#include "viewer/viewer_constants.h"

void TMainForm::LoadButtonClick()
{
    State.DataFile.Bind(ui->FileNameEdit->text().toStdString());
    State.DataFile.Open(DataRecord::Size);
    try {
        State.RecordCount = CountRecords(State.DataFile);
        BuildOrderIndex();
    } catch (...) {
        // Leave no OS handle behind a failed load; the user may load again.
        try {
            State.DataFile.Close();
        } catch (const IoError&) {
        }
        throw;
    }

    ui->RecordCountLabel->setText(QString::number(State.RecordCount));
    ui->RecordTrackBar->show();
    gui::SetMaximum(ui->RecordTrackBar, State.RecordCount);

    // Either setter below may start the record-number box's handler, which
    // shows the first record. When neither changes anything, the window would
    // still show the previous file's record as if it were this one's.
    const std::uint64_t entryRunsBefore = entryRuns_;
    gui::SetPosition(ui->RecordTrackBar, 1);
    State.DataFileOpen = true;
    ui->LoadButton->setEnabled(false);
    ui->NavButton1->show();
    ui->NavButton2->show();
    ui->RecordNoEdit->show();
    gui::SetText(ui->RecordNoEdit, QString::fromLatin1(DefaultRecordNoText));
    if (entryRuns_ == entryRunsBefore)
        RecordNoEditChange();
}

void TMainForm::BuildOrderIndex()
{
    const std::int32_t count = std::max(State.RecordCount, 0);
    // Entries of an earlier load below the new length keep their record numbers.
    State.OrderIndex.resize(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        State.DataFile.Seek(i);
        const std::uint16_t position = ReadDataRecord(State.DataFile).OrderPos;
        // A position past the index claims nothing: the index is never overrun.
        if (position < count)
            State.OrderIndex[position].RecordNo = i;
    }
}
