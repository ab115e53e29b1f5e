/*
 * Each constructor installs a reply function through the gui seams and keeps what the setter
 * returns, and its destructor passes that back, so nested answers unwind in reverse order.
 */
#include "tests/support/dialog_answers.h"

ErrorReportAnswer::ErrorReportAnswer(gui::ReportAnswer Answer)
    : previous_(gui::SetErrorReport([this, Answer](const QString& Message) {
          messages_.push_back(Message);
          return Answer;
      }))
{}

ErrorReportAnswer::~ErrorReportAnswer() { gui::SetErrorReport(std::move(previous_)); }

OpenFileAnswer::OpenFileAnswer(std::optional<QString> Path)
    : path_(std::move(Path)), previous_(gui::SetOpenFileDialog([this](const gui::OpenFileRequest& Request) {
          requests_.push_back(Request);
          return path_;
      }))
{}

OpenFileAnswer::~OpenFileAnswer() { gui::SetOpenFileDialog(std::move(previous_)); }
