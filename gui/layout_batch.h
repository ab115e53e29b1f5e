#pragma once

#include <vector>

#include <QPointer>

class QLayout;
class QWidget;

namespace gui {

// The layouts of a window, looked up once, for a window that shows many
// batches: the look-up walks every object of the window. It holds the
// layouts that the window has when this is made (a window built by uic has
// them all once setupUi has run); a layout deleted afterwards is skipped.
class WindowLayouts {
public:
    explicit WindowLayouts(QWidget* Window);

private:
    friend class LayoutBatch;
    std::vector<QPointer<QLayout>> layouts_;
};

// Holds back a window's layouts while many of its controls change text and
// visibility at once, so that the window is laid out once afterwards instead
// of after every control that appears.
class LayoutBatch {
public:
    explicit LayoutBatch(const WindowLayouts& Layouts);
    ~LayoutBatch();
    LayoutBatch(const LayoutBatch&) = delete;
    LayoutBatch& operator=(const LayoutBatch&) = delete;

private:
    void Hold(QLayout* Layout);

    std::vector<QLayout*> held_;
};

}  // namespace gui
