/*
 * Routes the error report and the open-file dialog through replaceable functions held in
 * function-local statics, and an empty slot falls back to the real Qt dialog. The setters swap in
 * a replacement and return the previous one, so a test can put it back.
 */
#include "gui/seams.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace gui {
namespace {

ReportAnswer RealErrorReport(const QString& Message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), Message,
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.setInformativeText(QStringLiteral("Choose OK to go on, or Cancel to end the program."));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    // Any result other than OK, Escape included, counts as Cancel.
    return box.exec() == QMessageBox::Ok ? ReportAnswer::Ok : ReportAnswer::Cancel;
}

std::optional<QString> RealOpenFileDialog(const OpenFileRequest& Request)
{
    const QString path = QFileDialog::getOpenFileName(Request.Parent, Request.Title, Request.Directory, Request.Filter);
    // Qt gives an empty path on cancel, which becomes nothing.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

ErrorReportFn& CurrentErrorReport()
{
    // A function-local static is built on first use, so it does not depend on the order of static
    // initialisation.
    static ErrorReportFn report;
    return report;
}

OpenFileFn& CurrentOpenFileDialog()
{
    static OpenFileFn dialog;
    return dialog;
}

}  // namespace

ErrorReportFn SetErrorReport(ErrorReportFn Report) { return std::exchange(CurrentErrorReport(), std::move(Report)); }

OpenFileFn SetOpenFileDialog(OpenFileFn Dialog) { return std::exchange(CurrentOpenFileDialog(), std::move(Dialog)); }

ReportAnswer RunErrorReport(const QString& Message)
{
    const ErrorReportFn& report = CurrentErrorReport();
    return report ? report(Message) : RealErrorReport(Message);
}

std::optional<QString> RunOpenFileDialog(const OpenFileRequest& Request)
{
    const OpenFileFn& dialog = CurrentOpenFileDialog();
    return dialog ? dialog(Request) : RealOpenFileDialog(Request);
}

}  // namespace gui
