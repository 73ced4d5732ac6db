#include "app/main_controller.h"

#include "core/color/contrast.h"
#include "core/gradient/readability.h"
#include "platform/mouse_masks.h"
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

MainController::MainController(MainWindow& form, PaletteWindow& palette, Session& session)
    : form_(form), palette_(palette), session_(session) {
    bars_.DrawMarker();
    ConnectPreview();
    ConnectEditor();
    ConnectGallery();
    ConnectSchemes();
    ConnectPalette();
    ConnectCommands();
    connect(&form_, &MainWindow::unloading, this, [this] { onClosing(); });
}

void MainController::ConnectPreview() {
    connect(form_.textEdit, &QLineEdit::textChanged, this, [this] { preview_.onTextEdited(); });
    form_.textEdit->installEventFilter(this);
    const auto boxes = form_.checks();
    for (int i = 0; i < std::ssize(boxes); ++i) {
        connect(boxes[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
                [this, i] { preview_.onDecorationToggled(i); });
    }
    for (int i = 0; i < std::ssize(form_.slideButtons); ++i) {
        connect(form_.slideButtons[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { preview_.slide(i); });
    }
    connect(form_.copyButton, &QPushButton::clicked, this, [this] { preview_.copyMarkup(); });
    // The output choices change the markup only.
    const auto rebuild = [this] { preview_.ApplyRefreshRule(); };
    connect(form_.formatCombo, &QComboBox::currentIndexChanged, this, rebuild);
    connect(form_.compactBox, &QCheckBox::toggled, this, rebuild);
    connect(form_.destinationCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        form_.budgetSpin->setEnabled(index == std::ssize(NamedDestinations));
        preview_.ApplyRefreshRule();
    });
    connect(form_.budgetSpin, &QSpinBox::valueChanged, this, rebuild);
    connect(form_.moreLossBox, &QCheckBox::toggled, this, rebuild);
    connect(form_.contrastFixButton, &QPushButton::clicked, this, [this] { MakeReadable(); });
    connect(form_.perceptualBox, &QCheckBox::toggled, this, [this] {
        gallery_.DrawPatternGallery();
        preview_.ApplyRefreshRule();
    });
    connect(form_.copyAction, &QAction::triggered, this, [this] {
        if (form_.copyButton->isEnabled()) {
            form_.copyButton->click();
        }
    });
}

void MainController::MakeReadable() {
    const std::optional<GradientSettings> readable =
        WithReadableColors(preview_.ReadSettings(), BodyTextContrast);
    if (!readable) {
        form_.contrastFixButton->setToolTip(QCoreApplication::translate(
            "tintlex", "この背景色では明るさを変えても読みやすくできません"));
        return;
    }
    // As a colour from the palette would: the slots change, and with them everything shown.
    for (const ColorSlot slot : {SlotLeft, SlotRight, SlotMiddle}) {
        slots_.SetSlotColor(slot, readable->colors[slot]);
    }
    slots_.SelectSlot(session_.currentSlot);
    gallery_.DrawPatternGallery();
    preview_.ApplyRefreshRule();
}

void MainController::ConnectEditor() {
    for (int i = 0; i < std::ssize(form_.slotSwatches); ++i) {
        connect(form_.slotSwatches[static_cast<std::size_t>(i)], &PictureBox::mouseDown, this,
                [this, i](int button) { slots_.onSwatchPressed(i, button); });
        form_.slotCaptions[static_cast<std::size_t>(i)]->installEventFilter(this);
        form_.slotSwatches[static_cast<std::size_t>(i)]->installEventFilter(this);
    }
    connect(form_.swapGroup, &QButtonGroup::idClicked, this,
            [this](int id) { slots_.swapColors(id); });
    connect(form_.externalColorEdit, &QLineEdit::textChanged, this,
            [this] { slots_.onExternalColor(); });

    for (int k = 0; k < std::ssize(form_.channelFields); ++k) {
        QLineEdit* field = form_.channelFields[static_cast<std::size_t>(k)];
        connect(field, &QLineEdit::textChanged, this, [this, k] { fields_.onChannelEdited(k); });
        field->installEventFilter(this);
        PictureBox* bar = form_.channelBars[static_cast<std::size_t>(k)];
        PictureBox* strip = form_.barMarkers[static_cast<std::size_t>(k)];
        const auto forward = [this, k](auto handler) {
            return [this, k, handler](int button, int shift, float x, float y) {
                (dragging_.*handler)(k, button, shift, x, y);
            };
        };
        connect(bar, &PictureBox::mouseDown, this, forward(&BarDragging::onBarPressed));
        connect(bar, &PictureBox::mouseMove, this, forward(&BarDragging::onBarMoved));
        connect(bar, &PictureBox::mouseUp, this, forward(&BarDragging::onBarReleased));
        connect(strip, &PictureBox::mouseDown, this, forward(&BarDragging::onMarkerPressed));
        connect(strip, &PictureBox::mouseMove, this, forward(&BarDragging::onMarkerMoved));
        connect(strip, &PictureBox::mouseUp, this, forward(&BarDragging::onMarkerReleased));
    }
    for (QPushButton* button : form_.stepButtons) {
        button->installEventFilter(this);
    }
}

void MainController::ConnectGallery() {
    connect(form_.kindGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) {
            gallery_.onKindChosen(id);
        }
    });
    for (int t = 0; t < std::ssize(form_.thumbnails); ++t) {
        PictureBox* thumbnail = form_.thumbnails[static_cast<std::size_t>(t)];
        thumbnail->installEventFilter(this);
        // A click: released over the thumbnail it was pressed on.
        connect(thumbnail, &PictureBox::mouseUp, this,
                [this, t, thumbnail](int button, int, float x, float y) {
                    const QPointF inWidget(x + PictureBox::SunkenWidth,
                                           y + PictureBox::SunkenWidth);
                    if (button == 1 && QRectF(thumbnail->rect()).contains(inWidget)) {
                        gallery_.onThumbnailClicked(t);
                    }
                });
    }
}

bool MainController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_.textEdit && event->type() == QEvent::FocusIn) {
        preview_.onTextFocused();
        AgainAfterPress(event, [this] { preview_.onTextFocused(); });
    }
    if (watched == palette_.hexEdit && event->type() == QEvent::KeyPress) {
        return paletteEditor_.filterHexKey(*static_cast<QKeyEvent*>(event));
    }
    for (int k = 0; k < std::ssize(form_.channelFields); ++k) {
        if (watched == form_.channelFields[static_cast<std::size_t>(k)]) {
            return FilterChannelField(k, event);
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        for (int i = 0; i < std::ssize(form_.slotSwatches); ++i) {
            if (watched == form_.slotSwatches[static_cast<std::size_t>(i)]) {
                return SlotKey(i, *key);
            }
        }
        for (int t = 0; t < std::ssize(form_.thumbnails); ++t) {
            if (watched == form_.thumbnails[static_cast<std::size_t>(t)]) {
                return ThumbnailKey(t, *key);
            }
        }
    }
    for (int i = 0; i < std::ssize(form_.slotCaptions); ++i) {
        if (watched == form_.slotCaptions[static_cast<std::size_t>(i)] &&
            event->type() == QEvent::MouseButtonPress) {
            slots_.onCaptionPressed(i, ButtonMask(static_cast<QMouseEvent*>(event)->button()));
            return true;
        }
    }
    if (const int step = form_.stepGroup->id(qobject_cast<QAbstractButton*>(watched)); step >= 0) {
        FilterStepButton(step, event);
    }
    return QObject::eventFilter(watched, event);
}

void MainController::FilterStepButton(int index, QEvent* event) {
    // Any mouse button steps, which the button's own pressed signal (left only) would not.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        dragging_.onStepPressed(index, ButtonMask(mouse->button()), ShiftMask(mouse->modifiers()),
                                static_cast<float>(mouse->position().x()),
                                static_cast<float>(mouse->position().y()));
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
    fields_.onChannelKeyDown(index, key->key(), ShiftMask(key->modifiers()));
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
    if (IsPickKey(key.key())) {
        slots_.onSwatchPressed(slot, 1); // as a click of the left button
        return true;
    }
    std::array<PictureBox*, SlotCount> reading{};
    int at = 0;
    for (std::size_t i = 0; i < reading.size(); ++i) {
        reading[i] = form_.slotSwatches[static_cast<std::size_t>(MainWindow::SlotReadingOrder[i])];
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
        MoveFocus(form_.thumbnails, thumbnail, -1);
        return true;
    case Qt::Key_Right:
        MoveFocus(form_.thumbnails, thumbnail, 1);
        return true;
    case Qt::Key_Up:
        MoveFocus(form_.thumbnails, thumbnail, -Columns);
        return true;
    case Qt::Key_Down:
        MoveFocus(form_.thumbnails, thumbnail, Columns);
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
    connect(form_.saveSchemeButton, &QPushButton::clicked, this, [this] { schemes_.saveScheme(); });
    connect(form_.loadSchemeButton, &QPushButton::clicked, this, [this] { schemes_.loadScheme(); });
    connect(form_.deleteSchemeButton, &QPushButton::clicked, this,
            [this] { schemes_.deleteScheme(); });
    connect(form_.schemeCombo, &QComboBox::activated, this,
            [this](int index) { schemes_.onSchemePicked(index); });
    connect(form_.schemeCombo->lineEdit(), &QLineEdit::textEdited, this,
            [this] { schemes_.onSchemeTextEdited(); });
}

void MainController::ConnectPalette() {
    PaletteEditor& window = paletteEditor_;
    const auto mouse = [this, &window](PictureBox* box, auto signal, auto handler) {
        connect(box, signal, this, [&window, handler](int button, int shift, float x, float y) {
            (window.*handler)(button, shift, x, y);
        });
    };
    mouse(palette_.grid, &PictureBox::mouseDown, &PaletteEditor::onGridPressed);
    mouse(palette_.grid, &PictureBox::mouseMove, &PaletteEditor::onGridMoved);
    mouse(palette_.colorWell, &PictureBox::mouseDown, &PaletteEditor::onWellPressed);
    mouse(palette_.colorWell, &PictureBox::mouseMove, &PaletteEditor::onWellMoved);
    connect(&palette_, &PaletteWindow::formMouseMove, this, [&window] { window.onSurfaceMoved(); });
    connect(palette_.hexEdit, &QLineEdit::textChanged, this, [&window] { window.onHexEdited(); });
    palette_.hexEdit->installEventFilter(this);
    connect(form_.paletteButton, &QPushButton::clicked, this, [&window] { window.raisePalette(); });
    connect(form_.showPaletteAction, &QAction::triggered, this,
            [&window] { window.togglePalette(); });
}

void MainController::ConnectCommands() {
    connect(&form_, &MainWindow::formMouseDown, this,
            [this](int button, QPoint at) { commands_.onSurfacePressed(button, at); });
    connect(&form_, &MainWindow::formResize, this, [this] { commands_.onWindowStateChanged(); });
    connect(form_.aboutAction, &QAction::triggered, this, [this] { commands_.showAbout(); });
    connect(form_.helpAction, &QAction::triggered, this, [this] { commands_.showHelp(); });
}

void MainController::onClosing() {
    settings_.SaveSettings();
}

} // namespace tintlex
