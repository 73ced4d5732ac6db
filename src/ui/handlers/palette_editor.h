#pragma once

// The palette window's handlers: the 64-colour grid, the readout under the pointer, the
// hexadecimal field and its colour well, raising and toggling the window, and the palette
// file.

#include "core/files/palette_file.h"

#include <QCursor>

class QKeyEvent;

namespace tintlex {

class ColorSlots;
class DataFiles;
class MainWindow;
class PaletteWindow;
struct Session;

class PaletteEditor {
public:
    PaletteEditor(MainWindow& form, PaletteWindow& paletteWindow, Session& session,
                  ColorSlots& slots, DataFiles& files);

    /// Paints a cell, keeps its colour and shows the grid.
    void SetPaletteCell(int index, ColorRef color);

    void onGridPressed(int button, int shift, float x, float y);
    void onGridMoved(int button, int shift, float x, float y);
    void onSurfaceMoved();
    /// True when the typed key is to be swallowed.
    bool filterHexKey(const QKeyEvent& event) const;
    void onHexEdited();
    void onWellPressed(int button, int shift, float x, float y);
    void onWellMoved(int button, int shift, float x, float y);
    /// Brings the palette window above the other windows without moving it.
    void raisePalette();
    /// Shows or hides the palette window, the menu command's check mark following.
    void togglePalette();

    /// The palette step of start-up: reads the file, creating it with the default palette.
    void LoadOrCreate();
    /// Writes the 64 colours into the file, keeping what a longer file holds beyond them.
    void Save();

private:
    void ShowReadout(ColorRef color);
    void SetCursor(QWidget* widget, int shift);
    void TakeIntoSlot(ColorRef color);

    MainWindow& form_;
    PaletteWindow& paletteWindow_;
    Session& session_;
    ColorSlots& slots_;
    DataFiles& files_;
    QCursor dropper_;
    QCursor bucket_;
};

} // namespace tintlex
