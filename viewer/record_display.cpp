#include "viewer/main_window.h"

void TMainForm::ShowRecord(std::int32_t) {}

void TMainForm::OrderedCheckBoxClick() {}
