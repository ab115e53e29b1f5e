#include "gui/layout_batch.h"

#include <QLayout>
#include <QWidget>

namespace gui {

WindowLayouts::WindowLayouts(QWidget* Window)
{
    for (QLayout* layout : Window->findChildren<QLayout*>())
        layouts_.emplace_back(layout);
}

LayoutBatch::LayoutBatch(const WindowLayouts& Layouts)
{
    held_.reserve(Layouts.layouts_.size());
    for (const QPointer<QLayout>& layout : Layouts.layouts_) {
        if (layout)
            Hold(layout);
    }
}

void LayoutBatch::Hold(QLayout* Layout)
{
    // A layout that is off already is not the batch's to give back.
    if (Layout->isEnabled()) {
        Layout->setEnabled(false);
        held_.push_back(Layout);
    }
}

LayoutBatch::~LayoutBatch()
{
    for (QLayout* layout : held_) {
        layout->setEnabled(true);
        layout->update();
    }
}

}  // namespace gui
