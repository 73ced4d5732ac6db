#include "ui/handlers/palette_editor.h"

#include "core/color/color_words.h"
#include "core/editing/modifier_keys.h"
#include "core/editing/palette_math.h"
#include "core/session/session.h"
#include "platform/desktop.h"
#include "platform/qt_color.h"
#include "ui/handlers/color_slots.h"
#include "ui/handlers/data_files.h"
#include "ui/widgets/cursor_pictures.h"
#include "ui/windows/main_window.h"
#include "ui/windows/palette_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <iterator>

namespace tintlex {
PaletteEditor::PaletteEditor(MainWindow& window, PaletteWindow& paletteWindow, Session& session,
                             ColorSlots& slots, DataFiles& files)
    : window_(window), paletteWindow_(paletteWindow), session_(session), slots_(slots),
      files_(files), dropper_(DropperCursor()), bucket_(BucketCursor()) {
    PaletteWindow& palette = paletteWindow_;
    palette.grid->setCursor(dropper_);
    palette.colorWell->setCursor(dropper_);
    paintWell(FromQColor(palette.colorWell->background()));
}

void PaletteEditor::setPaletteCell(int index, Color color) {
    paletteWindow_.grid->setCell(index, color);
    colors_[static_cast<std::size_t>(index)] = color;
}

void PaletteEditor::takeIntoSlot(Color color) {
    slots_.setCurrentColor(color.channelsOnly());
    slots_.selectCurrent();
}

void PaletteEditor::onGridPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                  QPointF position) {
    if (const std::optional<int> cell = PaletteCellAt(position)) {
        onCellUsed(*cell, button, modifiers);
    }
}

void PaletteEditor::onCellUsed(int cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (PressTakes(button, modifiers)) {
        takeIntoSlot(colors_[static_cast<std::size_t>(cell)]);
    } else {
        setPaletteCell(cell, slots_.currentColor());
    }
}

void PaletteEditor::onColorDropped(int cell, Color color) {
    setPaletteCell(cell, color.channelsOnly());
}

void PaletteEditor::onCurrentCellChanged(int cell) {
    showReadout(colors_[static_cast<std::size_t>(cell)]);
}

void PaletteEditor::onGridMoved(Qt::KeyboardModifiers modifiers, QPointF position) {
    const std::optional<int> cell = PaletteCellAt(position);
    if (cell) {
        showReadout(colors_[static_cast<std::size_t>(*cell)]);
    } else {
        onSurfaceMoved(); // a captured pointer beyond the grid names no colour
    }
    setCursor(paletteWindow_.grid, modifiers);
}

void PaletteEditor::onSurfaceMoved() {
    for (int i = 0; i < std::ssize(paletteWindow_.channelValues); ++i) {
        paletteWindow_.setReadout(i, NoReadout.toString());
    }
}

void PaletteEditor::showReadout(Color color) {
    for (int i = 0; i < std::ssize(paletteWindow_.channelValues); ++i) {
        paletteWindow_.setReadout(i, ReadoutText(ChannelOf(color, i)));
    }
}

void PaletteEditor::setCursor(QWidget* widget, Qt::KeyboardModifiers modifiers) {
    widget->setCursor(HeldModifierKeys(modifiers) != Qt::NoModifier ? bucket_ : dropper_);
}

bool PaletteEditor::filterHexKey(const QKeyEvent& event) const {
    if (event.key() == Qt::Key_Backspace) {
        return false;
    }
    const QString text = event.text();
    if (text.isEmpty() || event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab ||
        event.key() == Qt::Key_Delete) {
        return false; // no character: moving, deleting, leaving the field
    }
    const QLineEdit* field = paletteWindow_.hexEdit;
    const qsizetype selected = field->hasSelectedText() ? field->selectedText().size() : 0;
    return std::any_of(text.begin(), text.end(),
                       [&](QChar c) { return !HexKeyAccepted(c, field->text().size(), selected); });
}

void PaletteEditor::onHexEdited() {
    paintWell(HexFieldColor(paletteWindow_.hexEdit->text()));
}

void PaletteEditor::paintWell(Color color) {
    PictureBox* well = paletteWindow_.colorWell;
    well->setBackground(ToQColor(color));
    // Told again on every change, as a slot's colour is.
    well->setAccessibleDescription(
        QCoreApplication::translate("tintlex", "%1: %2、%3")
            .arg(well->accessibleName(), HashHexRgb(color), ColorInWords(color)));
}

void PaletteEditor::onWellPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    PaletteWindow& palette = paletteWindow_;
    if (PressTakes(button, modifiers)) {
        takeIntoSlot(FromQColor(palette.colorWell->background()));
        return;
    }
    const Rgb rgb = SplitRgb(slots_.currentColor());
    palette.hexEdit->setText(HexRgb(rgb.red, rgb.green, rgb.blue));
}

void PaletteEditor::onWellMoved(Qt::KeyboardModifiers modifiers) {
    PaletteWindow& palette = paletteWindow_;
    showReadout(FromQColor(palette.colorWell->background()));
    setCursor(palette.colorWell, modifiers);
}

void PaletteEditor::raisePalette() {
    PaletteWindow& palette = paletteWindow_;
    if (palette.isVisible()) {
        BringToFront(&palette);
    }
}

void PaletteEditor::focusPalette() {
    if (!paletteWindow_.isVisible()) {
        togglePalette();
    }
    BringToFront(&paletteWindow_);
}

void PaletteEditor::togglePalette() {
    QAction* command = window_.showPaletteAction;
    command->setChecked(!paletteWindow_.isVisible());
    paletteWindow_.setVisible(command->isChecked());
}

void PaletteEditor::loadOrCreate() {
    const QString& path = files_.paths().palette;
    if (!files_.exists(path)) {
        const PaletteColors defaults = DefaultPalette();
        files_.replace(path, PaletteBytes(defaults));
        for (int i = 0; i < PaletteCells; ++i) {
            setPaletteCell(i, defaults[static_cast<std::size_t>(i)]);
        }
    }
    const PaletteColors cells = PaletteFromBytes(files_.read(path));
    for (int i = 0; i < PaletteCells; ++i) {
        setPaletteCell(i, cells[static_cast<std::size_t>(i)]);
    }
}

void PaletteEditor::save() {
    const QString& path = files_.paths().palette;
    // A longer file keeps what it holds beyond the 64 colours.
    const QByteArray existing = files_.exists(path) ? files_.read(path) : QByteArray();
    files_.replace(path, PaletteBytes(colors_, existing));
}

} // namespace tintlex
