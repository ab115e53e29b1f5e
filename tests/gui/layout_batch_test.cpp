#include "gui/layout_batch.h"

#include <array>
#include <stdexcept>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Counts the passes of the window's top layout: each pass ends by setting the
// layout's geometry.
class CountingLayout : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;
    void setGeometry(const QRect& Rect) override
    {
        ++passes;
        QVBoxLayout::setGeometry(Rect);
    }
    int passes = 0;
};

// A shown window with hidden labels in a nested layout, as the record displays
// sit in the main window.
struct Window {
    QWidget window;
    CountingLayout* outer = new CountingLayout(&window);
    QVBoxLayout* inner = new QVBoxLayout;
    std::array<QLabel*, 4> labels{};
    Window()
    {
        outer->addLayout(inner);
        for (QLabel*& label : labels) {
            label = new QLabel;
            inner->addWidget(label);
            label->hide();
        }
        // Large enough that no pass has to grow the window, which would be
        // a second geometry of the same pass.
        window.resize(400, 400);
        window.show();
        QApplication::processEvents();
        outer->passes = 0;
    }
    // What a record display does to every label that it shows.
    void ShowEveryLabel()
    {
        for (QLabel* label : labels) {
            label->setText("a value that needs room");
            label->show();
        }
    }
    // Laid-out labels stand one under the other; labels that were never laid
    // out all sit at the window's corner.
    bool LabelsStacked() const
    {
        for (std::size_t i = 1; i < labels.size(); ++i) {
            if (labels[i]->y() < labels[i - 1]->y() + labels[i - 1]->height() || labels[i]->height() <= 0)
                return false;
        }
        return true;
    }
};

TEST(LayoutBatchTest, LaysTheWindowOutOnceTheBatchEnds)
{
    // Without the batch, each label that appears lays the window out at once:
    // the count the batch is there to save.
    Window plain;
    plain.ShowEveryLabel();
    EXPECT_EQ(plain.outer->passes, static_cast<int>(plain.labels.size()));

    Window w;
    const gui::WindowLayouts layouts(&w.window);
    {
        const gui::LayoutBatch batch(layouts);
        EXPECT_FALSE(w.outer->isEnabled());
        EXPECT_FALSE(w.inner->isEnabled());
        w.ShowEveryLabel();
        EXPECT_EQ(w.outer->passes, 0);
    }
    EXPECT_TRUE(w.outer->isEnabled());
    EXPECT_TRUE(w.inner->isEnabled());
    QApplication::processEvents();
    EXPECT_EQ(w.outer->passes, 1);
    EXPECT_TRUE(w.LabelsStacked());
}

TEST(LayoutBatchTest, GivesTheLayoutsBackWhenAnErrorPassesThrough)
{
    Window w;
    w.inner->setEnabled(false);  // not the batch's to give back
    const gui::WindowLayouts layouts(&w.window);
    try {
        const gui::LayoutBatch batch(layouts);
        throw std::runtime_error("read failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(w.outer->isEnabled());
    EXPECT_FALSE(w.inner->isEnabled());
}

// The window's layouts are looked up once, when it is built: a layout gone
// since then must not be touched.
TEST(LayoutBatchTest, PassesOverALayoutDeletedSinceTheLookUp)
{
    Window w;
    const gui::WindowLayouts layouts(&w.window);
    delete w.inner;
    {
        const gui::LayoutBatch batch(layouts);
        EXPECT_FALSE(w.outer->isEnabled());
    }
    EXPECT_TRUE(w.outer->isEnabled());
}

}  // namespace
