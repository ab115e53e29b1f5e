#include "gui/controls.h"

#include <QLineEdit>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

TEST(ControlsTest, SetTextRaisesTheChangeEventOnlyForAnotherText)
{
    QLineEdit box;
    box.setText("7");
    int changes = 0;
    QString seenInside;
    QObject::connect(&box, &QLineEdit::textChanged, [&] {
        ++changes;
        seenInside = box.text();
    });
    gui::SetText(&box, "7");
    EXPECT_EQ(changes, 0);
    gui::SetText(&box, "07");  // a leading zero is another text
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seenInside, "07");  // the handler ran before the setter returned
}

// The track bar writes back the text the user has just typed; Qt's own setter
// would put the cursor at the end, drop the selection and forget the undo
// history although nothing changed, and the next key would land elsewhere.
TEST(ControlsTest, SetTextOfAnEqualTextLeavesTheEditingAlone)
{
    QLineEdit box;
    box.insert("25");  // typed, so that there is something to undo
    ASSERT_TRUE(box.isUndoAvailable());

    box.setCursorPosition(1);
    gui::SetText(&box, "25");
    EXPECT_EQ(box.cursorPosition(), 1);
    EXPECT_TRUE(box.isUndoAvailable());

    box.setSelection(2, -2);  // selected from the end back, the cursor at the start
    gui::SetText(&box, "25");
    EXPECT_EQ(box.selectedText(), "25");
    EXPECT_EQ(box.cursorPosition(), 0);

    box.undo();
    EXPECT_EQ(box.text(), "");
}

struct Slider {
    QSlider bar;
    std::vector<int> events;
    Slider(int Min, int Max, int Value)
    {
        bar.setRange(Min, Max);
        bar.setValue(Value);
        QObject::connect(&bar, &QSlider::valueChanged, [this](int v) { events.push_back(v); });
    }
};

TEST(ControlsTest, SetPositionClampsAndRaisesOnlyOnAMove)
{
    const struct {
        int min, max, value, set, position;
        bool event;
    } cases[] = {
        {1, 10, 5, 7, 7, true},     {1, 10, 5, 5, 5, false}, {1, 10, 5, 99, 10, true},
        {1, 10, 10, 99, 10, false}, {1, 10, 5, -3, 1, true}, {0, 10, 1, 0, 0, true},
    };
    for (const auto& c : cases) {
        Slider s(c.min, c.max, c.value);
        gui::SetPosition(&s.bar, c.set);
        EXPECT_EQ(s.bar.value(), c.position) << c.set;
        EXPECT_EQ(s.events.size(), c.event ? 1u : 0u) << c.set;
    }
}

TEST(ControlsTest, SetMaximumMovesThePositionWithoutAnyEvent)
{
    const struct {
        int min, max, value, newMax, position, newMin;
    } cases[] = {
        {1, 10, 5, 3, 3, 1},   // below the position: the thumb follows silently
        {1, 10, 5, 20, 5, 1},  // above: nothing moves
        {1, 10, 1, 0, 0, 0},   // below the minimum: the minimum comes down too
        {1, 10, 5, 10, 5, 1},  // the same maximum: nothing at all
    };
    for (const auto& c : cases) {
        Slider s(c.min, c.max, c.value);
        gui::SetMaximum(&s.bar, c.newMax);
        EXPECT_EQ(s.bar.maximum(), c.newMax);
        EXPECT_EQ(s.bar.minimum(), c.newMin);
        EXPECT_EQ(s.bar.value(), c.position) << c.newMax;
        EXPECT_TRUE(s.events.empty()) << c.newMax;
        EXPECT_FALSE(s.bar.signalsBlocked());
    }
}

}  // namespace
