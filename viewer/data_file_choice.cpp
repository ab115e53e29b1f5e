#include "viewer/main_window.h"

#include <string>
#include <string_view>

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "gui/open_dialog.h"
#include "records/data_record.h"
#include "records/file_info.h"
#include "ui_main_window.h"

namespace {

// Every acceptable data file has this in its full path, letter case and all.
constexpr std::string_view RequiredNamePart = ".rec";

bool IsAcceptableDataFile(const std::string& Path)
{
    if (!FileExists(Path) || Path.find(RequiredNamePart) == std::string::npos)
        return false;
    // A size of -1 (the entry went away) leaves a remainder and fails here too.
    const std::int64_t size = FileSizeByName(Path);
    return size % DataRecord::Size == 0 && size > 0;
}

}  // namespace

void TMainForm::OpenButtonClick()
{
    if (!OpenDialog->Execute())
        return;

    if (State.DataFileOpen) {
        // Cleared first: after a close attempt the file is no longer open,
        // even when the close reports a failure.
        State.DataFileOpen = false;
        State.DataFile.Close();
    }

    const QString chosen = OpenDialog->FileName();
    if (IsAcceptableDataFile(chosen.toStdString())) {
        ui->FileNameEdit->setText(chosen);
        ui->LoadButton->setEnabled(true);
    } else {
        ui->LoadButton->setEnabled(false);
    }
    ui->RecordTrackBar->hide();
    ui->NavButton1->hide();
    ui->NavButton2->hide();
    ui->RecordNoEdit->hide();
}
