#include <QApplication>
#include <QLabel>

// A bare window that shows one line of text: the floor for the viewer's
// start-up. It pays for the font system's start, which the empty bare window
// never does; set against the viewer, it tells what the viewer's own start-up
// adds.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("0.50000000000"));
    window.show();
    return app.exec();
}
