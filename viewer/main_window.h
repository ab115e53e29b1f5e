#pragma once

#include <cstdint>
#include <memory>

#include <QWidget>

#include "viewer/viewer_state.h"

namespace Ui {
class TMainForm;
}
namespace gui {
class OpenDialog;
class WindowLayouts;
}  // namespace gui

// The viewer's one window. Its handlers are split by user action over
// main_window.cpp (creation and destruction), data_file_choice.cpp,
// data_file_load.cpp, record_display.cpp, record_entry.cpp and navigation.cpp.
class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* Parent = nullptr);
    ~TMainForm() override;

    ViewerState State;

    // Handlers, one for each event of the window and its controls.
    void FormCreate();
    void FormDestroy();
    void OpenButtonClick();
    void LoadButtonClick();
    void RecordNoEditChange();
    void OrderedCheckBoxClick();
    void PrevRecordClick();
    void NextRecordClick();
    void MouseWheelPrev();
    void MouseWheelNext();
    void RecordTrackBarChange();

    void ShowRecord(std::int32_t N);

protected:
    void wheelEvent(QWheelEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildOrderIndex();
    void ClearRecordDisplays();
    // One step for a wheel notification, wherever in the window it was turned.
    void WheelTurned(const QWheelEvent& Event);

    std::unique_ptr<Ui::TMainForm> ui;
    gui::OpenDialog* OpenDialog;
    // The window's layouts, which ShowRecord holds back while it changes the
    // displays; looked up once, as the window gains no layout after its start.
    std::unique_ptr<gui::WindowLayouts> Layouts;
};
