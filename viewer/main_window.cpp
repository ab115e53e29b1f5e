#include "viewer/main_window.h"

#include <cstdio>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWheelEvent>

#include "gui/dispatch.h"
#include "gui/layout_batch.h"
#include "gui/open_dialog.h"
#include "records/companion_record.h"
#include "records/too_many_records.h"
#include "ui_main_window.h"
#include "viewer/viewer_constants.h"

TMainForm::TMainForm(QWidget* Parent)
    : QWidget(Parent), ui(std::make_unique<Ui::TMainForm>()), OpenDialog(new gui::OpenDialog(this))
{
    ui->setupUi(this);
    Layouts = std::make_unique<gui::WindowLayouts>(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->SetTitle(QStringLiteral("Open data file"));
    OpenDialog->SetFilter(QStringLiteral("Data files (*.rec);;All files (*)"));

    gui::Wire(ui->SpareControl, &QPushButton::clicked, this, &TMainForm::OpenButtonClick);
    gui::Wire(ui->LoadButton, &QPushButton::clicked, this, &TMainForm::LoadButtonClick);
    gui::Wire(ui->RecordNoEdit, &QLineEdit::textChanged, this, &TMainForm::RecordNoEditChange);
    gui::Wire(ui->OrderedCheckBox, &QCheckBox::toggled, this, &TMainForm::OrderedCheckBoxClick);
    gui::Wire(ui->NavButton1, &QPushButton::clicked, this, &TMainForm::PrevRecordClick);
    gui::Wire(ui->NavButton2, &QPushButton::clicked, this, &TMainForm::NextRecordClick);
    gui::Wire(ui->RecordTrackBar, &QSlider::valueChanged, this, &TMainForm::RecordTrackBarChange);
    // The track bar would take the wheel itself, several positions a notch and
    // the other way round; over it the wheel steps as over the rest of the window.
    ui->RecordTrackBar->installEventFilter(this);

    // Only a load brings up the navigation group.
    ui->RecordNoEdit->hide();
    ui->NavButton1->hide();
    ui->NavButton2->hide();
    ui->RecordTrackBar->hide();

    gui::Dispatch([this] { FormCreate(); });
}

TMainForm::~TMainForm()
{
    // The program is ending: a close that fails can only be told, not handled.
    try {
        FormDestroy();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

void TMainForm::FormCreate()
{
    OpenDialog->SetInitialDir(QDir::currentPath());
    State.CompanionFile.Bind(CompanionFileName);
    State.CompanionFile.Open(CompanionRecord::Size);
    try {
        State.CompanionCount = CountRecords(State.CompanionFile);
    } catch (const TooManyRecords&) {
        // Beyond the search's reach: go on as without a companion file.
        try {
            State.CompanionFile.Close();
        } catch (const IoError&) {
        }
        throw;
    }
}

void TMainForm::FormDestroy()
{
    if (State.DataFileOpen)
        State.DataFile.Close();
    if (State.CompanionFile.IsOpen())
        State.CompanionFile.Close();
}

void TMainForm::WheelTurned(const QWheelEvent& Event)
{
    // One step per notification, whatever its size, for a turn of the
    // vertical wheel only. Qt swaps the two axes while Alt is held: a vertical
    // turn then comes as a sideways one, and a turn of the sideways wheel as a
    // vertical one, which must step no more than it does without Alt.
    const QPoint delta = Event.angleDelta();
    const int turn = Event.modifiers().testFlag(Qt::AltModifier) ? delta.x() : delta.y();
    if (turn < 0)
        gui::Dispatch([this] { MouseWheelNext(); });
    else if (turn > 0)
        gui::Dispatch([this] { MouseWheelPrev(); });
}

void TMainForm::wheelEvent(QWheelEvent* Event)
{
    WheelTurned(*Event);
    // The step is all the window does with a turn; the event stays unhandled.
    Event->ignore();
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Wheel && Watched == ui->RecordTrackBar) {
        WheelTurned(*static_cast<QWheelEvent*>(Event));
        // Kept from the track bar, and taken: Qt hands an event that is left
        // unhandled on to the window, which would step a second time.
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}
