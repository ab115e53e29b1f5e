#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "gui/seams.h"

// Answers the error report for as long as it lives, and keeps what it said.
class ErrorReportAnswer {
public:
    explicit ErrorReportAnswer(gui::ReportAnswer Answer = gui::ReportAnswer::Ok);
    ~ErrorReportAnswer();
    ErrorReportAnswer(const ErrorReportAnswer&) = delete;
    ErrorReportAnswer& operator=(const ErrorReportAnswer&) = delete;

    const std::vector<QString>& Messages() const { return messages_; }

private:
    std::vector<QString> messages_;
    gui::ErrorReportFn previous_;
};

// Answers the open-file dialog with a path (or a cancel) for as long as it
// lives, and keeps the requests it saw.
class OpenFileAnswer {
public:
    explicit OpenFileAnswer(std::optional<QString> Path = std::nullopt);
    ~OpenFileAnswer();
    OpenFileAnswer(const OpenFileAnswer&) = delete;
    OpenFileAnswer& operator=(const OpenFileAnswer&) = delete;

    void Answer(std::optional<QString> Path) { path_ = std::move(Path); }
    const std::vector<gui::OpenFileRequest>& Requests() const { return requests_; }

private:
    std::optional<QString> path_;
    std::vector<gui::OpenFileRequest> requests_;
    gui::OpenFileFn previous_;
};
