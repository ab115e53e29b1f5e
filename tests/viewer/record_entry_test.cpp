#include <limits>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "records/io_error.h"
#include "tests/viewer/window_fixture.h"

namespace {

// The window's record-number box with a data file in file order: record N is
// file record N - 1 and carries key 1000 + N - 1, so both the data read and
// the key on display tell which record was shown.
class RecordEntryTest : public WindowFixture {
protected:
    void LoadRecords(int Count)
    {
        std::vector<DataRecord> records(static_cast<std::size_t>(Count));
        for (int i = 0; i < Count; ++i) {
            records[static_cast<std::size_t>(i)].Key = 1000 + static_cast<std::uint64_t>(i);
            records[static_cast<std::size_t>(i)].OrderPos = static_cast<std::uint16_t>(i);
        }
        ChooseAndLoad(WriteData("records.rec", records));
        TakeDataReads();
    }

    // Puts Text in place of the whole box at once, as pasting over a selection
    // does: one edit by the user, one change event.
    void Paste(const QString& Text)
    {
        ASSERT_NE(Box()->text(), Text) << "an equal text would be no edit";
        Box()->selectAll();
        Box()->insert(Text);
    }

    // Record N (1-based, file order) shown Times times since the last look.
    void ExpectShown(int N, int Times)
    {
        EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>(static_cast<std::size_t>(Times), N - 1));
        EXPECT_EQ(Text("KeyLabel"), QString::number(1000 + N - 1));
        EXPECT_EQ(form->State.CurrentRecord, N);
        EXPECT_EQ(Bar()->value(), N);
    }
};

struct EntryCase {
    std::string typed;
    int barBefore;  // the record on display, its plain text in the box
    std::string boxAfter;
    int shown;
    int times;
};

// With ten records: each kind of text, with the track bar elsewhere and
// already at the number. A second display means a nested run rewrote the box.
TEST_F(RecordEntryTest, EachKindOfTextEndsOnTheRecordItNames)
{
    const std::string blanks254(254, ' ');
    const EntryCase cases[] = {
        // The plain text of a record: shown once.
        {"7", 1, "7", 7, 1},
        {"10", 3, "10", 10, 1},
        {"1", 5, "1", 1, 1},
        // Another text of a record: the track bar's echo rewrites it.
        {"007", 1, "7", 7, 2},
        {"+7", 1, "7", 7, 2},
        {" 7", 1, "7", 7, 2},
        {" \t7", 1, "7", 7, 2},
        {"007", 7, "007", 7, 1},
        {"+7", 7, "+7", 7, 1},
        {" 7", 7, " 7", 7, 1},
        {"0x0A", 1, "10", 10, 2},
        {"X0a", 1, "10", 10, 2},
        {"$A", 1, "10", 10, 2},
        {"%1010", 1, "10", 10, 2},
        {"&12", 1, "10", 10, 2},
        {"0x0A", 10, "0x0A", 10, 1},
        {"4294967297", 5, "1", 1, 2},  // the low 32 bits are 1
        {"4294967297", 1, "4294967297", 1, 1},
        // Above the count: the last record, the box corrected.
        {"11", 1, "10", 10, 2},
        {"11", 10, "10", 10, 2},
        {std::to_string(std::numeric_limits<std::int32_t>::max()), 3, "10", 10, 2},
        // Negative: its absolute value, at most the count.
        {"-3", 1, "3", 3, 2},
        {"-3", 3, "3", 3, 2},
        {"-10", 1, "10", 10, 2},
        {"-11", 1, "10", 10, 2},
        {std::to_string(std::numeric_limits<std::int32_t>::min()), 1, "10", 10, 2},
        {"2147483648", 1, "10", 10, 2},         // reads as the most negative number
        {"9223372036854775807", 5, "1", 1, 2},  // reads as -1
        {"9223372036854775807", 1, "1", 1, 2},
        // Zero: the first record; the box is rewritten only by the track bar.
        {"0", 5, "1", 1, 2},
        {"0", 1, "0", 1, 1},
        {"-0", 5, "1", 1, 2},
        {"-0", 1, "-0", 1, 1},
        {"4294967296", 5, "1", 1, 2},
        {"4294967296", 1, "4294967296", 1, 1},
        // The longest text still read, and one character more.
        {blanks254 + "7", 1, "7", 7, 2},
        {blanks254 + " 7", 5, "1", 1, 1},
    };
    LoadRecords(10);
    for (const EntryCase& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\" at " + std::to_string(c.barBefore));
        StandAt(c.barBefore);
        Paste(QString::fromStdString(c.typed));
        EXPECT_EQ(Box()->text().toStdString(), c.boxAfter);
        ExpectShown(c.shown, c.times);
    }
}

// A text that is no number becomes the default at once, and only the run of
// that default shows anything.
TEST_F(RecordEntryTest, ATextThatIsNoNumberShowsTheFirstRecordOnce)
{
    const char* const unparsable[] = {"", " \t ", "7 ", "1.5", "7a", "- 7", "0x", "9223372036854775808", "++7"};
    LoadRecords(10);
    for (const int at : {5, 1}) {
        for (const char* typed : unparsable) {
            SCOPED_TRACE(std::string("typed \"") + typed + "\" at " + std::to_string(at));
            StandAt(at);
            Paste(QString::fromLatin1(typed));
            EXPECT_EQ(Box()->text(), "1");
            ExpectShown(1, 1);
        }
    }
}

TEST_F(RecordEntryTest, WithOneRecordEveryNumberEndsOnIt)
{
    LoadRecords(1);
    for (const char* typed : {"2", "-2", "-2147483648"}) {
        SCOPED_TRACE(typed);
        Paste(QString::fromLatin1(typed));
        EXPECT_EQ(Box()->text(), "1");
        ExpectShown(1, 2);
    }
}

// Before a load there is no record to show: the corrections still act on the
// box, but nothing else moves.
TEST_F(RecordEntryTest, BeforeAnyLoadOnlyTheBoxChanges)
{
    const struct {
        const char* typed;
        const char* boxAfter;
    } cases[] = {
        {"5", "0"},   {"-5", "0"}, {"2147483647", "0"}, {"-2147483648", "0"}, {"0x10", "0"},
        {"abc", "0"}, {"7 ", "0"}, {"0", "0"},          {"-0", "-0"},         {"000", "000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        StartWindow();
        const QString keyShown = Text("KeyLabel");
        const int barAt = Bar()->value();
        // The box is hidden until a load, but code can still set its text.
        ASSERT_TRUE(Hidden("RecordNoEdit"));
        Box()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(Box()->text(), c.boxAfter);
        EXPECT_EQ(form->State.CurrentRecord, 0);
        EXPECT_EQ(Bar()->value(), barAt);
        EXPECT_EQ(Text("KeyLabel"), keyShown);
        EXPECT_TRUE(TakeDataReads().empty());
    }
}

// Key by key, each text on the way is a text of its own: the box never stays
// empty, and a leading zero stays while the track bar stands at the number.
TEST_F(RecordEntryTest, TypingKeyByKeyShowsTheRecordOfEachTextOnTheWay)
{
    LoadRecords(10);
    const auto press = [&](Qt::Key Key, const QString& Typed = {}) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Key, Qt::NoModifier, Typed);
            QApplication::sendEvent(Box(), &event);
        }
    };
    ASSERT_EQ(Box()->text(), "1");
    Box()->end(false);

    press(Qt::Key_0, "0");
    EXPECT_EQ(Box()->text(), "10");
    ExpectShown(10, 1);

    press(Qt::Key_Backspace);
    EXPECT_EQ(Box()->text(), "1");
    ExpectShown(1, 1);

    press(Qt::Key_Backspace);  // empty for a moment, then the default again
    EXPECT_EQ(Box()->text(), "1");
    ExpectShown(1, 1);

    press(Qt::Key_Home);
    press(Qt::Key_0, "0");
    EXPECT_EQ(Box()->text(), "01");
    ExpectShown(1, 1);

    press(Qt::Key_End);
    press(Qt::Key_Backspace);  // "0": the first record, the bar already there
    EXPECT_EQ(Box()->text(), "0");
    ExpectShown(1, 1);

    press(Qt::Key_Home);
    press(Qt::Key_Minus, "-");
    press(Qt::Key_End);
    press(Qt::Key_5, "5");  // "-0" shows record 1 again, "-05" record 5
    EXPECT_EQ(Box()->text(), "5");
    EXPECT_EQ(TakeDataReads(), (std::vector<std::int32_t>{0, 4, 4}));
    EXPECT_EQ(form->State.CurrentRecord, 5);
    EXPECT_EQ(Bar()->value(), 5);
}

// The track bar writes back every number typed, always the text the box
// holds by then: the edit must go on where the user left it. Were the cursor
// put at the end, the 2 below would make 52, a record of its own.
TEST_F(RecordEntryTest, EditingInsideTheNumberKeepsTheCursorWhereItWas)
{
    LoadRecords(60);
    StandAt(15);
    Box()->end(false);

    QTest::keyClick(Box(), Qt::Key_Left);
    QTest::keyClick(Box(), Qt::Key_Backspace);
    EXPECT_EQ(Box()->text(), "5");
    ExpectShown(5, 1);
    EXPECT_EQ(Box()->cursorPosition(), 0);

    QTest::keyClick(Box(), Qt::Key_2);
    EXPECT_EQ(Box()->text(), "25");
    ExpectShown(25, 1);

    // The undo history lives on as well.
    QTest::keyClick(Box(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Box()->text(), "5");
    ExpectShown(5, 1);
}

// A load whose own settings change neither the track bar nor the box would
// leave the last file's record on display; every load shows its first record
// exactly once.
TEST_F(RecordEntryTest, ALoadShowsTheNewFilesFirstRecordExactlyOnce)
{
    std::vector<DataRecord> other = WithPositions({0, 1, 2});
    for (DataRecord& r : other)
        r.Key += 1000;
    const auto second = WriteData("second.rec", other);

    for (const char* onDisplay : {"1", "01", "5"}) {
        SCOPED_TRACE(onDisplay);
        LoadRecords(10);
        Box()->setText(QString::fromLatin1(onDisplay));
        TakeDataReads();

        ChooseAndLoad(second);
        EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{0});
        EXPECT_EQ(Text("KeyLabel"), "2000");
        EXPECT_EQ(Box()->text(), "1");
        EXPECT_EQ(form->State.CurrentRecord, 1);
        EXPECT_EQ(Bar()->value(), 1);
    }
}

// In the ordered view entry 1 names record 3 of an earlier, longer file, past
// the end of this one: its display fails. However deep the run that fails,
// the failure is reported once, the outer runs do not read again, and the
// number stays where the runs put it.
TEST_F(RecordEntryTest, AFailingDisplayIsReportedOnceAndKeepsItsNumber)
{
    ChooseAndLoad(WriteData("five.rec", WithPositions({4, 3, 2, 1, 0})));
    ChooseAndLoad(WriteData("three.rec", WithPositions({0, 0, 0})));
    Control<QCheckBox>("OrderedCheckBox")->click();
    ASSERT_EQ(form->State.OrderIndex.size(), 3u);
    ASSERT_EQ(form->State.OrderIndex[1].RecordNo, 3);
    TakeDataReads();

    for (const char* typed : {"2", "02", "-2"}) {
        SCOPED_TRACE(typed);
        // Entry 2 names record 2 of this file, which shows: the box starts afresh.
        Box()->setText("3");
        ASSERT_EQ(TakeDataReads(), std::vector<std::int32_t>{2});
        const QString keyShown = Text("KeyLabel");

        ErrorReportAnswer report;
        Paste(QString::fromLatin1(typed));
        ASSERT_EQ(report.Messages().size(), 1u);
        EXPECT_EQ(report.Messages()[0], QString::fromStdString(IoErrorMessage(IoCode::ReadPastEnd)));
        EXPECT_EQ(TakeDataReads(), std::vector<std::int32_t>{3});
        EXPECT_EQ(Box()->text(), "2");
        EXPECT_EQ(form->State.CurrentRecord, 2);
        EXPECT_EQ(Bar()->value(), 2);
        EXPECT_EQ(Text("KeyLabel"), keyShown);
    }
}

}  // namespace
