#include "viewer/main_window.h"

#include <exception>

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

    // From here on the new file is the one on screen: nothing of the last
    // one may stay in the value displays, even when no record of this one
    // can be shown.
    ClearRecordDisplays();
    ui->RecordCountLabel->setText(QString::number(State.RecordCount));
    ui->RecordTrackBar->show();
    gui::SetMaximum(ui->RecordTrackBar, State.RecordCount);

    // A first record that can't be shown is reported once the load has
    // ended, so that the file is loaded all the same and the user can move
    // on to the records that can be shown.
    std::exception_ptr displayError;
    const auto showing = [&displayError](auto Step) {
        try {
            Step();
        } catch (...) {
            if (!displayError)
                displayError = std::current_exception();
        }
    };
    // Either setter below may show the first record through the box's
    // handler; a box that already holds the default text raises nothing,
    // and the first record is shown here instead.
    const bool boxAlreadyDefault = ui->RecordNoEdit->text() == QLatin1String(DefaultRecordNoText);
    showing([this] { gui::SetPosition(ui->RecordTrackBar, 1); });
    State.DataFileOpen = true;
    ui->LoadButton->setEnabled(false);
    ui->NavButton1->show();
    ui->NavButton2->show();
    ui->RecordNoEdit->show();
    showing([this] { gui::SetText(ui->RecordNoEdit, QString::fromLatin1(DefaultRecordNoText)); });
    if (boxAlreadyDefault)
        showing([this] { RecordNoEditChange(); });
    if (displayError)
        std::rethrow_exception(displayError);
}

void TMainForm::BuildOrderIndex()
{
    // The count came from CountRecords, which never gives a negative one.
    const auto count = static_cast<std::size_t>(State.RecordCount);
    // Exactly the entries this file needs: a growing index takes no spare
    // room, and a shrinking one gives back what a larger file took.
    if (count > State.OrderIndex.capacity())
        State.OrderIndex.reserve(count);
    // Entries of an earlier load below the new length keep their record numbers.
    State.OrderIndex.resize(count);
    State.OrderIndex.shrink_to_fit();
    for (std::size_t i = 0; i < count; ++i) {
        State.DataFile.Seek(static_cast<std::int64_t>(i));
        const std::uint16_t position = ReadDataRecord(State.DataFile).OrderPos;
        // A position past the index claims nothing: the index is never overrun.
        if (position < count)
            State.OrderIndex[position].RecordNo = static_cast<std::int32_t>(i);
    }
}
