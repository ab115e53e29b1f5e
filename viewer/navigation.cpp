#include "viewer/main_window.h"

void TMainForm::PrevRecordClick() {}
void TMainForm::NextRecordClick() {}
void TMainForm::MouseWheelPrev() {}
void TMainForm::MouseWheelNext() {}
void TMainForm::RecordTrackBarChange() {}
