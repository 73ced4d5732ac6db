#include "ui/handlers/palette_editor.h"

#include "app/main_controller.h"
#include "core/editing/palette_math.h"
#include "platform/desktop.h"
#include "platform/qt_color.h"
#include "ui/widgets/cursor_pictures.h"
#include "ui/windows/main_window.h"
#include "ui/windows/palette_window.h"

#include <QKeyEvent>
#include <QPainter>
#include <iterator>

namespace tintlex {
namespace {

constexpr int CellPitch = 16;
constexpr int CellPixels = 15;

} // namespace

PaletteEditor::PaletteEditor(MainController& main)
    : main_(main), dropper_(DropperCursor()), bucket_(BucketCursor()) {
    PaletteWindow& palette = main_.palette();
    palette.grid->setCursor(dropper_);
    palette.colorWell->setCursor(dropper_);
}

void PaletteEditor::SetPaletteCell(int index, ColorRef color) {
    PictureBox* grid = main_.palette().grid;
    QPainter painter(&grid->image());
    painter.fillRect(CellPitch * (index % 8), CellPitch * (index / 8), CellPixels, CellPixels,
                     ToQColor(color));
    painter.end();
    main_.session().CustomPalette[static_cast<std::size_t>(index)] = color;
    grid->refresh();
}

void PaletteEditor::TakeIntoSlot(ColorRef color) {
    const int slot = main_.session().CurrentSlot;
    main_.slots().SetSlotColor(slot, color & 0xFFFFFFu);
    main_.slots().SelectSlot(slot);
}

void PaletteEditor::onGridPressed(int button, int shift, float x, float y) {
    const std::optional<int> cell = PaletteCellAt(x, y);
    if (!cell) {
        return;
    }
    if (PressTakes(button, shift)) {
        TakeIntoSlot(main_.session().CustomPalette[static_cast<std::size_t>(*cell)]);
    } else {
        SetPaletteCell(*cell, main_.slots().SlotColor(main_.session().CurrentSlot));
    }
}

void PaletteEditor::onGridMoved(int /*button*/, int shift, float x, float y) {
    const std::optional<int> cell = PaletteCellAt(x, y);
    if (cell) {
        ShowReadout(main_.session().CustomPalette[static_cast<std::size_t>(*cell)]);
    } else {
        onSurfaceMoved(); // a captured pointer beyond the grid names no colour
    }
    SetCursor(main_.palette().grid, shift);
}

void PaletteEditor::onSurfaceMoved() {
    for (QLabel* value : main_.palette().channelValues) {
        value->setText(NoReadout.toString());
    }
}

void PaletteEditor::ShowReadout(ColorRef color) {
    const auto& values = main_.palette().channelValues;
    for (int i = 0; i < std::ssize(values); ++i) {
        values[static_cast<std::size_t>(i)]->setText(ReadoutText(ChannelOf(color, i)));
    }
}

void PaletteEditor::SetCursor(QWidget* widget, int shift) {
    widget->setCursor(shift != 0 ? bucket_ : dropper_);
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
    const QLineEdit* field = main_.palette().hexEdit;
    const qsizetype selected = field->hasSelectedText() ? field->selectedText().size() : 0;
    return std::any_of(text.begin(), text.end(),
                       [&](QChar c) { return !HexKeyAccepted(c, field->text().size(), selected); });
}

void PaletteEditor::onHexEdited() {
    main_.palette().colorWell->setBackground(
        ToQColor(HexFieldColor(main_.palette().hexEdit->text())));
}

void PaletteEditor::onWellPressed(int button, int shift, float /*x*/, float /*y*/) {
    PaletteWindow& palette = main_.palette();
    if (PressTakes(button, shift)) {
        TakeIntoSlot(FromQColor(palette.colorWell->background()));
        return;
    }
    const Rgb rgb = SplitRgb(main_.slots().SlotColor(main_.session().CurrentSlot));
    palette.hexEdit->setText(HexRgb(rgb.red, rgb.green, rgb.blue));
}

void PaletteEditor::onWellMoved(int /*button*/, int shift, float /*x*/, float /*y*/) {
    PaletteWindow& palette = main_.palette();
    ShowReadout(FromQColor(palette.colorWell->background()));
    SetCursor(palette.colorWell, shift);
}

void PaletteEditor::raisePalette() {
    PaletteWindow& palette = main_.palette();
    if (palette.isVisible()) {
        BringToFront(&palette);
    }
}

void PaletteEditor::togglePalette() {
    QAction* command = main_.form().showPaletteAction;
    command->setChecked(!main_.palette().isVisible());
    main_.palette().setVisible(command->isChecked());
}

void PaletteEditor::LoadOrCreate() {
    const QString& path = main_.session().PalettePath;
    if (!main_.DataFileExists(path)) {
        const PaletteColors defaults = DefaultPalette();
        main_.ReplaceFileOrEnd(path, PaletteBytes(defaults));
        for (int i = 0; i < PaletteCells; ++i) {
            SetPaletteCell(i, defaults[static_cast<std::size_t>(i)]);
        }
    }
    const PaletteColors cells = PaletteFromBytes(main_.ReadFileOrEnd(path));
    for (int i = 0; i < PaletteCells; ++i) {
        SetPaletteCell(i, cells[static_cast<std::size_t>(i)]);
    }
}

void PaletteEditor::Save() {
    const QString& path = main_.session().PalettePath;
    // A longer file keeps what it holds beyond the 64 colours.
    const QByteArray existing =
        main_.DataFileExists(path) ? main_.ReadFileOrEnd(path) : QByteArray();
    main_.ReplaceFileOrEnd(path, PaletteBytes(main_.session().CustomPalette, existing));
}

} // namespace tintlex
