#include "ui/handlers/color_slots.h"

#include "app/main_controller.h"
#include "core/editing/channel_math.h"
#include "platform/qt_color.h"
#include "platform/system_colors.h"
#include "ui/windows/main_window.h"

namespace tintlex {

ColorSlots::ColorSlots(MainController& main) : main_(main) {}

ColorRef ColorSlots::SlotColor(int slot) const {
    return FromQColor(main_.form().slotSwatches[static_cast<std::size_t>(slot)]->background());
}

void ColorSlots::SetSlotColor(int slot, ColorRef color) {
    main_.form().slotSwatches[static_cast<std::size_t>(slot)]->setBackground(ToQColor(color));
}

void ColorSlots::SelectSlot(int slot) {
    MainWindow& form = main_.form();
    Session& session = main_.session();
    session.CurrentSlot = static_cast<std::int16_t>(slot);
    for (int i = 0; i < std::ssize(form.slotRims); ++i) {
        form.slotRims[static_cast<std::size_t>(i)]->setBackground(
            SystemColorOf(i == slot ? SystemColor::WindowFrame : SystemColor::ButtonFace));
    }
    const ColorRef color = SlotColor(slot);
    session.ChannelSyncGuard = true;
    form.channelFields[Red]->setText(QString::number(ChannelOf(color, 0)));
    form.channelFields[Green]->setText(QString::number(ChannelOf(color, 1)));
    session.ChannelSyncGuard = false;
    const QString blue = QString::number(ChannelOf(color, 2));
    if (form.channelFields[Blue]->text() == blue) {
        main_.fields().onChannelEdited(Blue); // no change event: run it as for an edit of blue
    } else {
        form.channelFields[Blue]->setText(blue);
    }
    main_.bars().DrawChannelBars();
}

void ColorSlots::onSwatchPressed(int index, int button) {
    if (button != 1) {
        QRandomGenerator& random = main_.session().random;
        for (const int slot : {SlotLeft, SlotRight, SlotMiddle}) {
            const auto channel = [&] { return static_cast<int>(random.generateDouble() * 256); };
            const int red = channel();
            const int green = channel();
            const int blue = channel();
            SetSlotColor(slot, RGB(red, green, blue));
        }
    }
    SelectSlot(index);
    if (main_.session().CurrentSlot == SlotBackground) {
        main_.fields().onChannelEdited(Red);
        main_.gallery().DrawPatternGallery();
    }
}

void ColorSlots::onCaptionPressed(int index, int button) {
    onSwatchPressed(index, button);
}

void ColorSlots::swapColors(int index) {
    static constexpr std::array<std::array<int, 2>, 3> pairs = {
        {{SlotLeft, SlotMiddle}, {SlotMiddle, SlotRight}, {SlotLeft, SlotRight}}};
    const auto [a, b] = pairs[static_cast<std::size_t>(index)];
    const ColorRef colorA = SlotColor(a);
    const ColorRef colorB = SlotColor(b);
    SetSlotColor(a, colorB);
    SetSlotColor(b, colorA);
    SelectSlot(main_.session().CurrentSlot);
    main_.gallery().DrawPatternGallery();
}

void ColorSlots::onExternalColor() {
    QLineEdit* input = main_.form().externalColorEdit;
    if (input->text().isEmpty()) {
        return;
    }
    if (const std::optional<ColorRef> color = ExternalColor(input->text())) {
        SetSlotColor(main_.session().CurrentSlot, *color);
        SelectSlot(main_.session().CurrentSlot);
    }
    input->setText(QString());
}

void ColorSlots::RecolorCaptions() {
    MainWindow& form = main_.form();
    for (int i = 0; i < std::ssize(form.slotCaptions); ++i) {
        QLabel* caption = form.slotCaptions[static_cast<std::size_t>(i)];
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, ToQColor(CaptionColor(SlotColor(i))));
        caption->setPalette(palette);
    }
}

} // namespace tintlex
