#include "ui/handlers/color_slots.h"

#include "app/main_controller.h"
#include "core/editing/channel_math.h"
#include "platform/qt_colour.h"
#include "platform/system_colours.h"
#include "ui/windows/main_window.h"

namespace tintlex {

ColourSlots::ColourSlots(MainController& main) : main_(main) {}

ColorRef ColourSlots::SlotColour(int slot) const {
    return FromQColor(main_.form().slotSwatches[static_cast<std::size_t>(slot)]->background());
}

void ColourSlots::SetSlotColour(int slot, ColorRef colour) {
    main_.form().slotSwatches[static_cast<std::size_t>(slot)]->setBackground(ToQColor(colour));
}

void ColourSlots::SelectSlot(int slot) {
    MainWindow& form = main_.form();
    Session& session = main_.session();
    session.CurrentSlot = static_cast<std::int16_t>(slot);
    for (int i = 0; i < 4; ++i) {
        form.slotRims[static_cast<std::size_t>(i)]->setBackground(
            SystemColour(i == slot ? SystemColor::WindowFrame : SystemColor::ButtonFace));
    }
    const ColorRef colour = SlotColour(slot);
    session.ChannelSyncGuard = true;
    form.channelFields[Red]->setText(QString::number(ChannelOf(colour, 0)));
    form.channelFields[Green]->setText(QString::number(ChannelOf(colour, 1)));
    session.ChannelSyncGuard = false;
    const QString blue = QString::number(ChannelOf(colour, 2));
    if (form.channelFields[Blue]->text() == blue) {
        main_.fields().onChannelEdited(Blue); // no change event: run it as for an edit of blue
    } else {
        form.channelFields[Blue]->setText(blue);
    }
    main_.bars().DrawChannelBars();
}

void ColourSlots::onSwatchPressed(int index, int button) {
    if (button != 1) {
        QRandomGenerator& random = main_.session().random;
        for (const int slot : {SlotLeft, SlotRight, SlotMiddle}) {
            const auto channel = [&] { return static_cast<int>(random.generateDouble() * 256); };
            const int red = channel();
            const int green = channel();
            const int blue = channel();
            SetSlotColour(slot, RGB(red, green, blue));
        }
    }
    SelectSlot(index);
    if (main_.session().CurrentSlot == SlotBackground) {
        main_.fields().onChannelEdited(Red);
        main_.gallery().DrawPatternGallery();
    }
}

void ColourSlots::onCaptionPressed(int index, int button) {
    onSwatchPressed(index, button);
}

void ColourSlots::swapColors(int index) {
    static constexpr std::array<std::array<int, 2>, 3> pairs = {
        {{SlotLeft, SlotMiddle}, {SlotMiddle, SlotRight}, {SlotLeft, SlotRight}}};
    const auto [a, b] = pairs[static_cast<std::size_t>(index)];
    const ColorRef colourA = SlotColour(a);
    const ColorRef colourB = SlotColour(b);
    SetSlotColour(a, colourB);
    SetSlotColour(b, colourA);
    SelectSlot(main_.session().CurrentSlot);
    main_.gallery().DrawPatternGallery();
}

void ColourSlots::onExternalColor() {
    QLineEdit* input = main_.form().externalColorEdit;
    if (input->text().isEmpty()) {
        return;
    }
    if (const std::optional<ColorRef> colour = ExternalColour(input->text())) {
        SetSlotColour(main_.session().CurrentSlot, *colour);
        SelectSlot(main_.session().CurrentSlot);
    }
    input->setText(QString());
}

void ColourSlots::RecolorCaptions() {
    MainWindow& form = main_.form();
    for (int i = 0; i < 4; ++i) {
        QLabel* caption = form.slotCaptions[static_cast<std::size_t>(i)];
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, ToQColor(CaptionColour(SlotColour(i))));
        caption->setPalette(palette);
    }
}

} // namespace tintlex
