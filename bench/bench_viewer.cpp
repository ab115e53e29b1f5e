/*
 * Drives a real main window through its handlers and watches what it does. Choose answers the file
 * dialog in advance and clicks open. EnsureLoaded adds the load click and remembers the path.
 * ReadsOfShowRecord records every read ShowRecord makes through the files' read observers.
 * ShownTexts reads the value labels back by object name.
 */
#include "bench/bench_viewer.h"

#include <stdexcept>

#include <QLabel>

#include "records/companion_record.h"
#include "records/data_record.h"

BenchViewer::BenchViewer() : form_(std::make_unique<TMainForm>()) { form_->show(); }

BenchViewer::~BenchViewer() = default;

void BenchViewer::Choose(const std::filesystem::path& Path)
{
    // The answer is set before the click, so the dialog that the handler opens returns Path.
    dialog_.Answer(QString::fromStdString(Path.string()));
    form_->OpenButtonClick();
    // Opening closes any loaded data file, so the next EnsureLoaded must load again.
    loaded_.clear();
}

void BenchViewer::EnsureLoaded(const std::filesystem::path& Path)
{
    // Both checks are needed: a failed load leaves DataFileOpen false even when the path matches.
    if (loaded_ == Path && form_->State.DataFileOpen)
        return;
    Choose(Path);
    form_->LoadButtonClick();
    // A refused load would leave every later measurement timing nothing, so it stops the run.
    if (!form_->State.DataFileOpen)
        throw std::runtime_error("the load of " + Path.string() + " did not go through");
    loaded_ = Path;
}

std::vector<BenchViewer::Read> BenchViewer::ReadsOfShowRecord(std::int32_t N)
{
    std::vector<Read> reads;
    ViewerState& state = form_->State;
    // The observers capture reads by reference, so they must be cleared before reads goes out of
    // scope.
    state.DataFile.SetReadObserver([&](std::int64_t Offset) { reads.push_back({false, Offset, DataRecord::Size}); });
    state.CompanionFile.SetReadObserver([&](std::int64_t Offset) {
        reads.push_back({true, Offset, CompanionRecord::Size});
    });
    form_->ShowRecord(N);
    state.DataFile.SetReadObserver({});
    state.CompanionFile.SetReadObserver({});
    return reads;
}

BareRecordWindow::Texts BenchViewer::ShownTexts() const
{
    static constexpr const char* names[BareRecordWindow::Displays] = {
        "KeyLabel",        "Value1Label",     "Value2Label",     "Scaled1Label", "Int1Label",
        "Int2Label",       "Scaled2Label",    "Scaled3Label",    "Scaled4Label", "CompValueLabel",
        "CompExtra1Label", "CompExtra2Label", "CompExtra3Label",
    };
    BareRecordWindow::Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto* display = form_->findChild<const QLabel*>(QString::fromLatin1(names[i]));
        if (!display)
            throw std::runtime_error(std::string("the window has no display ") + names[i]);
        // A hidden display is left as an empty QString, which is what the bare window will show in
        // its place.
        if (!display->isHidden())
            texts[i] = display->text();
    }
    return texts;
}
