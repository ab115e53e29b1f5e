/*
 * Builds the window once, shows it offscreen, and lets SetTexts replace the 13 value texts in the
 * order they were made. The constructor runs one lambda twice, for "Record" and then "Companion",
 * so values_[0..8] hold the record's labels and values_[9..12] the companion's. Every widget hangs
 * under window_ through Qt parenting, so window_ is the only pointer that owns anything.
 */
#include "bench/bare_record_window.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// As in resources/main_window.ui.
constexpr const char* RecordCaptions[] = {
    "Key:", "Value 1:", "Value 2:", "Scaled 1:", "Integer 1:", "Integer 2:", "Scaled 2:", "Scaled 3:", "Scaled 4:"};
constexpr const char* CompanionCaptions[] = {"Value:", "Extra 1:", "Extra 2:", "Extra 3:"};
constexpr int RowHeight = 23;
constexpr int ValueWidth = 190;

}  // namespace

BareRecordWindow::BareRecordWindow() : window_(std::make_unique<QWidget>())
{
    auto* column = new QVBoxLayout(window_.get());
    QFont valueFont;
    valueFont.setFamilies({QStringLiteral("Monospace")});
    std::size_t next = 0;
    // next runs on across both calls: 9 record captions plus 4 companion captions make 13, which
    // is Displays, so values_ is filled exactly.
    const auto addGroup = [&](const char* Title, auto& Captions) {
        auto* group = new QGroupBox(QString::fromLatin1(Title));
        auto* grid = new QGridLayout(group);
        // Column 1 takes all spare width, so the value labels grow and the captions keep their
        // size.
        grid->setColumnStretch(1, 1);
        int row = 0;
        for (const char* caption : Captions) {
            auto* value = new QLabel;
            value->setTextFormat(Qt::PlainText);
            value->setFont(valueFont);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setMinimumWidth(ValueWidth);
            grid->setRowMinimumHeight(row, RowHeight);
            grid->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
            grid->addWidget(value, row, 1);
            values_[next++] = value;
            ++row;
        }
        column->addWidget(group);
    };
    addGroup("Record", RecordCaptions);
    addGroup("Companion", CompanionCaptions);
    column->addStretch();
    window_->resize(560, 520);
    window_->show();
    // Runs the pending show and layout events now, so the first SetTexts pays for no first layout.
    QApplication::processEvents();
}

BareRecordWindow::~BareRecordWindow() = default;

void BareRecordWindow::SetTexts(const Texts& Values)
{
    // Values must follow the order of values_: the record's nine texts first, then the companion's
    // four.
    for (std::size_t i = 0; i < Displays; ++i)
        values_[i]->setText(Values[i]);
}
