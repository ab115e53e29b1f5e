#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

#include "gui/seams.h"

int main(int argc, char** argv)
{
    // Test discovery runs this binary at build time too, with no display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Death tests re-run the binary rather than fork a process that holds Qt's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleTest(&argc, argv);
    // A report that nobody answers would hang a headless run: fail loudly instead.
    gui::SetErrorReport([](const QString& Message) -> gui::ReportAnswer {
        ADD_FAILURE() << "unexpected error report: " << Message.toStdString();
        return gui::ReportAnswer::Ok;
    });
    gui::SetOpenFileDialog([](const gui::OpenFileRequest&) -> std::optional<QString> {
        ADD_FAILURE() << "unexpected open-file dialog";
        return std::nullopt;
    });
    return RUN_ALL_TESTS();
}
