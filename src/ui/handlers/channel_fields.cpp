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

double ChannelFields::number(int index) const {
    return FieldNumber(window_.channelFields[static_cast<std::size_t>(index)]->text());
}

int ChannelFields::rounded(int index) const {
    return static_cast<int>(RoundHalfEven(number(index)));
}

void ChannelFields::setText(int index, double number) {
    window_.channelFields[static_cast<std::size_t>(index)]->setText(DecimalText(number));
}

void ChannelFields::onChannelEdited(Channel channel) {
    Session& session = session_;
    if (syncing_) {
        return;
    }
    QLineEdit* field = window_.channelFields[static_cast<std::size_t>(channel)];
    // Each correction is a change of its own: the handling runs nested for the corrected text.
    if (number(channel) < 0) {
        field->setText(QStringLiteral("0"));
    }
    if (number(channel) > ChannelMax(channel)) {
        field->setText(QString::number(ChannelMax(channel)));
    }

    {
        // The other side follows without running this handling for each of its fields.
        const QScopedValueRollback syncing(syncing_, true);
        if (channel >= Hue) {
            const Rgb rgb = HsvToRgb(static_cast<std::int16_t>(rounded(Hue)),
                                     static_cast<std::int16_t>(rounded(Saturation)),
                                     static_cast<std::int16_t>(rounded(Value)));
            setText(Red, rgb.red);
            setText(Green, rgb.green);
            setText(Blue, rgb.blue);
        } else {
            const Hsv hsv = RgbToHsv(rounded(Red), rounded(Green), rounded(Blue));
            setText(Hue, hsv.hue);
            setText(Saturation, hsv.saturation);
            setText(Value, hsv.value);
        }
    }

    bars_.drawChannelBars();
    const Color color = Color::fromRgb(rounded(Red), rounded(Green), rounded(Blue));
    slots_.setCurrentColor(color);
    if (!session.stopIsCurrent && session.currentSlot == SlotBackground) {
        window_.previewArea->setBackground(ToQColor(color));
    }
    slots_.recolorCaptions();
    setText(channel, number(channel)); // "007" becomes "7", an empty field "0"
    gallery_.drawPatternGallery();
}

void ChannelFields::setTextQuietly(int index, const QString& text) {
    const QScopedValueRollback syncing(syncing_, true);
    window_.channelFields[static_cast<std::size_t>(index)]->setText(text);
}

void ChannelFields::onChannelStepped(Channel channel, int direction,
                                     Qt::KeyboardModifiers modifiers) {
    const int step = ChannelStep(modifiers);
    if (direction < 0) {
        setText(channel, number(channel) - step);
    } else {
        setText(channel, step + number(channel));
    }
}

void ChannelFields::onChannelFocused(Channel channel) {
    window_.channelFields[static_cast<std::size_t>(channel)]->setSelection(0, 3);
}

} // namespace tintlex
