#include "viewer/main_window.h"

void TMainForm::OpenButtonClick() {}
