#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The open-file dialog as a component of the window: it keeps its settings
// between runs and the path of the last confirmed choice.
namespace gui {

class OpenDialog : public QObject {
public:
    explicit OpenDialog(QWidget* Owner);

    void SetInitialDir(const QString& Dir) { initialDir_ = Dir; }
    const QString& InitialDir() const { return initialDir_; }
    void SetTitle(const QString& Title) { title_ = Title; }
    void SetFilter(const QString& Filter) { filter_ = Filter; }

    // True when the user confirmed a file; FileName then holds its full path.
    bool Execute();
    const QString& FileName() const { return fileName_; }

private:
    QWidget* owner_;
    QString initialDir_;
    QString title_;
    QString filter_;
    QString fileName_;
};

}  // namespace gui
