#pragma once

// The palette window's handlers: the 64-colour grid, the readout under the pointer, the
// hexadecimal field and its colour well, raising and toggling the window, and the palette
// file.

#include "core/files/palette_file.h"

#include <QCursor>
#include <QPointF>

class QKeyEvent;

namespace tintlex {

class ColorSlots;
class DataFiles;
class MainWindow;
class PaletteWindow;
struct Session;

class PaletteEditor {
public:
    PaletteEditor(MainWindow& window, PaletteWindow& paletteWindow, Session& session,
                  ColorSlots& slots, DataFiles& files);

    /// Paints a cell, keeps its colour and shows the grid.
    void setPaletteCell(int index, Color color);

    /// A press at `position` in the grid's drawing area: takes the cell's colour into the
    /// current slot or stores the slot's colour in the cell (PressTakes).
    void onGridPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);
    /// The pointer over the grid: the readout shows the cell's colour, the cursor what a press
    /// would do.
    /// A key or a screen reader used `cell` as a press of `button` with `modifiers` would.
    void onCellUsed(int cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    /// The keys moved the grid's current cell: the readout shows its colour.
    void onCurrentCellChanged(int cell);
    /// A colour was dropped on `cell`: stored there, as the slot's colour is stored.
    void onColorDropped(int cell, Color color);
    void onGridMoved(Qt::KeyboardModifiers modifiers, QPointF position);
    void onSurfaceMoved();
    /// True when the typed key is to be swallowed.
    bool filterHexKey(const QKeyEvent& event) const;
    void onHexEdited();
    /// A press on the well, or a key or a screen reader using it as one: takes the well's
    /// colour into the current slot, or loads the slot's colour into the field (PressTakes).
    void onWellPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void onWellMoved(Qt::KeyboardModifiers modifiers);
    /// Brings the palette window above the other windows without moving it.
    void raisePalette();
    /// Brings the palette window to the keyboard: shown (the menu command's check mark
    /// following), in front and active.
    void focusPalette();
    /// Shows or hides the palette window, the menu command's check mark following.
    void togglePalette();

    /// The palette step of start-up: reads the file, creating it with the default palette.
    void loadOrCreate();
    /// Writes the 64 colours into the file, keeping what a longer file holds beyond them.
    void save();

    /// The 64 colours of the grid.
    const PaletteColors& colors() const { return colors_; }

private:
    void showReadout(Color color);
    void setCursor(QWidget* widget, Qt::KeyboardModifiers modifiers);
    void takeIntoSlot(Color color);
    void paintWell(Color color);

    MainWindow& window_;
    PaletteWindow& paletteWindow_;
    Session& session_;
    ColorSlots& slots_;
    PaletteColors colors_{};
    DataFiles& files_;
    QCursor dropper_;
    QCursor bucket_;
};

} // namespace tintlex
