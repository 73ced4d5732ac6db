#include "windows/frm_palette.h"

namespace tintlex {

FrmPalette::FrmPalette(QWidget* owner)
    // A tool window owned by the main window stays out of the task bar.
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmPalette"));
    setWindowTitle(QStringLiteral("Color Palette"));
    setFixedSize(ClientSize);
}

} // namespace tintlex
