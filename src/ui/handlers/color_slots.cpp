#include "ui/handlers/color_slots.h"

#include "core/color/color_words.h"
#include "core/editing/channel_math.h"
#include "core/session/session.h"
#include "platform/qt_color.h"
#include "platform/system_colors.h"
#include "ui/handlers/channel_bars.h"
#include "ui/handlers/channel_fields.h"
#include "ui/handlers/pattern_gallery.h"
#include "ui/windows/main_window.h"

#include <QCoreApplication>

namespace tintlex {

ColorSlots::ColorSlots(MainWindow& window, Session& session, ChannelFields& fields,
                       ChannelBars& bars, PatternGallery& gallery)
    : window_(window), session_(session), fields_(fields), bars_(bars), gallery_(gallery) {}

Color ColorSlots::slotColor(int slot) const {
    return FromQColor(window_.slotSwatches[static_cast<std::size_t>(slot)]->background());
}

void ColorSlots::setSlotColor(int slot, Color color) {
    PictureBox* swatch = window_.slotSwatches[static_cast<std::size_t>(slot)];
    swatch->setBackground(ToQColor(color));
    swatch->setAccessibleValue(HashHexRgb(color));
    // Told again on every change, so a reader hears the colour the slot shows now.
    swatch->setAccessibleDescription(
        QCoreApplication::translate("tintlex", "%1: %2、%3")
            .arg(swatch->accessibleName(), HashHexRgb(color), ColorInWords(color)));
}

void ColorSlots::selectSlot(int slot) {
    Session& session = session_;
    session.currentSlot = static_cast<std::int16_t>(slot);
    session.stopIsCurrent = false;
    rimSlots(slot);
    loadIntoChannels(slotColor(slot));
}

void ColorSlots::selectStop(int index) {
    window_.stopBar->setSelected(index);
    session_.stopIsCurrent = true;
    rimSlots(-1);
    loadIntoChannels(window_.stopBar->selectedColor());
}

void ColorSlots::selectCurrent() {
    if (session_.stopIsCurrent) {
        selectStop(window_.stopBar->selected());
    } else {
        selectSlot(session_.currentSlot);
    }
}

Color ColorSlots::currentColor() const {
    return session_.stopIsCurrent ? window_.stopBar->selectedColor()
                                  : slotColor(session_.currentSlot);
}

void ColorSlots::setCurrentColor(Color color) {
    if (session_.stopIsCurrent) {
        window_.stopBar->setSelectedColor(color);
    } else {
        setSlotColor(session_.currentSlot, color);
    }
}

void ColorSlots::redrawRims() {
    rimSlots(session_.stopIsCurrent ? -1 : session_.currentSlot);
}

void ColorSlots::rimSlots(int current) {
    for (int i = 0; i < std::ssize(window_.slotRims); ++i) {
        window_.slotRims[static_cast<std::size_t>(i)]->setBackground(
            SystemColorOf(i == current ? SystemColor::WindowFrame : SystemColor::ButtonFace));
    }
}

void ColorSlots::loadIntoChannels(Color color) {
    // Red and green go in quietly; blue's change then runs the handling once for all three.
    fields_.setTextQuietly(Red, QString::number(ChannelOf(color, 0)));
    fields_.setTextQuietly(Green, QString::number(ChannelOf(color, 1)));
    const QString blue = QString::number(ChannelOf(color, 2));
    if (window_.channelFields[Blue]->text() == blue) {
        fields_.onChannelEdited(Blue); // no change event: run it as for an edit of blue
    } else {
        window_.channelFields[Blue]->setText(blue);
    }
    bars_.drawChannelBars();
}

void ColorSlots::onSwatchPressed(int index, Qt::MouseButton button) {
    if (button != Qt::LeftButton) {
        QRandomGenerator& random = session_.random;
        for (const int slot : GradientSlots) {
            const auto channel = [&] { return static_cast<int>(random.generateDouble() * 256); };
            const int red = channel();
            const int green = channel();
            const int blue = channel();
            setSlotColor(slot, Color::fromRgb(red, green, blue));
        }
    }
    selectSlot(index);
    if (session_.currentSlot == SlotBackground) {
        fields_.onChannelEdited(Red);
        gallery_.drawPatternGallery();
    }
}

void ColorSlots::onColorDropped(int index, Color color) {
    selectSlot(index);
    setCurrentColor(color.channelsOnly());
    selectCurrent();
}

void ColorSlots::swapColors(int index) {
    // In the order of the swap buttons.
    static constexpr std::array<std::array<int, 2>, MainWindow::SwapButtonCount> pairs = {
        {{SlotLeft, SlotMiddle}, {SlotMiddle, SlotRight}, {SlotLeft, SlotRight}}};
    const auto [a, b] = pairs[static_cast<std::size_t>(index)];
    const Color colorA = slotColor(a);
    const Color colorB = slotColor(b);
    setSlotColor(a, colorB);
    setSlotColor(b, colorA);
    selectSlot(session_.currentSlot);
    gallery_.drawPatternGallery();
}

void ColorSlots::onExternalColor() {
    QLineEdit* input = window_.externalColorEdit;
    if (input->text().isEmpty()) {
        return;
    }
    if (const std::optional<Color> color = ExternalColor(input->text())) {
        setCurrentColor(*color);
        selectCurrent();
    }
    input->setText(QString());
}

void ColorSlots::recolorCaptions() {
    for (int i = 0; i < std::ssize(window_.slotCaptions); ++i) {
        QLabel* caption = window_.slotCaptions[static_cast<std::size_t>(i)];
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, ToQColor(CaptionColor(slotColor(i))));
        caption->setPalette(palette);
    }
}

} // namespace tintlex
