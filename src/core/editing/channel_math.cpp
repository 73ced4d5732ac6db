#include "core/editing/channel_math.h"

#include "core/color/rounding.h"
#include "core/editing/modifier_keys.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace tintlex {
namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The whole number at or above t: t itself when whole.
double Ceiling(double t) {
    const double floor = Floor(t);
    return floor == t ? t : floor + 1.0;
}

} // namespace

int ChannelMax(int channel) {
    static constexpr std::array<int, ChannelCount> maxima = {255, 255, 255, 359, 100, 100};
    return maxima[static_cast<std::size_t>(channel)];
}

double BarValueAt(int channel, double position, int width) {
    const double perPixel = static_cast<double>(ChannelMax(channel)) / (width - 1);
    return Ceiling(position * perPixel);
}

int MarkerPosition(int channel, double number, int width) {
    return static_cast<int>(Ceiling(number / ChannelMax(channel) * (width - 1)));
}

Color CaptionColor(Color slotColor) {
    const Rgb rgb = SplitRgb(slotColor);
    const Hsv hsv = RgbToHsv(rgb.red, rgb.green, rgb.blue);
    const Rgb opposite = HsvToRgb(static_cast<std::int16_t>((hsv.hue + 180) % 360),
                                  static_cast<std::int16_t>((hsv.saturation + 50) % 100),
                                  static_cast<std::int16_t>((hsv.value + 50) % 100));
    // RRGGBB read as a colour number: red lands in the blue byte. The captions have always
    // been coloured so.
    return Color::fromRgb(opposite.blue, opposite.green, opposite.red);
}

double FieldNumber(QStringView text) {
    // Blanks anywhere are passed over, as if they were not there.
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (!IsBlank(c)) {
            compact += c;
        }
    }
    qsizetype i = 0;
    const qsizetype size = compact.size();
    const auto digitsFrom = [&](qsizetype at) {
        qsizetype end = at;
        while (end < size && compact[end].isDigit() && compact[end].unicode() < 128) {
            ++end;
        }
        return end;
    };
    if (i < size && (compact[i] == u'+' || compact[i] == u'-')) {
        ++i;
    }
    const qsizetype integerEnd = digitsFrom(i);
    qsizetype digits = integerEnd - i;
    qsizetype end = integerEnd;
    if (end < size && compact[end] == u'.') {
        end = digitsFrom(end + 1);
        digits += end - integerEnd - 1;
    }
    if (digits == 0) {
        return 0.0; // no digit at all
    }
    // An exponent: E as usual, or D (the double-precision exponent older number syntax writes,
    // "4D1" for 40). The digits are handed on with an E.
    qsizetype exponentAt = -1;
    if (end < size && (compact[end] == u'e' || compact[end] == u'E' || compact[end] == u'd' ||
                       compact[end] == u'D')) {
        exponentAt = end;
        qsizetype exponent = end + 1;
        if (exponent < size && (compact[exponent] == u'+' || compact[exponent] == u'-')) {
            ++exponent;
        }
        if (const qsizetype exponentEnd = digitsFrom(exponent); exponentEnd > exponent) {
            end = exponentEnd;
        }
    }
    QByteArray number = compact.left(end).toLatin1();
    if (exponentAt >= 0 && exponentAt < end) {
        number[exponentAt] = 'e';
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok) {
        return value;
    }
    // Only an exponent out of range is left: the number is as large as a double goes.
    return number.startsWith('-') ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
}

int ChannelStep(Qt::KeyboardModifiers modifiers) {
    return HeldModifierKeys(modifiers) != Qt::NoModifier ? 10 : 1;
}

QString DecimalText(double number) {
    if (number == Floor(number) && std::abs(number) < 1e15) {
        return QString::number(static_cast<qlonglong>(number));
    }
    return QString::number(number, 'g', QLocale::FloatingPointShortest); // reads back exactly
}

std::optional<Color> ExternalColor(QStringView text) {
    const auto number = LeadingHexNumber(text, std::uint32_t{0xFFFFFFu}, IsBlank);
    return number ? std::optional(Color::fromBgrNumber(*number)) : std::nullopt;
}

} // namespace tintlex
