#pragma once

// The palette window's grid: 64 colours in eight rows of eight, drawn as a sunken picture box
// (15-pixel cells, a one-pixel black line between them). The pointer works it as a picture box
// (pressed and moved in the drawing area's pixels); the keyboard through a current cell: the
// arrows, Home and End move it, Space or Enter uses it as a press of the left button would
// (with the modifiers held: Shift+Enter as Shift with the left button), the menu key or
// Shift+F10 as the right button would. While the grid has the focus a frame marks the current
// cell; without it the grid looks as it always has. A screen reader sees a table of 64 cells,
// each named by its colour.

#include "core/color/color.h"
#include "ui/widgets/picture_box.h"

#include <array>

namespace tintlex {

class PaletteGrid : public PictureBox {
    Q_OBJECT

public:
    static constexpr int Columns = 8;
    static constexpr int Rows = 8;
    static constexpr int CellCount = Columns * Rows;
    /// A cell's place every 16 pixels, 15 of them coloured.
    static constexpr int CellPitch = 16;
    static constexpr int CellPixels = 15;

    explicit PaletteGrid(QWidget* parent);

    /// Paints cell `index` in `color` and keeps the colour.
    void setCell(int index, Color color);
    Color cell(int index) const { return cells_[static_cast<std::size_t>(index)]; }

    /// The cell the keys work on.
    int currentCell() const { return current_; }
    void setCurrentCell(int index);

Q_SIGNALS:
    /// A key used cell `cell` as a press of `button` with `modifiers` would.
    void cellUsed(int cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    /// The current cell moved to `cell`, by a key.
    void currentCellChanged(int cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void moveCurrent(int index);

    std::array<Color, CellCount> cells_{};
    int current_ = 0;
    bool menuKeyDown_ = false; // its press was used: the menu request that follows is the same
};

} // namespace tintlex
