#include "gui/layout_batch.h"

#include <stdexcept>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct Window {
    QWidget window;
    QVBoxLayout* outer = new QVBoxLayout(&window);
    QVBoxLayout* inner = new QVBoxLayout;
    QLabel* label = new QLabel;
    Window()
    {
        outer->addLayout(inner);
        inner->addWidget(label);
        label->hide();
        window.show();
        QApplication::processEvents();
    }
};

TEST(LayoutBatchTest, LaysTheWindowOutOnceTheBatchEnds)
{
    Window w;
    {
        const gui::LayoutBatch batch(&w.window);
        EXPECT_FALSE(w.outer->isEnabled());
        EXPECT_FALSE(w.inner->isEnabled());
        w.label->setText("a value that needs room");
        w.label->show();
    }
    EXPECT_TRUE(w.outer->isEnabled());
    EXPECT_TRUE(w.inner->isEnabled());
    QApplication::processEvents();
    EXPECT_GT(w.label->width(), 0);
    EXPECT_GT(w.label->height(), 0);
}

TEST(LayoutBatchTest, GivesTheLayoutsBackWhenAnErrorPassesThrough)
{
    Window w;
    w.inner->setEnabled(false);  // not the batch's to give back
    try {
        const gui::LayoutBatch batch(&w.window);
        throw std::runtime_error("read failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(w.outer->isEnabled());
    EXPECT_FALSE(w.inner->isEnabled());
}

}  // namespace
