#include <QApplication>

#include "viewer/main_window.h"

int main(int argc, char* argv[])
{
    // The viewer reads no command line: Qt gets the program's name alone.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    // What the error report is captioned with (see gui/seams.h); without it Qt
    // would take the executable's name.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Record Viewer"));

    TMainForm MainForm;
    MainForm.show();
    app.exec();
    return 0;
}
