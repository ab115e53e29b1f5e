#include "gui/layout_batch.h"

#include <QLayout>
#include <QWidget>

namespace gui {

LayoutBatch::LayoutBatch(QWidget* Window)
{
    for (QLayout* layout : Window->findChildren<QLayout*>()) {
        if (layout->isEnabled()) {
            layout->setEnabled(false);
            held_.push_back(layout);
        }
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
