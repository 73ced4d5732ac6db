#pragma once

// The palette window: a small tool window beside the main window, without a close button and
// without a task bar entry, holding the 64-colour grid, the readout and the hexadecimal field
// with its colour well.

#include "ui/widgets/color_well.h"
#include "ui/widgets/palette_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>

namespace tintlex {

class PaletteWindow : public QWidget {
    Q_OBJECT

public:
    /// Size of the window's drawing area in pixels.
    static constexpr QSize ClientSize{154, 187};

    explicit PaletteWindow(QWidget* owner);

    QLabel* hashLabel;    // "#"
    QLineEdit* hexEdit;   // hexadecimal colour, RRGGBB
    ColorWell* colorWell; // the colour well
    std::array<QWidget*, 2> separator{};
    PaletteGrid* grid;                      // the grid
    std::array<QLabel*, 3> channelNames{};  // "Ｒ", "Ｇ", "Ｂ"
    std::array<QLabel*, 3> channelValues{}; // the values under the pointer

    /// Shows `text` as channel `channel`'s value (red, green, blue), which a screen reader
    /// hears with the channel's name; the pointer naming no colour, NoReadout.
    void setReadout(int channel, const QString& text);

Q_SIGNALS:
    /// The pointer moved over the bare window.
    void pointerMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace tintlex
