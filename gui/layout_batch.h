#pragma once

#include <vector>

class QLayout;
class QWidget;

namespace gui {

// Holds back a window's layouts while many of its controls change text and
// visibility at once, so that the window is laid out once afterwards instead
// of after every control that appears.
class LayoutBatch {
public:
    explicit LayoutBatch(QWidget* Window);
    ~LayoutBatch();
    LayoutBatch(const LayoutBatch&) = delete;
    LayoutBatch& operator=(const LayoutBatch&) = delete;

private:
    std::vector<QLayout*> held_;
};

}  // namespace gui
