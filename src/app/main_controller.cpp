#include "app/main_controller.h"

#include "platform/qt_color.h"
#include "platform/system_colors.h"
#include "ui/widgets/event_hooks.h"
#include "ui/windows/main_window.h"
#include "ui/windows/palette_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

namespace tintlex {

MainController::MainController(MainWindow& window, PaletteWindow& palette, Session& session)
    : window_(window), palette_(palette), session_(session) {
    bars_.drawMarker();
    connectPreview();
    connectEditor();
    connectGallery();
    connectSchemes();
    connectColorAndPresets();
    connectPalette();
    connectCommands();
    connect(&window_, &MainWindow::closing, this, [this] { onClosing(); });
}

void MainController::connectPreview() {
    connect(window_.textEdit, &QLineEdit::textChanged, this, [this] { preview_.onTextEdited(); });
    OnFocusIn(window_.textEdit, [this] { preview_.onTextFocused(); });
    const auto boxes = window_.checks();
    for (int i = 0; i < std::ssize(boxes); ++i) {
        connect(boxes[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
                [this, i] { preview_.onDecorationToggled(i); });
    }
    for (int i = 0; i < std::ssize(window_.slideButtons); ++i) {
        connect(window_.slideButtons[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { preview_.slide(i); });
    }
    connect(window_.copyButton, &QPushButton::clicked, this, [this] { preview_.copyMarkup(); });
    // The output choices change the markup only.
    connect(window_.outputRow, &OutputChoiceRow::changed, this,
            [this] { preview_.applyRefreshRule(); });
    connect(window_.contrastFixButton, &QPushButton::clicked, this,
            [this] { contrastFix_.makeReadable(); });
    connect(window_.perceptualBox, &QCheckBox::toggled, this,
            [this] { gallery_.onColorSpaceChanged(); });
    connect(window_.copyAction, &QAction::triggered, this, [this] { commands_.onCopyShortcut(); });
}

void MainController::connectEditor() {
    for (SlotSwatch* swatch : window_.slotSwatches) {
        connect(swatch, &SlotSwatch::picked, this, [this](ColorSlot slot, Qt::MouseButton button) {
            slots_.onSwatchPressed(slot, button);
        });
        connect(swatch, &SlotSwatch::colorDropped, this, [this](ColorSlot slot, QColor color) {
            slots_.onColorDropped(slot, FromQColor(color));
        });
    }
    connect(window_.swapGroup, &QButtonGroup::idClicked, this,
            [this](int id) { slots_.swapColors(id); });
    connect(window_.externalColorEdit, &QLineEdit::textChanged, this,
            [this] { slots_.onExternalColor(); });

    ChannelPanel* panel = window_.channelPanel;
    connect(panel, &ChannelPanel::channelEdited, this,
            [this](Channel channel) { fields_.onChannelEdited(channel); });
    connect(panel, &ChannelPanel::channelFocused, this,
            [this](Channel channel) { fields_.onChannelFocused(channel); });
    connect(panel, &ChannelPanel::stepped, this,
            [this](Channel channel, int direction, Qt::KeyboardModifiers modifiers) {
                fields_.onChannelStepped(channel, direction, modifiers);
            });
    connect(panel, &ChannelPanel::stepPressed, this,
            [this](Channel channel, int direction, Qt::KeyboardModifiers modifiers) {
                dragging_.onStepPressed(channel, direction, modifiers);
            });
    connect(panel, &ChannelPanel::stepReleased, this, [this] { dragging_.onStepReleased(); });
    connect(panel, &ChannelPanel::barPressed, this,
            [this](Channel channel, QPointF at) { dragging_.onBarPressed(channel, at); });
    connect(panel, &ChannelPanel::barMoved, this,
            [this](Channel channel, QPointF at) { dragging_.onBarMoved(channel, at); });
    connect(panel, &ChannelPanel::barReleased, this, [this] { dragging_.onBarReleased(); });
    connect(panel, &ChannelPanel::markerPressed, this,
            [this](Channel channel, QPointF at) { dragging_.onMarkerPressed(channel, at); });
    connect(panel, &ChannelPanel::markerMoved, this,
            [this](Channel channel, QPointF at) { dragging_.onMarkerMoved(channel, at); });
    connect(panel, &ChannelPanel::markerReleased, this, [this] { dragging_.onMarkerReleased(); });
}

void MainController::connectGallery() {
    connect(window_.kindGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) {
            gallery_.onKindChosen(id);
        }
    });
    connect(window_.stopBar, &StopBar::stopSelected, this,
            [this](int index) { slots_.selectStop(index); });
    connect(window_.stopBar, &StopBar::stopsEdited, this,
            [this] { gallery_.drawPatternGallery(); });
    connect(window_.galleryFrame, &ThumbnailGrid::patternChosen, this,
            [this](int pattern) { gallery_.onThumbnailClicked(pattern); });
}

void MainController::connectSchemes() {
    connect(window_.saveSchemeButton, &QPushButton::clicked, this,
            [this] { schemes_.saveScheme(); });
    connect(window_.loadSchemeButton, &QPushButton::clicked, this,
            [this] { schemes_.loadScheme(); });
    connect(window_.deleteSchemeButton, &QPushButton::clicked, this,
            [this] { schemes_.deleteScheme(); });
    connect(window_.schemeCombo, &QComboBox::activated, this,
            [this](int index) { schemes_.onSchemePicked(index); });
    connect(window_.schemeCombo->lineEdit(), &QLineEdit::textEdited, this,
            [this] { schemes_.onSchemeTextEdited(); });
}

void MainController::connectColorAndPresets() {
    // Connected after the channel fields' own handling, so it runs once that is done: the
    // colour field shows the colour the handling left.
    const auto showColor = [this] { colorField_.showCurrentColor(); };
    connect(window_.channelPanel, &ChannelPanel::channelEdited, this, showColor);
    // Another slot or stop made the one edited: shown also when its colour is the same, which
    // changes no channel.
    for (SlotSwatch* swatch : window_.slotSwatches) {
        connect(swatch, &SlotSwatch::picked, this, showColor);
    }
    connect(window_.stopBar, &StopBar::stopSelected, this, showColor);
    connect(window_.kindGroup, &QButtonGroup::idToggled, this, showColor);
    QLineEdit* field = window_.colorEdit;
    connect(field, &QLineEdit::editingFinished, this, [this] { colorField_.onColorEntered(); });
    FilterKeys(field, [this](const QKeyEvent& key) {
        if (key.key() != Qt::Key_Escape) {
            return false;
        }
        colorField_.onColorRestored();
        return true;
    });
    OnFocusIn(field, [field] { field->selectAll(); });
    connect(window_.presetCombo, &QComboBox::activated, this, [this, showColor](int index) {
        presets_.onPresetChosen(index);
        showColor();
    });
}

void MainController::connectPalette() {
    PaletteEditor& editor = paletteEditor_;
    // A colour stored in a cell is a step of the undo history, as a colour taken from one is.
    GradientUndo& undo = undo_;
    connect(palette_.grid, &PictureBox::pressed, this,
            [&editor, &undo](Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                             QPointF position) {
                editor.onGridPressed(button, modifiers, position);
                undo.onPaletteChanged();
            });
    connect(palette_.grid, &PictureBox::moved, this,
            [&editor](Qt::MouseButtons, Qt::KeyboardModifiers modifiers, QPointF position) {
                editor.onGridMoved(modifiers, position);
            });
    connect(palette_.grid, &PaletteGrid::cellUsed, this,
            [&editor, &undo](int cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                editor.onCellUsed(cell, button, modifiers);
                undo.onPaletteChanged();
            });
    connect(palette_.grid, &PaletteGrid::currentCellChanged, this,
            [&editor](int cell) { editor.onCurrentCellChanged(cell); });
    connect(palette_.grid, &PaletteGrid::colorDropped, this,
            [&editor, &undo](int cell, QColor color) {
                editor.onColorDropped(cell, FromQColor(color));
                undo.onPaletteChanged();
            });
    // F6 moves between the two windows, as between the panes of one; Escape in the palette
    // goes back.
    const auto backToMain = [this] {
        window_.raise();
        window_.activateWindow();
    };
    auto* nextWindow = new QShortcut(QKeySequence(Qt::Key_F6), &window_);
    nextWindow->setContext(Qt::ApplicationShortcut);
    connect(nextWindow, &QShortcut::activated, this, [this, &editor, backToMain] {
        if (QApplication::activeWindow() == &palette_) {
            backToMain();
        } else {
            editor.focusPalette();
        }
    });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), &palette_), &QShortcut::activated, this,
            backToMain);
    connect(palette_.colorWell, &PictureBox::pressed, this,
            [&editor](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                editor.onWellPressed(button, modifiers);
            });
    connect(palette_.colorWell, &ColorWell::used, this,
            [&editor](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                editor.onWellPressed(button, modifiers);
            });
    connect(palette_.colorWell, &PictureBox::moved, this,
            [&editor](Qt::MouseButtons, Qt::KeyboardModifiers modifiers) {
                editor.onWellMoved(modifiers);
            });
    connect(&palette_, &PaletteWindow::pointerMoved, this, [&editor] { editor.onSurfaceMoved(); });
    connect(palette_.hexEdit, &QLineEdit::textChanged, this, [&editor] { editor.onHexEdited(); });
    FilterKeys(palette_.hexEdit,
               [&editor](const QKeyEvent& key) { return editor.filterHexKey(key); });
    connect(window_.paletteButton, &QPushButton::clicked, this,
            [&editor] { editor.raisePalette(); });
    connect(window_.showPaletteAction, &QAction::triggered, this,
            [&editor] { editor.togglePalette(); });
}

void MainController::connectCommands() {
    connect(&window_, &MainWindow::surfacePressed, this,
            [this](Qt::MouseButton button, QPoint at) { commands_.onSurfacePressed(button, at); });
    connect(&window_, &MainWindow::windowStateChanged, this,
            [this] { commands_.onWindowStateChanged(); });
    connect(&window_, &MainWindow::menuKeyPressed, this,
            [this](QPoint place) { window_.popupMenu->popup(place); });
    connect(window_.aboutAction, &QAction::triggered, this, [this] { commands_.showAbout(); });
    connect(window_.helpAction, &QAction::triggered, this, [this] { commands_.showHelp(); });
    connect(window_.darkPaletteAction, &QAction::toggled, this,
            [](bool dark) { UseDarkPalette(dark); });
    // What the handlers drew in the palette's colours follows it.
    connect(&window_, &MainWindow::paletteChanged, this, [this] {
        slots_.redrawRims();
        gallery_.drawPatternGallery();
        bars_.drawMarker();
        bars_.drawChannelBars();
        preview_.recolorSize();
    });
    connect(window_.undoAction, &QAction::triggered, this, [this] { undo_.undo(); });
    connect(window_.redoAction, &QAction::triggered, this, [this] { undo_.redo(); });
    // The palette window's colours are the gradient's too, and its cells are in the history:
    // the keys work there as well.
    palette_.addAction(window_.undoAction);
    palette_.addAction(window_.redoAction);
}

void MainController::onClosing() {
    settings_.saveSettings();
}

} // namespace tintlex
