#include "gui/value_label.h"

#include <cmath>
#include <tuple>

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QToolTip>
#include <gtest/gtest.h>

#include "tests/support/value_probe.h"

namespace {

// A number as long as the longest fixed-point texts the viewer writes.
const QString Long = QStringLiteral("-1") + QString(200, u'0') + QStringLiteral(".00000000000");

// A value display as the main window lays them out, inside a shown window.
struct Display {
    QWidget window;
    gui::ValueLabel* label = new gui::ValueLabel(&window);

    explicit Display(const QString& Text)
    {
        label->setFont(QFont(QStringLiteral("Monospace")));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setText(Text);
        window.resize(2000, 100);
        window.show();
        QApplication::processEvents();
    }
    // The narrowest width that holds the whole text.
    int Fit() const
    {
        return static_cast<int>(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text())));
    }
    void Width(int Pixels) { label->resize(Pixels, label->sizeHint().height()); }
};

TEST(ValueLabelTest, DrawsTheTwoEndsAroundAnEllipsisOnlyWhileTheTextIsTooWide)
{
    Display d(Long);
    const struct {
        int width;
        bool cut;
    } steps[] = {
        {d.Fit(), false},  // exactly wide enough
        {d.Fit() - 1, true}, {200, true}, {d.Fit() + 100, false}, {d.Fit() / 2, true},
    };
    for (const auto& s : steps) {
        d.Width(s.width);
        EXPECT_EQ(d.label->text(), Long) << s.width;
        EXPECT_EQ(d.label->IsCut(), s.cut) << s.width;
        if (s.cut)
            EXPECT_TRUE(probe::IsCutAroundEllipsis(d.label->ShownText(), Long)) << s.width;
        else
            EXPECT_EQ(d.label->ShownText(), Long) << s.width;
    }
}

// The picture on screen is the shown text, drawn where a label draws its text.
TEST(ValueLabelTest, DrawsTheShownText)
{
    Display d(Long);
    d.Width(200);
    QLabel plain(d.label->ShownText(), &d.window);
    plain.setFont(d.label->font());
    plain.setAlignment(d.label->alignment());
    plain.setGeometry(d.label->geometry());
    plain.show();
    QApplication::processEvents();
    const QImage cut = d.label->grab().toImage();
    EXPECT_EQ(cut, plain.grab().toImage());

    // The whole text selected is drawn as a selection.
    probe::CopiedAfterClick(d.label);
    const QImage selected = d.label->grab().toImage();
    EXPECT_NE(selected, cut);
    const QRgb highlight = d.label->palette().color(QPalette::Highlight).rgb();
    bool highlighted = false;
    for (int y = 0; y < selected.height() && !highlighted; ++y) {
        for (int x = 0; x < selected.width() && !highlighted; ++x)
            highlighted = selected.pixel(x, y) == highlight;
    }
    EXPECT_TRUE(highlighted);
}

TEST(ValueLabelTest, OffersTheWholeTextWhileCut)
{
    Display d(Long);
    d.Width(200);
    ASSERT_TRUE(d.label->IsCut());
    EXPECT_EQ(probe::ToolTipOver(d.label), Long);
    EXPECT_EQ(probe::AccessibleName(d.label), Long);
    // A click on a cut text selects all of it: no point on screen stands for
    // one of its characters.
    EXPECT_EQ(probe::CopiedAfterClick(d.label), Long);
    EXPECT_EQ(d.label->selectedText(), Long);
    // Nor does a drag from the middle to the left end.
    const QPointF from = d.label->rect().center();
    const QPointF to(1, from.y());
    for (const auto& [type, at, held] :
         {std::tuple{QEvent::MouseButtonPress, from, Qt::LeftButton}, std::tuple{QEvent::MouseMove, to, Qt::LeftButton},
          std::tuple{QEvent::MouseButtonRelease, to, Qt::NoButton}}) {
        QMouseEvent event(type, at, d.label->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(d.label, &event);
    }
    EXPECT_EQ(d.label->selectedText(), Long);
    d.label->setSelection(0, 0);
    EXPECT_EQ(probe::CopiedByMenu(d.label), Long);
}

// A text far wider than the screen, as the longest value (Value 1 of 1e242) is
// on any screen, must still be read whole in its tip: the tip breaks it into
// lines, character by character as a number has no spaces, so that the tip
// lies on the screen, and takes nothing away. The text itself stays whole.
TEST(ValueLabelTest, ATipTooWideForTheScreenIsBrokenIntoLinesThatFitIt)
{
    const QString longest = QStringLiteral("1") + QString(242, u'0') + QStringLiteral(".00000000000");
    ASSERT_EQ(longest.size(), 255);
    for (const QString& whole : {longest, Long}) {
        SCOPED_TRACE(whole.size());
        Display d(whole);
        d.Width(200);
        ASSERT_TRUE(d.label->IsCut());
        const QRect screen = d.label->screen()->availableGeometry();
        ASSERT_GT(QFontMetrics(QToolTip::font()).horizontalAdvance(whole), screen.width()) << "no test";

        const probe::ShownTip tip = probe::ToolTipShownOver(d.label);
        EXPECT_TRUE(screen.contains(tip.Frame)) << "the tip at " << tip.Frame.x() << "," << tip.Frame.y() << ", "
                                                << tip.Frame.width() << " wide, is off the screen";
        const QStringList lines = tip.Text.split(u'\n');
        EXPECT_GT(lines.size(), 1);
        EXPECT_EQ(lines.join(QString()), whole);
        // Broken where the screen ends, not into needlessly short lines.
        EXPECT_GT(tip.Frame.width(), screen.width() * 3 / 4);
        EXPECT_EQ(d.label->text(), whole);
        EXPECT_EQ(probe::AccessibleName(d.label), whole);
        EXPECT_EQ(probe::CopiedByMenu(d.label), whole);
        EXPECT_EQ(probe::CopiedAfterClick(d.label), whole);
    }
    // A cut text that the screen holds keeps its tip on one line.
    Display d(QStringLiteral("-123456789.00000000000"));
    d.Width(40);
    ASSERT_TRUE(d.label->IsCut());
    EXPECT_EQ(probe::ToolTipShownOver(d.label).Text, d.label->text());
}

TEST(ValueLabelTest, AWholeTextHasNoTipAndKeepsTheUsualSelection)
{
    Display d(QStringLiteral(" 0.50000000000"));
    d.Width(d.Fit() + 50);
    ASSERT_FALSE(d.label->IsCut());
    EXPECT_EQ(probe::ToolTipOver(d.label), QString());
    EXPECT_EQ(probe::AccessibleName(d.label), d.label->text());
    // The menu copies the whole value, or the part selected.
    EXPECT_EQ(probe::CopiedByMenu(d.label), d.label->text());
    d.label->setSelection(3, 4);
    EXPECT_EQ(probe::CopiedByMenu(d.label), QStringLiteral("5000"));

    // Once cut, a part can't be told apart on screen: the selection grows to all.
    d.label->setSelection(3, 4);
    d.Width(d.Fit() / 2);
    EXPECT_EQ(d.label->selectedText(), d.label->text());
}

// The window gives a display its width; a long value must not ask for more.
TEST(ValueLabelTest, ItsSizeDoesNotFollowTheTextsLength)
{
    QWidget window;
    auto* label = new gui::ValueLabel;
    label->setText(QStringLiteral("1"));
    auto* row = new QHBoxLayout(&window);
    row->addWidget(label);
    window.resize(300, 50);
    window.show();
    QApplication::processEvents();
    const QSize hint = label->sizeHint();
    const QSize minimum = label->minimumSizeHint();
    const QSize windowHint = window.sizeHint();

    label->setText(Long);
    QApplication::processEvents();
    EXPECT_EQ(label->sizeHint(), hint);
    EXPECT_EQ(label->minimumSizeHint(), minimum);
    EXPECT_EQ(window.sizeHint(), windowHint);
    EXPECT_EQ(window.size(), QSize(300, 50));
    EXPECT_TRUE(label->IsCut());
}

}  // namespace
