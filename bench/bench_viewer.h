#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/bare_record_window.h"
#include "tests/support/dialog_answers.h"
#include "viewer/main_window.h"

// One real main window, shown offscreen, driven through its public handlers
// as a user would drive it: the open command answered with a path, then the
// load command.
class BenchViewer {
public:
    BenchViewer();
    ~BenchViewer();

    TMainForm& Form() { return *form_; }

    // The open command, confirmed with Path; it closes a loaded data file.
    void Choose(const std::filesystem::path& Path);
    // Chooses and loads Path unless it is the file already loaded.
    void EnsureLoaded(const std::filesystem::path& Path);

    // One read that the program made: which file, where, how many bytes.
    struct Read {
        bool Companion = false;
        std::int64_t Offset = 0;
        std::int32_t Size = 0;
    };
    // The reads of both files that ShowRecord(N) makes, in order.
    std::vector<Read> ReadsOfShowRecord(std::int32_t N);
    // What the 13 value displays show now, in the order of BareRecordWindow's
    // labels: a hidden display shows nothing.
    BareRecordWindow::Texts ShownTexts() const;

private:
    OpenFileAnswer dialog_;
    std::unique_ptr<TMainForm> form_;
    std::filesystem::path loaded_;
};
