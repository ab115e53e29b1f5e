/*
 * Runs the open-file dialog through the replaceable seam with the stored settings, and keeps the
 * path only when a file is confirmed.
 */
#include "gui/open_dialog.h"

#include <QWidget>

#include "gui/seams.h"

namespace gui {

OpenDialog::OpenDialog(QWidget* Owner) : QObject(Owner), owner_(Owner) {}

bool OpenDialog::Execute()
{
    const std::optional<QString> chosen = RunOpenFileDialog({owner_, title_, initialDir_, filter_});
    if (!chosen)
        return false;
    fileName_ = *chosen;
    return true;
}

}  // namespace gui
