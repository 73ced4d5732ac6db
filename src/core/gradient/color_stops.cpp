#include "core/gradient/color_stops.h"

#include "core/color/rounding.h"

#include <algorithm>
#include <cmath>

namespace tintlex {

namespace {

// The character place of a position, when the position falls on one.
std::optional<int> PlaceOf(double position, int count) {
    const double place = position * (count - 1) / 100.0;
    const double whole = std::round(place);
    if (std::abs(place - whole) > 1e-9) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

// The colour at fraction `f` (0 to 1) of the run from `start` to `end`, for a run whose ends
// fall between characters.
Color ColorBetween(Color start, Color end, double f, SegmentMode mode, ColorSpace space) {
    if (space == ColorSpace::Perceptual) {
        static constexpr int steps = 1 << 16;
        return PerceptualRun(start, end, mode, steps).at(static_cast<int>(std::lround(f * steps)));
    }
    const Rgb from = SplitRgb(start);
    const Rgb to = SplitRgb(end);
    if (mode == RgbLinear) {
        const auto channel = [f](int a, int b) {
            return static_cast<int>(RoundHalfUp(a + f * (b - a)));
        };
        return Color::fromRgb(channel(from.red, to.red), channel(from.green, to.green),
                              channel(from.blue, to.blue));
    }
    // As HsvRun: the hue runs down or up across 0 as the mode says, values truncated.
    const Hsv a = RgbToHsv(from.red, from.green, from.blue);
    const Hsv b = RgbToHsv(to.red, to.green, to.blue);
    int startHue = a.hue;
    int endHue = b.hue;
    if (mode == HueDown && endHue > startHue) {
        startHue += 360;
    } else if (mode == HueUp && endHue < startHue) {
        endHue += 360;
    }
    const auto value = [f](int x, int y) {
        return static_cast<std::int64_t>(Floor(x + f * (y - x)));
    };
    return HsvColor(HoldHsv(value(startHue, endHue), value(a.saturation, b.saturation),
                            value(a.value, b.value)));
}

} // namespace

std::vector<ColorStop> FilledStops(std::span<const Color> colors,
                                   std::span<const std::optional<double>> positions) {
    const std::size_t n = colors.size();
    std::vector<std::optional<double>> given(positions.begin(), positions.end());
    given.resize(n);
    if (n == 0) {
        return {};
    }
    if (!given.front()) {
        given.front() = 0.0;
    }
    if (!given.back()) {
        given.back() = 100.0;
    }
    // A position below an earlier one is raised to it.
    double most = *given.front();
    for (std::optional<double>& position : given) {
        if (position) {
            most = std::max(most, *position);
            position = most;
        }
    }
    std::vector<ColorStop> stops(n);
    for (std::size_t i = 0; i < n;) {
        std::size_t next = i + 1;
        while (next < n && !given[next]) {
            ++next;
        }
        stops[i] = {colors[i], *given[i]};
        if (next < n) {
            // The missing ones between i and next, evenly.
            const double from = *given[i];
            const double to = *given[next];
            for (std::size_t k = i + 1; k < next; ++k) {
                stops[k] = {colors[k], from + (to - from) * static_cast<double>(k - i) /
                                                  static_cast<double>(next - i)};
            }
        }
        i = next;
    }
    for (ColorStop& stop : stops) {
        stop.position = std::clamp(stop.position, 0.0, 100.0);
    }
    return stops;
}

std::vector<ColorStop> StopsFromText(QStringView text, QString* error) {
    const QList<QStringView> items = text.split(u',');
    if (items.size() < FewestStops || items.size() > MostStops) {
        *error = QStringLiteral("a gradient has %1 to %2 stops, not %3")
                     .arg(FewestStops)
                     .arg(MostStops)
                     .arg(items.size());
        return {};
    }
    std::vector<Color> colors;
    std::vector<std::optional<double>> positions;
    for (const QStringView item : items) {
        const QStringView trimmed = item.trimmed();
        const qsizetype at = trimmed.indexOf(u'@');
        const QStringView digits = at < 0 ? trimmed : trimmed.first(at).trimmed();
        bool number = digits.size() == 6;
        const uint value = number ? digits.toUInt(&number, 16) : 0;
        if (!number) {
            *error = QStringLiteral("a stop is six hexadecimal digits RRGGBB, with @ and a "
                                    "position in percent if wanted, not '%1'")
                         .arg(trimmed);
            return {};
        }
        colors.push_back(Color::fromRgb(static_cast<int>(value >> 16),
                                        static_cast<int>(value >> 8 & 0xFF),
                                        static_cast<int>(value & 0xFF)));
        if (at < 0) {
            positions.emplace_back();
            continue;
        }
        QStringView percent = trimmed.sliced(at + 1).trimmed();
        if (percent.endsWith(u'%')) {
            percent.chop(1);
        }
        bool ok = false;
        const double position = percent.toDouble(&ok);
        if (!ok || !(position >= 0.0 && position <= 100.0)) {
            *error = QStringLiteral("a stop's position is a percentage from 0 to 100, not '%1'")
                         .arg(trimmed.sliced(at + 1));
            return {};
        }
        positions.emplace_back(position);
    }
    return FilledStops(colors, positions);
}

QString StopsText(std::span<const ColorStop> stops) {
    QStringList items;
    for (const ColorStop& stop : stops) {
        items << HashHexRgb(stop.color).mid(1) + u'@' + QString::number(stop.position, 'g', 10);
    }
    return items.join(u',');
}

std::vector<Color> StopColors(std::span<const ColorStop> stops, int count, SegmentMode mode,
                              ColorSpace space) {
    std::vector<Color> colors(static_cast<std::size_t>(std::max(count, 0)));
    if (colors.empty() || stops.empty()) {
        return colors;
    }
    const auto positionOf = [count](int i) { return count == 1 ? 0.0 : 100.0 * i / (count - 1); };
    for (int i = 0; i < count; ++i) {
        const double p = positionOf(i);
        // The last stop at or before p (the later of stops at one position), if any.
        std::size_t k = 0;
        while (k + 1 < stops.size() && stops[k + 1].position <= p) {
            ++k;
        }
        const ColorStop& from = stops[k];
        if (p < stops.front().position || k + 1 == stops.size()) {
            colors[std::size_t(i)] = p < stops.front().position ? stops.front().color : from.color;
            continue;
        }
        const ColorStop& to = stops[k + 1];
        const std::optional<int> first = PlaceOf(from.position, count);
        const std::optional<int> last = PlaceOf(to.position, count);
        if (first && last && *last > *first) {
            // A run from character to character, stepped as the designed kinds step theirs.
            const int step = i - *first;
            if (step == 0) {
                colors[std::size_t(i)] = RunEndColor(mode, from.color, space);
            } else {
                Color* out = colors.data() + *first;
                FillRun(out, step, step, mode, from.color, to.color, *last - *first,
                        RunRounding::Truncate, space);
            }
            continue;
        }
        const double f = (p - from.position) / (to.position - from.position);
        colors[std::size_t(i)] = ColorBetween(from.color, to.color, f, mode, space);
    }
    return colors;
}

} // namespace tintlex
