#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWheelEvent>

#include "tests/viewer/window_fixture.h"

namespace fs = std::filesystem;

namespace {

// Steps, wheel and track bar on a window whose data file is in file order:
// record N is file record N - 1, so the data reads tell which record was shown.
class NavigationTest : public WindowFixture {
protected:
    fs::path TenRecords() { return WriteData("ten.rec", WithPositions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})); }

    void Previous() { Control<QPushButton>("NavButton1")->click(); }
    void Next() { Control<QPushButton>("NavButton2")->click(); }

    // One wheel notification over a control (the window itself unless told);
    // says whether anyone took it.
    bool Wheel(QPoint Rotation, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, QWidget* Over = nullptr)
    {
        QWidget* const target = Over ? Over : form.get();
        const QPointF at(10, 10);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), Rotation, Qt::NoButton, Modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }
    bool WheelDown(QWidget* Over = nullptr) { return Wheel({0, -120}, Qt::NoModifier, Over); }
    bool WheelUp(QWidget* Over = nullptr) { return Wheel({0, 120}, Qt::NoModifier, Over); }

    // What one action did: the records it showed, in order, and where the
    // number, the box and the track bar ended.
    void ExpectOutcome(const std::vector<int>& Shown, int Current, const char* BoxText)
    {
        std::vector<std::int32_t> reads;
        for (const int n : Shown)
            reads.push_back(n - 1);
        EXPECT_EQ(TakeDataReads(), reads);
        EXPECT_EQ(form->State.CurrentRecord, Current);
        EXPECT_EQ(Box()->text(), BoxText);
        if (!Shown.empty()) {
            EXPECT_EQ(Bar()->value(), Shown.back());
        }
    }
};

struct Action {
    const char* what;
    std::function<void()> run;
    std::vector<int> shown;
    int current;
    const char* box;
};

TEST_F(NavigationTest, StepsShowTheNeighbourOnceAndNothingAtTheEnds)
{
    ChooseAndLoad(TenRecords());
    ASSERT_EQ(TakeDataReads(), std::vector<std::int32_t>{0});
    const Action actions[] = {
        {"previous at the first", [&] { Previous(); }, {}, 1, "1"},
        {"wheel up at the first", [&] { WheelUp(); }, {}, 1, "1"},
        {"next", [&] { Next(); }, {2}, 2, "2"},
        {"wheel down", [&] { WheelDown(); }, {3}, 3, "3"},
        {"wheel up", [&] { WheelUp(); }, {2}, 2, "2"},
        {"previous", [&] { Previous(); }, {1}, 1, "1"},
        {"to the last", [&] { Box()->setText("10"); }, {10}, 10, "10"},
        {"next at the last", [&] { Next(); }, {}, 10, "10"},
        {"wheel down at the last", [&] { WheelDown(); }, {}, 10, "10"},
        {"previous from the last", [&] { Previous(); }, {9}, 9, "9"},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.what);
        a.run();
        ExpectOutcome(a.shown, a.current, a.box);
    }
}

// A text other than the plain one stays while the track bar already stands at
// its number; a step then writes the plain text, and that is a change.
TEST_F(NavigationTest, APreviousStepAtTheFirstRecordRewritesALeadingZero)
{
    ChooseAndLoad(TenRecords());
    TakeDataReads();
    Box()->setText("01");
    ExpectOutcome({1}, 1, "01");
    Previous();
    ExpectOutcome({1}, 1, "1");
}

// A window whose box's handler has not run since start-up holds
// CurrentRecord 0 with a file loaded. The load here always shows its first
// record itself, which sets CurrentRecord, so the test puts the 0 back by hand
// to see that the steps cope with it.
TEST_F(NavigationTest, StepsFromNoCurrentRecordEndOnTheFirst)
{
    ChooseAndLoad(TenRecords());
    TakeDataReads();

    // "-1" is read as 1: the box is rewritten, nested run and outer run both show.
    form->State.CurrentRecord = 0;
    Previous();
    ExpectOutcome({1, 1}, 1, "1");

    // "1" is what the box holds already: nothing to show, yet the number is 1.
    form->State.CurrentRecord = 0;
    Next();
    ExpectOutcome({}, 1, "1");

    Box()->setText("01");
    TakeDataReads();
    form->State.CurrentRecord = 0;
    Next();
    ExpectOutcome({1}, 1, "1");
}

// With no records the steps only do their arithmetic: the box's handler has
// nothing to show and leaves CurrentRecord as the step set it.
TEST_F(NavigationTest, AFileOfNoRecordsStepsTheNumberAndShowsNothing)
{
    ChooseAndLoad(TenRecords());
    StandAt(5);
    const fs::path empty = WriteData("empty.rec", WithPositions({0}));
    Choose(empty);
    fs::resize_file(empty, 0);
    Load();
    ASSERT_EQ(form->State.RecordCount, 0);
    ASSERT_TRUE(form->State.DataFileOpen);
    for (const char* name : {"RecordNoEdit", "NavButton1", "NavButton2", "RecordTrackBar"})
        EXPECT_FALSE(Hidden(name)) << name;
    ExpectOutcome({}, 5, "0");

    const Action actions[] = {
        {"wheel down", [&] { WheelDown(); }, {}, 0, "0"}, {"wheel down again", [&] { WheelDown(); }, {}, 0, "0"},
        {"wheel up", [&] { WheelUp(); }, {}, -1, "0"},    {"previous", [&] { Previous(); }, {}, -2, "0"},
        {"next", [&] { Next(); }, {}, -1, "0"},           {"next again", [&] { Next(); }, {}, 0, "0"},
        {"next at most 0", [&] { Next(); }, {}, 0, "0"},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.what);
        a.run();
        ExpectOutcome(a.shown, a.current, a.box);
        EXPECT_EQ(Bar()->value(), 0);
    }
}

// The wheel has no hidden control to stop it: only an open data file lets it step.
TEST_F(NavigationTest, TheWheelStepsOnlyWhileADataFileIsOpen)
{
    StartWindow();
    EXPECT_FALSE(WheelDown());
    EXPECT_FALSE(WheelUp());
    WheelDown(Bar());
    WheelUp(Bar());
    ExpectOutcome({}, 0, "");
    EXPECT_EQ(Bar()->value(), 1);

    const fs::path data = TenRecords();
    ChooseAndLoad(data);
    StandAt(5);
    Choose(std::nullopt);
    WheelDown();
    ExpectOutcome({6}, 6, "6");

    for (const fs::path& next : {data, dir / "refused.txt"}) {
        SCOPED_TRACE(next.filename().string());
        ChooseAndLoad(data);
        StandAt(5);
        Choose(next);
        ASSERT_FALSE(form->State.DataFileOpen);
        WheelDown();
        WheelUp();
        WheelUp();
        ExpectOutcome({}, 5, "5");
    }

    Choose(data);
    Load();
    ExpectOutcome({1}, 1, "1");
    WheelDown();
    ExpectOutcome({2}, 2, "2");
}

// Whatever the platform reports with a notification, it is one step, down for
// next and up for previous; a turn of the sideways wheel is none. Qt swaps the
// two axes while Alt is held, so that a vertical turn comes as a sideways one
// and the other way round: with Alt only the sideways part counts, and a turn
// of the sideways wheel steps no more than without Alt. The same holds over
// the track bar, whose own wheel handling would move it three positions a
// notch the other way, and sideways too.
TEST_F(NavigationTest, EachWheelNotificationIsOneStepWhateverItsSizeAndModifiers)
{
    const struct {
        const char* what;
        QPoint rotation;
        Qt::KeyboardModifiers modifiers;
        int step;
    } cases[] = {
        {"one notch down", {0, -120}, Qt::NoModifier, +1},
        {"one notch up", {0, 120}, Qt::NoModifier, -1},
        {"three notches down", {0, -360}, Qt::NoModifier, +1},
        {"three notches up", {0, 360}, Qt::NoModifier, -1},
        {"a fine turn down", {0, -1}, Qt::NoModifier, +1},
        {"a fine turn up", {0, 15}, Qt::NoModifier, -1},
        {"down with Ctrl", {0, -120}, Qt::ControlModifier, +1},
        {"down with Shift", {0, -120}, Qt::ShiftModifier, +1},
        {"up with Ctrl and Shift", {0, 120}, Qt::ControlModifier | Qt::ShiftModifier, -1},
        // A vertical turn made with Alt held, as Qt delivers it: swapped.
        {"down with Alt", {-120, 0}, Qt::AltModifier, +1},
        {"up with Alt", {120, 0}, Qt::AltModifier, -1},
        {"down with all three", {-120, 0}, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, +1},
        {"down and sideways with Alt", {-120, 120}, Qt::AltModifier, +1},
        {"down and sideways", {-120, -120}, Qt::NoModifier, +1},
        // The sideways wheel, without Alt and with it (swapped).
        {"sideways only", {-120, 0}, Qt::NoModifier, 0},
        {"sideways the other way", {120, 0}, Qt::NoModifier, 0},
        {"sideways with Alt", {0, -120}, Qt::AltModifier, 0},
        {"sideways the other way with Alt", {0, 120}, Qt::AltModifier, 0},
        {"sideways with all three", {0, 120}, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, 0},
        {"no turn at all", {0, 0}, Qt::NoModifier, 0},
        {"no turn at all with Alt", {0, 0}, Qt::AltModifier, 0},
    };
    ChooseAndLoad(TenRecords());
    for (QWidget* over : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(Bar())}) {
        SCOPED_TRACE(over->objectName().toStdString());
        // The window leaves the event unhandled. The track bar takes it: passed
        // on to the window, it would step a second time.
        const bool taken = over != form.get();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            StandAt(5);
            EXPECT_EQ(Wheel(c.rotation, c.modifiers, over), taken);
            const int now = 5 + c.step;
            ExpectOutcome(c.step != 0 ? std::vector<int>{now} : std::vector<int>{}, now,
                          QString::number(now).toLatin1().constData());
            EXPECT_EQ(Bar()->value(), now);
        }

        // Fine rotations in many notifications: a step for each.
        StandAt(2);
        for (int i = 0; i < 5; ++i)
            Wheel({0, -24}, Qt::NoModifier, over);
        ExpectOutcome({3, 4, 5, 6, 7}, 7, "7");
    }
}

// The thumb passes its position on: each position's record is shown once,
// and the box follows with its plain text.
TEST_F(NavigationTest, MovingTheThumbShowsEachPositionsRecordOnce)
{
    ChooseAndLoad(TenRecords());
    TakeDataReads();
    QSlider* bar = Bar();
    const Action moves[] = {
        {"a single step", [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, {2}, 2, "2"},
        {"a page step", [&] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }, {10}, 10, "10"},
        {"to the minimum", [&] { bar->triggerAction(QAbstractSlider::SliderToMinimum); }, {1}, 1, "1"},
        {"to a position", [&] { bar->setSliderPosition(4); }, {4}, 4, "4"},
        {"to the maximum", [&] { bar->triggerAction(QAbstractSlider::SliderToMaximum); }, {10}, 10, "10"},
    };
    for (const Action& a : moves) {
        SCOPED_TRACE(a.what);
        a.run();
        ExpectOutcome(a.shown, a.current, a.box);
    }

    // Dragged over several positions while held down, as a person does.
    bar->setSliderDown(true);
    for (const int position : {8, 7, 6, 5})
        bar->setSliderPosition(position);
    bar->setSliderDown(false);
    ExpectOutcome({8, 7, 6, 5}, 5, "5");
}

// With a minimum of 0 the thumb can ask for record 0: the first record is
// shown instead and the thumb goes back to it.
TEST_F(NavigationTest, TheThumbAtZeroComesBackToTheFirstRecord)
{
    ChooseAndLoad(TenRecords());
    QSlider* bar = Bar();
    bar->setMinimum(0);
    StandAt(5);
    bar->setSliderPosition(0);
    // "0" shows record 1 in the run that moves the thumb back, and again in
    // the run of "1" that the move writes.
    ExpectOutcome({1, 1}, 1, "1");
    EXPECT_EQ(bar->sliderPosition(), 1);
}

}  // namespace
