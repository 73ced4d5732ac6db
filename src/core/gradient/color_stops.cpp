#include "core/gradient/color_stops.h"

#include "core/color/oklab.h"
#include "core/color/rounding.h"

#include <algorithm>
#include <array>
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

// Where character i of `count` sits along the text, in percent.
double PositionOf(int i, int count) {
    return count == 1 ? 0.0 : 100.0 * i / (count - 1);
}

// The OKLab points of several runs' characters, shown together (the colours come fastest many
// at a time) and written to their characters' places.
class PointsToShow {
public:
    explicit PointsToShow(Color* out) : out_(out) {}

    /// The point of the character at `place`, to be written.
    OkPathPoint& add(int place) {
        if (count_ == Size) {
            show();
        }
        places_[count_] = place;
        return points_[count_++];
    }

    /// Shows every point added since the last time.
    void show() {
        std::array<Color, Size> shown;
        ShowPathPoints(std::span<const OkPathPoint>(points_.data(), count_), shown.data());
        for (std::size_t k = 0; k < count_; ++k) {
            out_[places_[k]] = shown[k];
        }
        count_ = 0;
    }

private:
    static constexpr std::size_t Size = 64;
    Color* out_;
    std::size_t count_ = 0;
    std::array<int, Size> places_{};
    std::array<OkPathPoint, Size> points_{};
};

// One run between two stops, made once for the characters in it. A run whose ends fall on
// characters is stepped as the designed kinds step theirs (by whole steps of a divisor); one
// whose ends fall between characters is taken at each character's fraction of the way.
class RunAlong {
public:
    /// `fromLab` and `toLab` are the stops' colours in OKLab, needed in the perceptual space.
    RunAlong(const ColorStop& from, const ColorStop& to, int count, SegmentMode mode,
             ColorSpace space, const OkLab& fromLab, const OkLab& toLab)
        : from_(from), to_(to), count_(count), mode_(mode), space_(space) {
        const std::optional<int> first = PlaceOf(from.position, count);
        const std::optional<int> last = PlaceOf(to.position, count);
        if (first && last && *last > *first) {
            firstPlace_ = *first;
        }
        const int divisor = firstPlace_ ? *last - *first : Fine;
        if (space == ColorSpace::Perceptual) {
            perceptual_.emplace(from.color, to.color, fromLab, toLab, mode, divisor);
        } else if (mode == RgbLinear) {
            rgb_.emplace(from.color, to.color, divisor);
        } else {
            hsv_.emplace(from.color, to.color, mode, divisor);
        }
    }

    /// The colours of the characters at places first .. last - 1 into out[first .. last - 1];
    /// in the perceptual space, all but the run's own ends through `points`.
    void fill(int first, int last, Color* out, PointsToShow& points) const {
        // A batch of steps at a time, each stage over the whole batch, so that the arithmetic
        // of one character overlaps that of the next.
        std::array<int, Batch> steps;
        for (int done = first; done < last; done += Batch) {
            const auto n = static_cast<std::size_t>(std::min(Batch, last - done));
            stepsFrom(done, std::span<int>(steps.data(), n));
            Color* const colors = out + done;
            if (perceptual_) {
                for (std::size_t k = 0; k < n; ++k) {
                    if (perceptual_->isEnd(steps[k])) {
                        colors[k] = perceptual_->endColor(steps[k]);
                    } else {
                        perceptual_->pointAt(steps[k], points.add(done + static_cast<int>(k)));
                    }
                }
            } else if (rgb_) {
                for (std::size_t k = 0; k < n; ++k) {
                    colors[k] = rgb_->at(steps[k], RunRounding::HalfUp);
                }
            } else {
                for (std::size_t k = 0; k < n; ++k) {
                    colors[k] = hsv_->at(steps[k], RunRounding::Truncate);
                }
            }
        }
        // A stepped run shows its own start as the designed kinds show theirs.
        if (firstPlace_ && first <= *firstPlace_ && *firstPlace_ < last) {
            out[*firstPlace_] = RunEndColor(mode_, from_.color, space_);
        }
    }

private:
    // Between characters, a run is taken in this many steps: finer than any channel's unit.
    static constexpr int Fine = 1 << 16;
    // The characters taken together.
    static constexpr int Batch = 64;

    // The steps of the run at the characters from `place` on.
    void stepsFrom(int place, std::span<int> steps) const {
        if (firstPlace_) {
            for (std::size_t k = 0; k < steps.size(); ++k) {
                steps[k] = place + static_cast<int>(k) - *firstPlace_;
            }
            return;
        }
        // Each character's fraction of the way, then its step.
        std::array<double, Batch> fractions;
        const double span = to_.position - from_.position;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            fractions[k] =
                (PositionOf(place + static_cast<int>(k), count_) - from_.position) / span;
        }
        for (std::size_t k = 0; k < steps.size(); ++k) {
            steps[k] = static_cast<int>(RoundHalfAwaySmall(fractions[k] * Fine));
        }
    }

    ColorStop from_;
    ColorStop to_;
    int count_;
    SegmentMode mode_;
    ColorSpace space_;
    std::optional<int> firstPlace_;
    std::optional<PerceptualRun> perceptual_;
    std::optional<RgbRun> rgb_;
    std::optional<HsvRun> hsv_;
};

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
        const std::optional<Color> color = ColorFromSixHexDigits(digits);
        if (!color) {
            *error = QStringLiteral("a stop is six hexadecimal digits RRGGBB, with @ and a "
                                    "position in percent if wanted, not '%1'")
                         .arg(trimmed);
            return {};
        }
        colors.push_back(*color);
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
    std::size_t k = 0; // the last stop at or before the character (the later of stops at one
                       // position); the characters go along the text, so it only moves on
    PointsToShow points(colors.data());
    // A stop's OKLab, worked out once for the two runs that share it.
    const bool perceptual = space == ColorSpace::Perceptual;
    std::size_t labOf = stops.size();
    OkLab lab;
    for (int i = 0; i < count;) {
        const double p = PositionOf(i, count);
        while (k + 1 < stops.size() && stops[k + 1].position <= p) {
            ++k;
        }
        if (p < stops.front().position || k + 1 == stops.size()) {
            colors[std::size_t(i)] =
                p < stops.front().position ? stops.front().color : stops[k].color;
            ++i;
            continue;
        }
        // The characters before the next stop take this run, all at once: the first at or
        // beyond it found near where it falls.
        const double next = stops[k + 1].position;
        const double estimate = std::ceil(next * (count - 1) / 100.0);
        int end = !(estimate > i + 1) ? i + 1
                  : estimate >= count ? count
                                      : static_cast<int>(estimate);
        while (end > i + 1 && PositionOf(end - 1, count) >= next) {
            --end;
        }
        while (end < count && PositionOf(end, count) < next) {
            ++end;
        }
        OkLab fromLab;
        OkLab toLab;
        if (perceptual) {
            fromLab = labOf == k ? lab : ToOkLab(stops[k].color);
            toLab = ToOkLab(stops[k + 1].color);
            lab = toLab;
            labOf = k + 1;
        }
        RunAlong(stops[k], stops[k + 1], count, mode, space, fromLab, toLab)
            .fill(i, end, colors.data(), points);
        i = end;
    }
    points.show();
    return colors;
}

namespace {

// Each mixing and the fill that matches it.
struct MixingFill {
    CssMixing mixing;
    StopsFill fill;
};
constexpr std::array<MixingFill, 6> MixingFills = {{
    {CssMixing::Srgb, {RgbLinear, ColorSpace::Srgb}},
    {CssMixing::Oklab, {RgbLinear, ColorSpace::Perceptual}},
    {CssMixing::HslDecreasingHue, {HueDown, ColorSpace::Srgb}},
    {CssMixing::HslIncreasingHue, {HueUp, ColorSpace::Srgb}},
    {CssMixing::OklchDecreasingHue, {HueDown, ColorSpace::Perceptual}},
    {CssMixing::OklchIncreasingHue, {HueUp, ColorSpace::Perceptual}},
}};

// Below this chroma in OKLCH a browser may take a colour's hue as missing and turn the hue from
// the other end's its own way (one of 0.012 is, one of 0.024 is not).
constexpr double HuelessChroma = 0.03;

// Places along the stops where the colours are compared: every half percent.
constexpr int ComparedPlaces = 201;

// Why a browser mixing the stops as `mixing` says shows other colours than `fill` gives, or
// nothing when they lie within the just-noticeable difference of each other.
std::optional<QString> Unlike(std::span<const ColorStop> stops, StopsFill fill, CssMixing mixing) {
    if (stops.empty()) {
        return std::nullopt;
    }
    const QString clause = CssMixingClause(mixing);
    for (const ColorStop& stop : stops) {
        const Rgb rgb = SplitRgb(stop.color);
        const bool grey = rgb.red == rgb.green && rgb.green == rgb.blue;
        const bool hsl =
            mixing == CssMixing::HslIncreasingHue || mixing == CssMixing::HslDecreasingHue;
        const bool oklch =
            mixing == CssMixing::OklchIncreasingHue || mixing == CssMixing::OklchDecreasingHue;
        if ((hsl && grey) || (oklch && ToOkLch(ToOkLab(stop.color)).chroma < HuelessChroma)) {
            return QStringLiteral("%1 has no hue of its own '%2' can run from: a browser runs "
                                  "the hue there otherwise")
                .arg(HashHexRgb(stop.color), clause);
        }
    }
    const std::vector<Color> ours = StopColors(stops, ComparedPlaces, fill.mode, fill.space);
    double farthest = 0.0;
    double where = 0.0;
    std::size_t k = 0;
    for (int i = 0; i < ComparedPlaces; ++i) {
        const double p = PositionOf(i, ComparedPlaces);
        while (k + 1 < stops.size() && stops[k + 1].position <= p) {
            ++k;
        }
        Color theirs = stops[k].color;
        if (p < stops.front().position) {
            theirs = stops.front().color;
        } else if (k + 1 < stops.size()) {
            const double f = (p - stops[k].position) / (stops[k + 1].position - stops[k].position);
            theirs = CssMixedColor(stops[k].color, stops[k + 1].color, f, mixing);
        }
        const double apart = DeltaE(ToOkLab(ours[static_cast<std::size_t>(i)]), ToOkLab(theirs));
        if (apart > farthest) {
            farthest = apart;
            where = p;
        }
    }
    if (farthest <= JustNoticeable) {
        return std::nullopt;
    }
    return QStringLiteral("mixed '%1', a browser's colours differ from these by up to %2 "
                          "(the eye notices %3), at %4%")
        .arg(clause.isEmpty() ? QStringLiteral("in srgb") : clause)
        .arg(farthest, 0, 'f', 3)
        .arg(JustNoticeable)
        .arg(where);
}

} // namespace

std::optional<CssMixing> CssMixingOf(std::span<const ColorStop> stops, StopsFill fill,
                                     QString* why) {
    for (const MixingFill& row : MixingFills) {
        if (row.fill != fill) {
            continue;
        }
        // Red-green-blue runs in sRGB are what a gradient without a clause shows, as ever.
        if (row.mixing == CssMixing::Srgb) {
            return row.mixing;
        }
        if (const std::optional<QString> unlike = Unlike(stops, fill, row.mixing)) {
            *why = *unlike;
            return std::nullopt;
        }
        return row.mixing;
    }
    *why = QStringLiteral("these runs have no CSS mixing");
    return std::nullopt;
}

std::optional<StopsFill> StopsFillOf(std::span<const ColorStop> stops, CssMixing mixing,
                                     QString* why) {
    for (const MixingFill& row : MixingFills) {
        if (row.mixing != mixing) {
            continue;
        }
        if (row.mixing != CssMixing::Srgb) {
            if (const std::optional<QString> unlike = Unlike(stops, row.fill, mixing)) {
                *why = *unlike;
                return std::nullopt;
            }
        }
        return row.fill;
    }
    *why = QStringLiteral("this mixing has no pattern here");
    return std::nullopt;
}

} // namespace tintlex
