#include <limits>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>

#include "gui/value_label.h"
#include "tests/support/value_probe.h"
#include "tests/viewer/display_fixture.h"

namespace {

using Double = std::numeric_limits<double>;
using Float = std::numeric_limits<float>;

// 10^200 has 201 integer digits: with its 11 decimals, a text of 213 characters.
const QString Huge = QStringLiteral("1") + QString(200, u'0') + QStringLiteral(".00000000000");
// A single keeps 7 significant digits.
const QString FloatMaxDigits = QStringLiteral("3402823") + QString(32, u'0');

// The text that Display draws: a plain label draws all of its text, whatever
// falls past its edge.
QString Drawn(const QLabel* Display)
{
    const auto* value = qobject_cast<const gui::ValueLabel*>(Display);
    return value ? value->ShownText() : Display->text();
}

struct Case {
    std::int32_t record;
    const char* display;
    QString whole;
    bool cutWhenWide, cutWhenNarrow;
};

// The largest and smallest doubles and singles, and the longest fixed-point
// texts a display can get, on a window at its first size and at the
// narrowest it allows.
TEST_F(RecordDisplayTest, ANumberWiderThanItsDisplayIsShownCutAndOfferedWhole)
{
    WriteCompanion(std::vector<CompanionRecord>{
        Companion(1, Float::max(), Float::max(), Float::min(), Float::denorm_min()),
        Companion(2, Float::lowest(), 0.0f, 0.0f, 0.0f),
        Companion(3, Float::denorm_min(), 0.0f, 0.0f, 0.0f),
    });
    DataRecord huge = Flagged(1, DataRecord::HasCompanion);
    huge.Value1 = 1e200;
    huge.Value2 = -1e200;
    DataRecord largest = Flagged(2, DataRecord::HasCompanion);
    largest.Value1 = Double::max();
    largest.Value2 = Double::lowest();
    DataRecord smallest = Flagged(3, DataRecord::HasCompanion);
    smallest.Value1 = Double::min();
    smallest.Value2 = -Double::denorm_min();
    StartWindow();
    ChooseAndLoad(WriteData("edges.rec", std::vector<DataRecord>{huge, largest, smallest}));
    form->show();
    QApplication::processEvents();

    const Case cases[] = {
        {1, "Value1Label", Huge, true, true},
        {1, "Value2Label", QStringLiteral("-") + Huge, true, true},
        {1, "CompValueLabel", FloatMaxDigits + QStringLiteral(".000"), false, true},
        {1, "CompExtra1Label", FloatMaxDigits + QStringLiteral(".00"), false, true},
        {1, "CompExtra2Label", QStringLiteral("      0.00"), false, false},
        {1, "CompExtra3Label", QStringLiteral("      0.00"), false, false},
        {2, "Value1Label", QStringLiteral(" 1.797693E+308"), false, false},
        {2, "Value2Label", QStringLiteral("-1.797693E+308"), false, false},
        {2, "CompValueLabel", QStringLiteral("-") + FloatMaxDigits + QStringLiteral(".000"), false, true},
        {3, "Value1Label", QStringLiteral(" 0.00000000000"), false, false},
        {3, "Value2Label", QStringLiteral("-0.00000000000"), false, false},
        {3, "CompValueLabel", QStringLiteral("     0.000"), false, false},
    };
    const int firstWidth = form->width();
    for (const bool narrow : {false, true}) {
        if (narrow) {
            // The window can't be made narrower than its layout's minimum.
            form->resize(1, form->height());
            QApplication::processEvents();
            ASSERT_LT(form->width(), firstWidth);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.display) + " of record " + std::to_string(c.record) +
                         (narrow ? ", narrow window" : ", wide window"));
            if (Box()->text() != QString::number(c.record)) {
                Show(c.record);
                // Displays that the record brings up get their place from the next layout pass.
                QApplication::processEvents();
            }
            auto* display = Control<QLabel>(c.display);
            ASSERT_NE(display, nullptr);
            ASSERT_TRUE(display->isVisible());
            EXPECT_EQ(display->text(), c.whole);
            EXPECT_EQ(probe::AccessibleName(display), c.whole);
            if (narrow ? c.cutWhenNarrow : c.cutWhenWide) {
                EXPECT_TRUE(probe::IsCutAroundEllipsis(Drawn(display), c.whole));
                EXPECT_EQ(probe::ToolTipOver(display), c.whole);
                EXPECT_EQ(probe::CopiedAfterClick(display), c.whole);
                EXPECT_EQ(probe::CopiedByMenu(display), c.whole);
            } else {
                EXPECT_EQ(Drawn(display), c.whole);
                EXPECT_EQ(probe::ToolTipOver(display), QString());
            }
        }
    }
}

// A long value leaves the window's size alone: it neither grows the window
// nor asks for more room than a short one does.
TEST_F(RecordDisplayTest, ALongNumberDoesNotWidenTheWindow)
{
    DataRecord huge;
    huge.Value1 = -1e200;
    StartWindow();
    ChooseAndLoad(WriteData("two.rec", std::vector<DataRecord>{DataRecord{}, huge}));
    form->show();
    QApplication::processEvents();
    const QSize size = form->size();
    const QSize hint = form->sizeHint();
    const QSize minimum = form->minimumSize();

    Show(2);
    QApplication::processEvents();
    EXPECT_EQ(form->size(), size);
    EXPECT_EQ(form->sizeHint(), hint);
    EXPECT_EQ(form->minimumSize(), minimum);
}

}  // namespace
