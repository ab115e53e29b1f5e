#include "viewer/main_window.h"

#include <optional>

#include <QLineEdit>
#include <QSlider>

#include "gui/controls.h"
#include "ui_main_window.h"
#include "viewer/record_number.h"
#include "viewer/viewer_constants.h"

// Every way of choosing a record ends here. A run may start further runs
// inside itself through its own corrections of the box and through the track
// bar, so it keeps its number in locals and rereads no shared state but
// RecordCount after them.
void TMainForm::RecordNoEditChange()
{
    const std::optional<std::int32_t> parsed = ParseRecordNumber(ui->RecordNoEdit->text().toStdString());
    if (!parsed) {
        gui::SetText(ui->RecordNoEdit, QString::fromLatin1(DefaultRecordNoText));
        return;
    }

    std::int32_t n = *parsed;
    if (n > State.RecordCount) {
        n = State.RecordCount;
        gui::SetText(ui->RecordNoEdit, QString::number(n));
    } else if (n < 0) {
        // In 64 bits, so that the most negative number has an absolute value.
        const std::int64_t magnitude = -static_cast<std::int64_t>(n);
        n = magnitude > State.RecordCount ? State.RecordCount : static_cast<std::int32_t>(magnitude);
        gui::SetText(ui->RecordNoEdit, QString::number(n));
    } else if (n == 0) {
        n = 1;
    }
    // Only before a load (no records) is there nothing to show.
    if (n < 1 || n > State.RecordCount)
        return;

    State.CurrentRecord = n;
    gui::SetPosition(ui->RecordTrackBar, n);
    ShowRecord(n);
}
