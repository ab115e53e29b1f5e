#include "gui/controls.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include "gui/dispatch.h"

namespace gui {

void SetText(QLineEdit* Edit, const QString& Text)
{
    // Qt's setter puts the cursor at the end, drops the selection and clears
    // the undo history even for the text the box holds, which would move the
    // user's next key when the track bar writes back what was just typed.
    if (Edit->text() == Text)
        return;
    Edit->setText(Text);
    RaiseNestedError();
}

void SetPosition(QSlider* TrackBar, int Position)
{
    TrackBar->setValue(Position);
    RaiseNestedError();
}

void SetMaximum(QSlider* TrackBar, int Maximum)
{
    if (Maximum == TrackBar->maximum())
        return;
    // Qt announces a position that a shrinking range drags along; the viewer
    // wants no change event here.
    const QSignalBlocker quiet(TrackBar);
    TrackBar->setRange(std::min(TrackBar->minimum(), Maximum), Maximum);
}

}  // namespace gui
