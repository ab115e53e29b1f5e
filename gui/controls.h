#pragma once

#include <QString>

class QLineEdit;
class QSlider;

// Setters that handlers use on the controls whose change events run other
// handlers at once. Each lets an error of such a nested handler pass on to the
// caller once Qt's own setter has returned.
namespace gui {

// Changes the box's text; its change event runs only when the text differs.
// An equal text leaves the box untouched: cursor, selection and undo history.
void SetText(QLineEdit* Edit, const QString& Text);

// Clamps into the track bar's range; its change event runs only on a move.
void SetPosition(QSlider* TrackBar, int Position);

// Moves the range's top (and a minimum above it) without any change event,
// even when the position has to move with it.
void SetMaximum(QSlider* TrackBar, int Maximum);

}  // namespace gui
