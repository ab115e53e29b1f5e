/*
 * Drives one TMainForm inside a temporary folder that is made the current folder, so the window
 * finds its companion file there. StartWindow installs an observer that logs every data-file read
 * as a record number. Choose answers the open dialog and presses the open control. Load presses
 * the load button and then drops the reads made while building the index. StandAt enters a record
 * number and checks that the slider and the state follow it.
 */
#include "tests/viewer/window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "records/record_writer.h"
#include "viewer/viewer_constants.h"

void WindowFixture::SetUp()
{
    // FormCreate binds the companion file by a bare name, so it is found in the current folder.
    here.emplace(dir.Path());
    WriteCompanion({});
}

void WindowFixture::TearDown()
{
    // The window goes first, closing its files while the temporary folder is still current.
    form.reset();
    here.reset();
}

void WindowFixture::WriteCompanion(std::span<const CompanionRecord> Records)
{
    fixture::WriteCompanionFile(dir / CompanionFileName, Records);
}

void WindowFixture::StartWindow()
{
    // The old window closes its files before the new one opens the companion file.
    form.reset();
    form = std::make_unique<TMainForm>();
    // A byte offset becomes a zero-based record number, e.g. offset 2 * DataRecord::Size logs 2.
    form->State.DataFile.SetReadObserver(
        [this](std::int64_t Offset) { dataReads_.push_back(static_cast<std::int32_t>(Offset / DataRecord::Size)); });
}

std::filesystem::path WindowFixture::WriteData(const std::string& Name, std::span<const DataRecord> Records)
{
    const std::filesystem::path path = dir / Name;
    fixture::WriteDataFile(path, Records);
    return path;
}

std::vector<DataRecord> WindowFixture::WithPositions(std::initializer_list<std::uint16_t> Positions)
{
    std::vector<DataRecord> records;
    for (const std::uint16_t position : Positions) {
        DataRecord r;
        // Keys follow file order, so the third record gets key 1002 whatever its position.
        r.Key = 1000 + records.size();
        r.OrderPos = position;
        records.push_back(r);
    }
    return records;
}

void WindowFixture::Choose(const std::optional<std::filesystem::path>& Path)
{
    if (!form)
        StartWindow();
    // With no path the dialog is cancelled, and OpenButtonClick returns without touching the
    // controls.
    dialog.Answer(Path ? std::optional<QString>(QString::fromStdString(Path->string())) : std::nullopt);
    Control<QPushButton>("SpareControl")->click();
}

void WindowFixture::Load()
{
    dataReads_.clear();
    Control<QPushButton>("LoadButton")->click();
    // The index build reads every record once, in file order, before anything
    // is shown: keep only the reads of the displays that follow.
    const auto built =
        std::min<std::size_t>(dataReads_.size(), static_cast<std::size_t>(std::max(form->State.RecordCount, 0)));
    dataReads_.erase(dataReads_.begin(), dataReads_.begin() + static_cast<std::ptrdiff_t>(built));
}

void WindowFixture::ChooseAndLoad(const std::filesystem::path& Path)
{
    Choose(Path);
    Load();
}

QString WindowFixture::Text(const char* Name) const
{
    QWidget* control = Control(Name);
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    ADD_FAILURE() << Name << " holds no text";
    return {};
}

std::vector<std::int32_t> WindowFixture::TakeDataReads() { return std::exchange(dataReads_, {}); }

void WindowFixture::StandAt(int N)
{
    Box()->setText(QString::number(N));
    // A failed ASSERT ends this call, and the reads it made are left in the log.
    ASSERT_EQ(Bar()->value(), N);
    ASSERT_EQ(form->State.CurrentRecord, N);
    TakeDataReads();
}
