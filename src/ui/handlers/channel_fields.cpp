#include "ui/handlers/channel_fields.h"

#include "core/color/rounding.h"
#include "core/editing/channel_math.h"
#include "core/session/session.h"
#include "platform/qt_color.h"
#include "ui/handlers/channel_bars.h"
#include "ui/handlers/color_slots.h"
#include "ui/handlers/pattern_gallery.h"
#include "ui/windows/main_window.h"

#include <QScopedValueRollback>

namespace tintlex {
ChannelFields::ChannelFields(MainWindow& window, Session& session, ColorSlots& slots,
                             ChannelBars& bars, PatternGallery& gallery)
    : window_(window), session_(session), slots_(slots), bars_(bars), gallery_(gallery) {}

double ChannelFields::Number(int index) const {
    return FieldNumber(window_.channelFields[static_cast<std::size_t>(index)]->text());
}

int ChannelFields::Rounded(int index) const {
    return static_cast<int>(RoundHalfEven(Number(index)));
}

void ChannelFields::SetText(int index, double number) {
    window_.channelFields[static_cast<std::size_t>(index)]->setText(DecimalText(number));
}

void ChannelFields::onChannelEdited(int index) {
    Session& session = session_;
    if (syncing_) {
        return;
    }
    QLineEdit* field = window_.channelFields[static_cast<std::size_t>(index)];
    // Each correction is a change of its own: the handling runs nested for the corrected text.
    if (Number(index) < 0) {
        field->setText(QStringLiteral("0"));
    }
    if (Number(index) > ChannelMax(index)) {
        field->setText(QString::number(ChannelMax(index)));
    }

    {
        // The other side follows without running this handling for each of its fields.
        const QScopedValueRollback syncing(syncing_, true);
        if (index >= Hue) {
            const Rgb rgb = HsvToRgb(static_cast<std::int16_t>(Rounded(Hue)),
                                     static_cast<std::int16_t>(Rounded(Saturation)),
                                     static_cast<std::int16_t>(Rounded(Value)));
            SetText(Red, rgb.red);
            SetText(Green, rgb.green);
            SetText(Blue, rgb.blue);
        } else {
            const Hsv hsv = RgbToHsv(Rounded(Red), Rounded(Green), Rounded(Blue));
            SetText(Hue, hsv.hue);
            SetText(Saturation, hsv.saturation);
            SetText(Value, hsv.value);
        }
    }

    bars_.DrawChannelBars();
    const Color color = Color::fromRgb(Rounded(Red), Rounded(Green), Rounded(Blue));
    slots_.SetSlotColor(session.currentSlot, color);
    if (session.currentSlot == SlotBackground) {
        window_.previewArea->setBackground(ToQColor(color));
    }
    slots_.RecolorCaptions();
    SetText(index, Number(index)); // "007" becomes "7", an empty field "0"
    gallery_.DrawPatternGallery();
}

void ChannelFields::SetTextQuietly(int index, const QString& text) {
    const QScopedValueRollback syncing(syncing_, true);
    window_.channelFields[static_cast<std::size_t>(index)]->setText(text);
}

void ChannelFields::onChannelStepped(int index, int direction, Qt::KeyboardModifiers modifiers) {
    const int step = ChannelStep(modifiers);
    if (direction < 0) {
        SetText(index, Number(index) - step);
    } else {
        SetText(index, step + Number(index));
    }
}

void ChannelFields::onChannelFocused(int index) {
    window_.channelFields[static_cast<std::size_t>(index)]->setSelection(0, 3);
}

} // namespace tintlex
