#pragma once

// The palette window: a small tool window beside the main window, without a close button and
// without a task bar entry.

#include <QWidget>

namespace tintlex {

class FrmPalette : public QWidget {
    Q_OBJECT

public:
    /// Size of the window's drawing area in pixels.
    static constexpr QSize ClientSize{154, 187};

    explicit FrmPalette(QWidget* owner);
};

} // namespace tintlex
