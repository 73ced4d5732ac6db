#include "app/main_controller.h"

#include "core/color/contrast.h"
#include "core/gradient/readability.h"
#include "ui/windows/main_window.h"
#include "ui/windows/palette_window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <array>
#include <iterator>

namespace tintlex {

MainController::MainController(MainWindow& window, PaletteWindow& palette, Session& session)
    : window_(window), palette_(palette), session_(session) {
    bars_.DrawMarker();
    ConnectPreview();
    ConnectEditor();
    ConnectGallery();
    ConnectSchemes();
    ConnectPalette();
    ConnectCommands();
    connect(&window_, &MainWindow::closing, this, [this] { onClosing(); });
}

void MainController::ConnectPreview() {
    connect(window_.textEdit, &QLineEdit::textChanged, this, [this] { preview_.onTextEdited(); });
    window_.textEdit->installEventFilter(this);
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
    const auto rebuild = [this] { preview_.ApplyRefreshRule(); };
    connect(window_.formatCombo, &QComboBox::currentIndexChanged, this, rebuild);
    connect(window_.compactBox, &QCheckBox::toggled, this, rebuild);
    connect(window_.destinationCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        window_.budgetSpin->setEnabled(index == std::ssize(NamedDestinations));
        preview_.ApplyRefreshRule();
    });
    connect(window_.budgetSpin, &QSpinBox::valueChanged, this, rebuild);
    connect(window_.moreLossBox, &QCheckBox::toggled, this, rebuild);
    connect(window_.contrastFixButton, &QPushButton::clicked, this, [this] { MakeReadable(); });
    connect(window_.perceptualBox, &QCheckBox::toggled, this, [this] {
        gallery_.DrawPatternGallery();
        preview_.ApplyRefreshRule();
    });
    connect(window_.copyAction, &QAction::triggered, this, [this] {
        if (window_.copyButton->isEnabled()) {
            window_.copyButton->click();
        }
    });
}

void MainController::MakeReadable() {
    const std::optional<GradientSettings> readable =
        WithReadableColors(preview_.ReadSettings(), BodyTextContrast);
    if (!readable) {
        window_.contrastFixButton->setToolTip(QCoreApplication::translate(
            "tintlex", "この背景色では明るさを変えても読みやすくできません"));
        return;
    }
    // As a colour from the palette would: the slots change, and with them everything shown.
    for (const ColorSlot slot : GradientSlots) {
        slots_.SetSlotColor(slot, readable->colors[slot]);
    }
    slots_.SelectSlot(session_.currentSlot);
    gallery_.DrawPatternGallery();
    preview_.ApplyRefreshRule();
}

void MainController::ConnectEditor() {
    for (SlotSwatch* swatch : window_.slotSwatches) {
        connect(swatch, &SlotSwatch::picked, this, [this](ColorSlot slot, Qt::MouseButton button) {
            slots_.onSwatchPressed(slot, button);
        });
        swatch->installEventFilter(this); // the arrows move among the slots
    }
    connect(window_.swapGroup, &QButtonGroup::idClicked, this,
            [this](int id) { slots_.swapColors(id); });
    connect(window_.externalColorEdit, &QLineEdit::textChanged, this,
            [this] { slots_.onExternalColor(); });

    for (int k = 0; k < std::ssize(window_.channelFields); ++k) {
        QLineEdit* field = window_.channelFields[static_cast<std::size_t>(k)];
        connect(field, &QLineEdit::textChanged, this, [this, k] { fields_.onChannelEdited(k); });
        field->installEventFilter(this);
        PictureBox* bar = window_.channelBars[static_cast<std::size_t>(k)];
        PictureBox* strip = window_.barMarkers[static_cast<std::size_t>(k)];
        const auto forward = [this, k](auto handler) {
            return [this, k, handler](auto, Qt::KeyboardModifiers, QPointF position) {
                (dragging_.*handler)(k, position);
            };
        };
        connect(bar, &PictureBox::pressed, this, forward(&BarDragging::onBarPressed));
        connect(bar, &PictureBox::moved, this, forward(&BarDragging::onBarMoved));
        connect(bar, &PictureBox::released, this, [this] { dragging_.onBarReleased(); });
        connect(strip, &PictureBox::pressed, this, forward(&BarDragging::onMarkerPressed));
        connect(strip, &PictureBox::moved, this, forward(&BarDragging::onMarkerMoved));
        connect(strip, &PictureBox::released, this, [this] { dragging_.onMarkerReleased(); });
    }
    for (QPushButton* button : window_.stepButtons) {
        button->installEventFilter(this);
    }
}

void MainController::ConnectGallery() {
    connect(window_.kindGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) {
            gallery_.onKindChosen(id);
        }
    });
    for (int t = 0; t < std::ssize(window_.thumbnails); ++t) {
        PictureBox* thumbnail = window_.thumbnails[static_cast<std::size_t>(t)];
        thumbnail->installEventFilter(this);
        // A click: released over the thumbnail it was pressed on.
        connect(
            thumbnail, &PictureBox::released, this,
            [this, t, thumbnail](Qt::MouseButton button, Qt::KeyboardModifiers, QPointF position) {
                // Back in the thumbnail's own pixels, in single precision as the position
                // has always been taken.
                const QPointF inWidget(static_cast<float>(position.x()) + PictureBox::SunkenWidth,
                                       static_cast<float>(position.y()) + PictureBox::SunkenWidth);
                if (button == Qt::LeftButton && QRectF(thumbnail->rect()).contains(inWidget)) {
                    gallery_.onThumbnailClicked(t);
                }
            });
    }
}

bool MainController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.textEdit && event->type() == QEvent::FocusIn) {
        preview_.onTextFocused();
        AgainAfterPress(event, [this] { preview_.onTextFocused(); });
    }
    if (watched == palette_.hexEdit && event->type() == QEvent::KeyPress) {
        return paletteEditor_.filterHexKey(*static_cast<QKeyEvent*>(event));
    }
    for (int k = 0; k < std::ssize(window_.channelFields); ++k) {
        if (watched == window_.channelFields[static_cast<std::size_t>(k)]) {
            return FilterChannelField(k, event);
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        for (int i = 0; i < std::ssize(window_.slotSwatches); ++i) {
            if (watched == window_.slotSwatches[static_cast<std::size_t>(i)]) {
                return SlotKey(i, *key);
            }
        }
        for (int t = 0; t < std::ssize(window_.thumbnails); ++t) {
            if (watched == window_.thumbnails[static_cast<std::size_t>(t)]) {
                return ThumbnailKey(t, *key);
            }
        }
    }
    if (const int step = window_.stepGroup->id(qobject_cast<QAbstractButton*>(watched));
        step >= 0) {
        FilterStepButton(step, event);
    }
    return QObject::eventFilter(watched, event);
}

void MainController::FilterStepButton(int index, QEvent* event) {
    // Any mouse button steps, which the button's own pressed signal (left only) would not.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        dragging_.onStepPressed(index, mouse->modifiers());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        dragging_.onStepReleased();
    }
}

bool MainController::FilterChannelField(int index, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        fields_.onChannelFocused(index);
        AgainAfterPress(event, [this, index] { fields_.onChannelFocused(index); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    fields_.onChannelKeyDown(index, key->key(), key->modifiers());
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        return false;
    }
    return fields_.filterChannelKey(index, *key);
}

namespace {

bool IsPickKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Moves the focus `step` places along `widgets`, over the hidden ones; false at either end.
template <typename Widgets> bool MoveFocus(const Widgets& widgets, int from, int step) {
    for (int i = from + step; i >= 0 && i < static_cast<int>(std::size(widgets)); i += step) {
        QWidget* widget = widgets[static_cast<std::size_t>(i)];
        if (widget->isVisibleTo(widget->window())) {
            widget->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace

bool MainController::SlotKey(int slot, const QKeyEvent& key) {
    std::array<PictureBox*, SlotCount> reading{};
    int at = 0;
    for (std::size_t i = 0; i < reading.size(); ++i) {
        reading[i] =
            window_.slotSwatches[static_cast<std::size_t>(MainWindow::SlotReadingOrder[i])];
        if (MainWindow::SlotReadingOrder[i] == slot) {
            at = static_cast<int>(i);
        }
    }
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        MoveFocus(reading, at, -1);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        MoveFocus(reading, at, 1);
        return true;
    default:
        return false;
    }
}

bool MainController::ThumbnailKey(int thumbnail, const QKeyEvent& key) {
    if (IsPickKey(key.key())) {
        gallery_.onThumbnailClicked(thumbnail);
        return true;
    }
    constexpr int Columns = 3;
    switch (key.key()) {
    case Qt::Key_Left:
        MoveFocus(window_.thumbnails, thumbnail, -1);
        return true;
    case Qt::Key_Right:
        MoveFocus(window_.thumbnails, thumbnail, 1);
        return true;
    case Qt::Key_Up:
        MoveFocus(window_.thumbnails, thumbnail, -Columns);
        return true;
    case Qt::Key_Down:
        MoveFocus(window_.thumbnails, thumbnail, Columns);
        return true;
    default:
        return false;
    }
}

void MainController::AgainAfterPress(QEvent* focusIn, const std::function<void()>& select) {
    // Focus by a click arrives before the press, and the line edit's own press handling then
    // puts the caret where the click was: select once more when the press is done.
    if (static_cast<QFocusEvent*>(focusIn)->reason() == Qt::MouseFocusReason) {
        QTimer::singleShot(0, this, select);
    }
}

void MainController::ConnectSchemes() {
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

void MainController::ConnectPalette() {
    PaletteEditor& editor = paletteEditor_;
    connect(palette_.grid, &PictureBox::pressed, this,
            [&editor](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position) {
                editor.onGridPressed(button, modifiers, position);
            });
    connect(palette_.grid, &PictureBox::moved, this,
            [&editor](Qt::MouseButtons, Qt::KeyboardModifiers modifiers, QPointF position) {
                editor.onGridMoved(modifiers, position);
            });
    connect(palette_.colorWell, &PictureBox::pressed, this,
            [&editor](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                editor.onWellPressed(button, modifiers);
            });
    connect(palette_.colorWell, &PictureBox::moved, this,
            [&editor](Qt::MouseButtons, Qt::KeyboardModifiers modifiers) {
                editor.onWellMoved(modifiers);
            });
    connect(&palette_, &PaletteWindow::pointerMoved, this, [&editor] { editor.onSurfaceMoved(); });
    connect(palette_.hexEdit, &QLineEdit::textChanged, this, [&editor] { editor.onHexEdited(); });
    palette_.hexEdit->installEventFilter(this);
    connect(window_.paletteButton, &QPushButton::clicked, this,
            [&editor] { editor.raisePalette(); });
    connect(window_.showPaletteAction, &QAction::triggered, this,
            [&editor] { editor.togglePalette(); });
}

void MainController::ConnectCommands() {
    connect(&window_, &MainWindow::surfacePressed, this,
            [this](Qt::MouseButton button, QPoint at) { commands_.onSurfacePressed(button, at); });
    connect(&window_, &MainWindow::windowStateChanged, this,
            [this] { commands_.onWindowStateChanged(); });
    connect(window_.aboutAction, &QAction::triggered, this, [this] { commands_.showAbout(); });
    connect(window_.helpAction, &QAction::triggered, this, [this] { commands_.showHelp(); });
}

void MainController::onClosing() {
    settings_.SaveSettings();
}

} // namespace tintlex
