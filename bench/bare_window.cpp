#include <QApplication>
#include <QWidget>

// The least a Qt Widgets program does to put a window on the screen. Set
// against the viewer it only informs: an empty window draws no text, so it
// never starts the font system, which any window with text must.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    return app.exec();
}
