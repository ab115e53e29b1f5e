#include <QApplication>
#include <QWidget>

// The least a Qt Widgets program does to put a window on the screen: the
// floor for the viewer's start-up.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    return app.exec();
}
