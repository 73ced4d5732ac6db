#include "editor/palette_window.h"

#include "app/main_controller.h"
#include "editor/palette_math.h"
#include "platform/desktop.h"
#include "platform/qt_colour.h"
#include "windows/cursor_pictures.h"
#include "windows/frm_palette.h"
#include "windows/mainform.h"

#include <QKeyEvent>
#include <QPainter>

namespace tintlex {
namespace {

constexpr int CellPitch = 16;
constexpr int CellPixels = 15;

} // namespace

PaletteWindow::PaletteWindow(MainController& main)
    : main_(main), dropper_(DropperCursor()), bucket_(BucketCursor()) {
    FrmPalette& palette = main_.palette();
    palette.Picture1->setCursor(dropper_);
    palette.Picture2->setCursor(dropper_);
}

void PaletteWindow::SetPaletteCell(int index, ColorRef colour) {
    PictureBox* grid = main_.palette().Picture1;
    QPainter painter(&grid->image());
    painter.fillRect(CellPitch * (index % 8), CellPitch * (index / 8), CellPixels, CellPixels,
                     ToQColor(colour));
    painter.end();
    main_.session().CustomPalette[static_cast<std::size_t>(index)] = colour;
    grid->refresh();
}

void PaletteWindow::TakeIntoSlot(ColorRef colour) {
    const int slot = main_.session().CurrentSlot;
    main_.slots().SetSlotColour(slot, colour & 0xFFFFFFu);
    main_.slots().SelectSlot(slot);
}

void PaletteWindow::Picture1_MouseDown(int button, int shift, float x, float y) {
    const std::optional<int> cell = PaletteCellAt(x, y);
    if (!cell) {
        return;
    }
    if (PressTakes(button, shift)) {
        TakeIntoSlot(main_.session().CustomPalette[static_cast<std::size_t>(*cell)]);
    } else {
        SetPaletteCell(*cell, main_.slots().SlotColour(main_.session().CurrentSlot));
    }
}

void PaletteWindow::Picture1_MouseMove(int /*button*/, int shift, float x, float y) {
    const std::optional<int> cell = PaletteCellAt(x, y);
    if (cell) {
        ShowReadout(main_.session().CustomPalette[static_cast<std::size_t>(*cell)]);
    } else {
        Form_MouseMove(); // a captured pointer beyond the grid names no colour
    }
    SetCursor(main_.palette().Picture1, shift);
}

void PaletteWindow::Form_MouseMove() {
    for (QLabel* value : main_.palette().Label2) {
        value->setText(NoReadout.toString());
    }
}

void PaletteWindow::ShowReadout(ColorRef colour) {
    const auto& values = main_.palette().Label2;
    for (int i = 0; i < 3; ++i) {
        values[static_cast<std::size_t>(i)]->setText(ReadoutText(ChannelOf(colour, i)));
    }
}

void PaletteWindow::SetCursor(QWidget* widget, int shift) {
    widget->setCursor(shift != 0 ? bucket_ : dropper_);
}

bool PaletteWindow::Text1_KeyPress(const QKeyEvent& event) const {
    if (event.key() == Qt::Key_Backspace) {
        return false;
    }
    const QString text = event.text();
    if (text.isEmpty() || event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab ||
        event.key() == Qt::Key_Delete) {
        return false; // no character: moving, deleting, leaving the field
    }
    const QLineEdit* field = main_.palette().Text1;
    const qsizetype selected = field->hasSelectedText() ? field->selectedText().size() : 0;
    return std::any_of(text.begin(), text.end(),
                       [&](QChar c) { return !HexKeyAccepted(c, field->text().size(), selected); });
}

void PaletteWindow::Text1_Change() {
    main_.palette().Picture2->setBackground(
        ToQColor(HexFieldColour(main_.palette().Text1->text())));
}

void PaletteWindow::Picture2_MouseDown(int button, int shift, float /*x*/, float /*y*/) {
    FrmPalette& palette = main_.palette();
    if (PressTakes(button, shift)) {
        TakeIntoSlot(FromQColor(palette.Picture2->background()));
        return;
    }
    const Rgb rgb = SplitRgb(main_.slots().SlotColour(main_.session().CurrentSlot));
    palette.Text1->setText(HexRgb(rgb.red, rgb.green, rgb.blue));
}

void PaletteWindow::Picture2_MouseMove(int /*button*/, int shift, float /*x*/, float /*y*/) {
    FrmPalette& palette = main_.palette();
    ShowReadout(FromQColor(palette.Picture2->background()));
    SetCursor(palette.Picture2, shift);
}

void PaletteWindow::Command7_Click() {
    FrmPalette& palette = main_.palette();
    if (palette.isVisible()) {
        BringToFront(&palette);
    }
}

void PaletteWindow::menu_palette_Click() {
    QAction* command = main_.form().menu_palette;
    command->setChecked(!main_.palette().isVisible());
    main_.palette().setVisible(command->isChecked());
}

void PaletteWindow::LoadOrCreate() {
    const QString& path = main_.session().PalettePath;
    if (!main_.DataFileExists(path)) {
        const PaletteColours defaults = DefaultPalette();
        main_.ReplaceFileOrEnd(path, PaletteBytes(defaults));
        for (int i = 0; i < PaletteCells; ++i) {
            SetPaletteCell(i, defaults[static_cast<std::size_t>(i)]);
        }
    }
    const PaletteColours cells = PaletteFromBytes(main_.ReadFileOrEnd(path));
    for (int i = 0; i < PaletteCells; ++i) {
        SetPaletteCell(i, cells[static_cast<std::size_t>(i)]);
    }
}

void PaletteWindow::Save() {
    const QString& path = main_.session().PalettePath;
    // A longer file keeps what it holds beyond the 64 colours.
    const QByteArray existing =
        main_.DataFileExists(path) ? main_.ReadFileOrEnd(path) : QByteArray();
    main_.ReplaceFileOrEnd(path, PaletteBytes(main_.session().CustomPalette, existing));
}

} // namespace tintlex
