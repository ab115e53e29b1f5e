#pragma once

#include <functional>
#include <optional>

#include <QString>

class QWidget;

// The two places where the viewer waits for a person: the error report and
// the open-file dialog. Each runs through a replaceable function so that tests
// can answer it.
namespace gui {

enum class ReportAnswer { Ok, Cancel };

// Shows the error report for Message (modal, error icon, the application's
// title as caption, OK and Cancel) and says which button ended it.
using ErrorReportFn = std::function<ReportAnswer(const QString& Message)>;

struct OpenFileRequest {
    QWidget* Parent = nullptr;
    QString Title;
    QString Directory;
    QString Filter;
};
// Runs the open-file dialog; the chosen full path, or nothing when cancelled.
using OpenFileFn = std::function<std::optional<QString>(const OpenFileRequest& Request)>;

// Each setter installs a replacement (an empty function restores the real
// dialog) and gives back the one it replaced.
ErrorReportFn SetErrorReport(ErrorReportFn Report);
OpenFileFn SetOpenFileDialog(OpenFileFn Dialog);

ReportAnswer RunErrorReport(const QString& Message);
std::optional<QString> RunOpenFileDialog(const OpenFileRequest& Request);

}  // namespace gui
