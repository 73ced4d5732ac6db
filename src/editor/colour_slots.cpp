#include "editor/colour_slots.h"

#include "app/main_controller.h"
#include "editor/channel_math.h"
#include "platform/qt_colour.h"
#include "platform/system_colours.h"
#include "windows/mainform.h"

namespace tintlex {

ColourSlots::ColourSlots(MainController& main) : main_(main) {}

ColorRef ColourSlots::SlotColour(int slot) const {
    return FromQColor(main_.form().grade_col[static_cast<std::size_t>(slot)]->background());
}

void ColourSlots::SetSlotColour(int slot, ColorRef colour) {
    main_.form().grade_col[static_cast<std::size_t>(slot)]->setBackground(ToQColor(colour));
}

void ColourSlots::SelectSlot(int slot) {
    MainForm& form = main_.form();
    Session& session = main_.session();
    session.CurrentSlot = static_cast<std::int16_t>(slot);
    for (int i = 0; i < 4; ++i) {
        form.Picture3[static_cast<std::size_t>(i)]->setBackground(
            SystemColour(i == slot ? SystemColor::WindowFrame : SystemColor::ButtonFace));
    }
    const ColorRef colour = SlotColour(slot);
    session.ChannelSyncGuard = true;
    form.Text2[Red]->setText(QString::number(ChannelOf(colour, 0)));
    form.Text2[Green]->setText(QString::number(ChannelOf(colour, 1)));
    session.ChannelSyncGuard = false;
    const QString blue = QString::number(ChannelOf(colour, 2));
    if (form.Text2[Blue]->text() == blue) {
        main_.fields().Text2_Change(Blue); // no change event: run it as for an edit of blue
    } else {
        form.Text2[Blue]->setText(blue);
    }
    main_.bars().DrawChannelBars();
}

void ColourSlots::grade_col_MouseDown(int index, int button) {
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
        main_.fields().Text2_Change(Red);
        main_.gallery().DrawPatternGallery();
    }
}

void ColourSlots::Label4_MouseDown(int index, int button) {
    grade_col_MouseDown(index, button);
}

void ColourSlots::bt_colswap_Click(int index) {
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

void ColourSlots::Text3_Change() {
    QLineEdit* input = main_.form().Text3;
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
    MainForm& form = main_.form();
    for (int i = 0; i < 4; ++i) {
        QLabel* caption = form.Label4[static_cast<std::size_t>(i)];
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, ToQColor(CaptionColour(SlotColour(i))));
        caption->setPalette(palette);
    }
}

} // namespace tintlex
