#pragma once

// The palette window's grid: 64 colours in eight rows of eight, drawn as a sunken picture box
// (15-pixel cells, a one-pixel black line between them). The pointer works it as a picture box
// (pressed and moved in the drawing area's pixels); the keyboard through a current cell: the
// arrows, Home and End move it, Space or Enter uses it as a press of the left button would
// (with the modifiers held: Shift+Enter as Shift with the left button), and the menu key or
// Shift+F10 opens the cell's menu below it, whose commands take its colour or store the current
// one there (used as the left or the right button would). While the grid has the focus a frame
// marks the current cell; without it the grid looks as it always has. A screen reader sees a
// table of 64 cells, each named by its colour, with a press (take), a store and a menu action. The
// left button held and moved from a cell drags its colour away (the press has done what it does
// first); a colour dropped on a cell is to be stored there.

#include "core/color/color.h"
#include "ui/widgets/button_keys.h"
#include "ui/widgets/color_drag.h"
#include "ui/widgets/picture_box.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <array>
#include <functional>
#include <memory>
#include <optional>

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

    /// Opens the menu of cell `index` (the current cell from then on) below it.
    void openCellMenu(int index);
    /// The cell's menu and its two commands: take the cell's colour, store the current one.
    QMenu* cellMenu() const { return cellMenu_; }
    QAction* takeAction() const { return takeAction_; }
    QAction* storeAction() const { return storeAction_; }

    /// What a drag from cell `index` carries: its colour, as a slot's drag carries one.
    std::unique_ptr<QMimeData> cellMimeData(int index) const;
    /// Runs a drag away from the grid: the window system's drag (DragColorData) unless set.
    using DragRunner = std::function<void(std::unique_ptr<QMimeData> data)>;
    void setDragRunner(DragRunner runner) { dragRunner_ = std::move(runner); }

Q_SIGNALS:
    /// A key used cell `cell` as a press of `button` with `modifiers` would.
    void cellUsed(int cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    /// The current cell moved to `cell`, by a key.
    void currentCellChanged(int cell);
    /// A colour was dropped on cell `cell`: from the grid itself, a slot or another program.
    void colorDropped(int cell, QColor color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// The cell under a point of the widget, or none.
    static std::optional<int> cellAt(QPointF point);
    void moveCurrent(int index);

    QMenu* cellMenu_;
    QAction* takeAction_;
    QAction* storeAction_;
    int menuCell_ = 0; // the cell the menu was opened on
    std::array<Color, CellCount> cells_{};
    int current_ = 0;
    ButtonKeys buttonKeys_;
    DragRunner dragRunner_;
    DragStart dragStart_; // the left button down on a cell, until a drag starts
    int dragCell_ = 0;    // the cell it went down on
};

} // namespace tintlex
