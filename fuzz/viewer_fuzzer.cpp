// The whole viewer on any data file and companion file: the window starts in
// a folder that holds both, the open command chooses the data file and the
// load command loads it, every record is shown in file order and then in
// index order, and the companion file is searched for the key of every data
// record. No crash and no sanitizer report; every failure reaches the error
// report as an I/O error, and while both files stay as they were written
// there is none at all. A returned companion record always has the key, and
// a sorted companion file never misses a key it holds.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "fuzz/fuzz_check.h"
#include "fuzz/viewer_fuzz_input.h"
#include "gui/seams.h"
#include "records/companion_record.h"
#include "records/companion_search.h"
#include "records/data_record.h"
#include "records/io_error.h"
#include "records/record_writer.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/temp_dir.h"
#include "viewer/main_window.h"
#include "viewer/viewer_constants.h"

namespace {

// What lives from the first input to the last: the folder the window starts
// in, the dialog's answer, and the texts an error report may show.
struct Session {
    TempDir Folder;
    ScopedCurrentDir Here{Folder.Path()};
    OpenFileAnswer Dialog;
    std::unordered_set<std::string> IoMessages;
    int Reports = 0;
};

QApplication* application = nullptr;
Session* session = nullptr;

template <typename Record>
Record RecordAt(std::span<const std::uint8_t> Bytes, std::size_t Index)
{
    typename Record::Bytes raw;
    std::copy_n(Bytes.begin() + static_cast<std::ptrdiff_t>(Index * Record::Size), Record::Size, raw.begin());
    return Record::Decode(raw);
}

// Cuts the file down when the input asks for it; true when that takes away
// part of the Used bytes that the viewer counted.
bool Shorten(const std::filesystem::path& Path, bool Asked, const ViewerFuzzInput& Input, std::size_t Used)
{
    if (!Asked)
        return false;
    const std::size_t kept = Input.ShortenedSize(std::filesystem::file_size(Path));
    std::filesystem::resize_file(Path, kept);
    return kept < Used;
}

void SearchEveryKey(TMainForm& Form, const ViewerFuzzInput& Input, bool CompanionShortened)
{
    const std::span<const std::uint8_t> companion = Input.Companion();
    const std::size_t companionCount = companion.size() / CompanionRecord::Size;
    bool sorted = true;
    for (std::size_t i = 1; i < companionCount; ++i)
        sorted =
            sorted && RecordAt<CompanionRecord>(companion, i - 1).Key <= RecordAt<CompanionRecord>(companion, i).Key;

    for (std::size_t j = 0; j < Input.Data().size() / DataRecord::Size; ++j) {
        const std::uint64_t key = RecordAt<DataRecord>(Input.Data(), j).Key;
        std::int32_t found = -1;
        try {
            found = FindCompanion(Form.State.CompanionCount, key, Form.State.CompanionFile);
        } catch (const IoError&) {
            Check(CompanionShortened, "the companion search failed on an intact file");
            continue;
        }
        Check(found >= -1 && static_cast<std::int64_t>(found) < static_cast<std::int64_t>(companionCount),
              "the companion search named no record of the file");
        if (found >= 0) {
            Check(RecordAt<CompanionRecord>(companion, static_cast<std::size_t>(found)).Key == key,
                  "the companion search named a record without the key");
        } else if (sorted) {
            for (std::size_t i = 0; i < companionCount; ++i)
                Check(RecordAt<CompanionRecord>(companion, i).Key != key,
                      "a key of a sorted companion file was missed");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*Argc*/, char*** Argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int qtArgc = 1;
    application = new QApplication(qtArgc, *Argv);
    session = new Session;
    std::atexit([] { delete session; });

    // The pending I/O code is 16 bits wide: these are all the texts it can give.
    for (std::int32_t code = 0; code <= 0xFFFF; ++code)
        session->IoMessages.insert(IoErrorMessage(code));
    gui::SetErrorReport([](const QString& Message) {
        const std::string text = Message.toStdString();
        Check(session->IoMessages.count(text) > 0, "an error report that is no I/O error", text);
        ++session->Reports;
        return gui::ReportAnswer::Ok;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const ViewerFuzzInput input(Data, Size);
    const std::filesystem::path companionPath = session->Folder / CompanionFileName;
    const std::filesystem::path dataPath = session->Folder / "data.rec";
    fixture::WriteBytes(companionPath, input.Companion());
    fixture::WriteBytes(dataPath, input.Data());
    session->Reports = 0;

    bool shortened = false;
    {
        TMainForm form;
        const bool companionShortened =
            Shorten(companionPath, input.ShortenCompanion(), input,
                    static_cast<std::size_t>(form.State.CompanionCount) * CompanionRecord::Size);

        session->Dialog.Answer(QString::fromStdString(dataPath.string()));
        form.findChild<QPushButton*>("SpareControl")->click();
        if (auto* load = form.findChild<QPushButton*>("LoadButton"); load->isEnabled())
            load->click();
        const std::int32_t count = form.State.DataFileOpen ? form.State.RecordCount : 0;
        const bool dataShortened = form.State.DataFileOpen &&
            Shorten(dataPath, input.ShortenData(), input, static_cast<std::size_t>(count) * DataRecord::Size);

        auto* box = form.findChild<QLineEdit*>("RecordNoEdit");
        auto* ordered = form.findChild<QCheckBox*>("OrderedCheckBox");
        for (const bool indexOrder : {false, true}) {
            ordered->setChecked(indexOrder);
            for (std::int32_t n = 1; n <= count; ++n)
                box->setText(QString::number(n));
        }
        SearchEveryKey(form, input, companionShortened);
        shortened = companionShortened || dataShortened;
    }
    Check(session->Reports == 0 || shortened, "an error report while both files were intact");
    return 0;
}
