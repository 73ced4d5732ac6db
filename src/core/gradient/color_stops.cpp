#include "core/gradient/color_stops.h"

#include "core/color/oklab.h"
#include "core/color/rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tintlex {

namespace {

// The character place of a position, when the position falls on one.
std::optional<int> PlaceOf(double position, int count) {
    const double place = position * (count - 1) / 100.0;
    // Rounded half away from zero, as std::round rounds, without the library call.
    const double whole = std::abs(place) < AllWhole ? static_cast<double>(RoundHalfAwaySmall(place))
                                                    : std::round(place);
    if (std::abs(place - whole) > 1e-9) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

// Where character i of `count` sits along the text, in percent.
double PositionOf(int i, int count) {
    return count == 1 ? 0.0 : 100.0 * i / (count - 1);
}

// The stops' colours in OKLab. The stops stay as they are from build to build while the text
// changes, and a colour's OKLab costs three cube roots: the last colours asked for on this
// thread are kept, each in its place of a small table.
class StopLabs {
public:
    /// This thread's table, looked up once for a call's stops.
    StopLabs() : kept_(table()) {}

    OkLab operator()(Color color) const {
        const std::uint32_t key = color.channelsOnly().bgrNumber() | 0x1000000u;
        Kept& place = kept_[(key * 2654435761u) >> 24 & (Places - 1)];
        if (place.key != key) {
            place = {key, ToOkLab(color)};
        }
        return place.lab;
    }

private:
    struct Kept {
        std::uint32_t key = 0; // the colour's channels with a bit above them; 0 while empty
        OkLab lab;
    };
    static constexpr std::uint32_t Places = 256;
    static std::array<Kept, Places>& table() {
        thread_local std::array<Kept, Places> kept;
        return kept;
    }
    std::array<Kept, Places>& kept_;
};

// The colours of the characters, written in order: a colour of its own, or in the perceptual
// space a point of a path, shown many at once (the colours come fastest many at a time) straight
// into the characters' places.
class ColorsInOrder {
public:
    explicit ColorsInOrder(Color* out) : out_(out) {}

    /// The characters from `place` on come next.
    void startAt(int place) {
        if (count_ > 0 && first_ + static_cast<int>(count_) != place) {
            show();
        }
        if (count_ == 0) {
            first_ = place;
        }
    }

    /// The point of the next character, to be written.
    OkPathPoint& point() {
        if (count_ == Size) {
            show();
        }
        return points_[count_++];
    }

    /// The next character's own colour.
    void color(Color color) {
        if (count_ == Size) {
            show();
        }
        // A point shown at once (black), for the place: the colour replaces it.
        points_[count_] = OkPathPoint{};
        own_[ownCount_++] = {count_++, color};
    }

    /// Shows every point added since the last time.
    void show() {
        if (count_ == 0) {
            return;
        }
        Color* const out = out_ + first_;
        ShowPathPoints(std::span<const OkPathPoint>(points_.data(), count_), out);
        for (std::size_t k = 0; k < ownCount_; ++k) {
            out[own_[k].place] = own_[k].color;
        }
        first_ += static_cast<int>(count_);
        count_ = 0;
        ownCount_ = 0;
    }

private:
    static constexpr std::size_t Size = 64;
    struct Own {
        std::size_t place; // from first_
        Color color;
    };
    Color* out_;
    int first_ = 0;
    std::size_t count_ = 0;
    std::size_t ownCount_ = 0;
    // Written before they are read: left uninitialised, as they are made at every call.
    std::array<OkPathPoint, Size> points_;
    std::array<Own, Size> own_;
};

// Between characters, a run is taken in this many steps: finer than any channel's unit.
constexpr int Fine = 1 << 16;

// A character's Fine steps of the way rounded to its step.
[[gnu::always_inline]] inline int FineStep(double fine) {
    return static_cast<int>(RoundHalfAwaySmall(fine));
}

// The steps of a run at its characters. A run whose ends fall on characters is stepped as the
// designed kinds step theirs (by whole steps of a divisor); one whose ends fall between
// characters is taken at each character's fraction of the way, in Fine steps. Either way the
// step never falls as the characters go on.
class RunSteps {
public:
    /// `first` and `last` are the character places of the run's ends, where they fall on one.
    RunSteps(const ColorStop& from, const ColorStop& to, int count, std::optional<int> first,
             std::optional<int> last)
        : count_(count), from_(from.position), span_(to.position - from.position) {
        if (first && last && *last > *first) {
            stepped_ = true;
            firstPlace_ = *first;
            divisor_ = *last - *first;
        }
    }

    /// The run's steps from one end to the other.
    int divisor() const { return divisor_; }
    /// The place of the run's start when it falls on a character.
    std::optional<int> firstPlace() const {
        return stepped_ ? std::optional<int>(firstPlace_) : std::nullopt;
    }

    /// Whether the run lies between characters, its steps counted in Fine steps of the way.
    bool between() const { return !stepped_; }
    /// For a run between characters: the character at `place`'s Fine steps of the way, before
    /// they are rounded to its step.
    double fineAt(int place) const { return (PositionOf(place, count_) - from_) / span_ * Fine; }
    int count() const { return count_; }
    double from() const { return from_; }
    double span() const { return span_; }

    /// Calls fill(stepAt) with the function from a character's place to the run's step there.
    template <class Fill> void with(const Fill& fill) const {
        // Copies, which the writes of the colours cannot be taken to change.
        if (stepped_) {
            fill([firstPlace = firstPlace_](int place) { return place - firstPlace; });
            return;
        }
        fill([count = count_, from = from_, span = span_](int place) {
            return FineStep((PositionOf(place, count) - from) / span * Fine);
        });
    }

private:
    int count_;
    double from_;
    double span_;
    bool stepped_ = false;
    int firstPlace_ = 0;
    int divisor_ = Fine;
};

#if defined(__SSE2__)
// The colours of the characters at places first .. last - 1 of an RGB run between characters,
// as run.truncatedAt gives them at the steps RunSteps gives, two characters at a time, each
// lane by the same operations: its position, its Fine steps of the way rounded half away from
// zero, and the channels. Where TruncatesInPairs holds.
void TruncatedPairs(const RgbRun& run, const RunSteps& steps, int first, int last, Color* out) {
    const std::array<float, 3>& step = run.channelSteps();
    const std::array<int, 3>& start = run.startChannels();
    const __m128d hundred = _mm_set1_pd(100.0);
    const __m128d places = _mm_set1_pd(static_cast<double>(steps.count() - 1));
    const __m128d from = _mm_set1_pd(steps.from());
    const __m128d span = _mm_set1_pd(steps.span());
    const __m128d fine = _mm_set1_pd(static_cast<double>(Fine));
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d minusHalf = _mm_set1_pd(-0.5);
    const __m128d red = _mm_set1_pd(static_cast<double>(step[0]));
    const __m128d green = _mm_set1_pd(static_cast<double>(step[1]));
    const __m128d blue = _mm_set1_pd(static_cast<double>(step[2]));
    const __m128d redStart = _mm_set1_pd(static_cast<double>(start[0]));
    const __m128d greenStart = _mm_set1_pd(static_cast<double>(start[1]));
    const __m128d blueStart = _mm_set1_pd(static_cast<double>(start[2]));
    int place = first;
    for (; place + 1 < last; place += 2) {
        const __m128d at = _mm_set_pd(place + 1, place);
        const __m128d position = _mm_div_pd(_mm_mul_pd(hundred, at), places);
        const __m128d x = _mm_mul_pd(_mm_div_pd(_mm_sub_pd(position, from), span), fine);
        const __m128i truncated = _mm_cvttpd_epi32(x);
        const __m128d fraction = _mm_sub_pd(x, _mm_cvtepi32_pd(truncated));
        // Each lane's mask (all ones where true) into 32-bit lanes 0 and 1.
        const auto low = [](__m128d mask) {
            return _mm_shuffle_epi32(_mm_castpd_si128(mask), _MM_SHUFFLE(3, 3, 2, 0));
        };
        const __m128i up = low(_mm_cmpge_pd(fraction, half));
        const __m128i down = low(_mm_cmple_pd(fraction, minusHalf));
        const __m128d i = _mm_cvtepi32_pd(_mm_add_epi32(_mm_sub_epi32(truncated, up), down));
        const auto channel = [&](__m128d channelStep, __m128d channelStart) {
            return _mm_cvttpd_epi32(
                _mm_add_pd(_mm_add_pd(_mm_mul_pd(i, channelStep), channelStart), half));
        };
        const __m128i colors = _mm_add_epi32(
            _mm_add_epi32(channel(red, redStart), _mm_slli_epi32(channel(green, greenStart), 8)),
            _mm_slli_epi32(channel(blue, blueStart), 16));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + place), colors);
    }
    for (; place < last; ++place) {
        out[place] = run.truncatedAt(FineStep(steps.fineAt(place)));
    }
}

// Whether TruncatedPairs may take the characters first .. last of a run between characters:
// the text has more than one, and their Fine steps, which run monotonically along the
// characters, lie well within int and truncate at both ends.
bool TruncatesInPairs(const RgbRun& run, const RunSteps& steps, int first, int last) {
    if (steps.count() < 2) {
        return false;
    }
    constexpr double most = 2147483647.0;
    const double firstFine = steps.fineAt(first);
    const double lastFine = first == last ? firstFine : steps.fineAt(last);
    return firstFine > -most && firstFine < most && lastFine > -most && lastFine < most &&
           run.truncates(FineStep(firstFine), FineStep(lastFine));
}
#endif

// An RGB run's characters, by the fastest way that gives RgbRun's colours.
void FillRgbRun(const RgbRun& run, const RunSteps& steps, int first, int last, Color* out) {
#if defined(__SSE2__)
    // Two characters at a time where it can (a run between characters has no start of its own
    // to show).
    if (steps.between() && TruncatesInPairs(run, steps, first, last - 1)) {
        TruncatedPairs(run, steps, first, last, out);
        return;
    }
#endif
    steps.with([&](const auto& stepAt) {
        if (!run.truncates(stepAt(first), stepAt(last - 1))) {
            for (int place = first; place < last; ++place) {
                out[place] = run.at(stepAt(place));
            }
            return;
        }
        for (int place = first; place < last; ++place) {
            out[place] = run.truncatedAt(stepAt(place));
        }
    });
}

// A run whose colours are points of a path, shown many at once.
template <class Run>
concept PathRun = requires(const Run& run, OkPathPoint& point) {
    run.isEnd(0);
    run.pointAt(0, point);
    run.straightPointAt(0, point);
};

// The run from one stop to the next filled for the characters at places first .. last - 1;
// `firstPlace` and `lastPlace` are the character places of its stops, where they fall on one.
void FillRun(const ColorStop& from, const ColorStop& to, int count, SegmentMode mode,
             ColorSpace space, const OkLab& fromLab, const OkLab& toLab,
             std::optional<int> fromPlace, std::optional<int> toPlace, int first, int last,
             Color* out, ColorsInOrder& inOrder) {
    const RunSteps steps(from, to, count, fromPlace, toPlace);
    const bool labs = RunTakesOkLab(space, mode);
    const RunPlan plan{from.color,
                       to.color,
                       mode,
                       steps.divisor(),
                       RunRounding::Truncate,
                       labs ? &fromLab : nullptr,
                       labs ? &toLab : nullptr};
    WithRun(plan, space, [&](const auto& run) {
        using Run = std::decay_t<decltype(run)>;
        if constexpr (PathRun<Run>) {
            // A path shows its ends as their own colours, its start among them.
            inOrder.startAt(first);
            const auto points = [&](const auto& pointAt) {
                steps.with([&](const auto& stepAt) {
                    for (int place = first; place < last; ++place) {
                        const int step = stepAt(place);
                        if (run.isEnd(step)) {
                            inOrder.color(run.endColor(step));
                        } else {
                            pointAt(step, inOrder.point());
                        }
                    }
                });
            };
            // A straight line's points are asked for without asking each time whether it is one.
            if (run.straight()) {
                points([&](int step, OkPathPoint& point) { run.straightPointAt(step, point); });
            } else {
                points([&](int step, OkPathPoint& point) { run.pointAt(step, point); });
            }
            return;
        } else if constexpr (std::is_same_v<Run, RgbRun>) {
            FillRgbRun(run, steps, first, last, out);
        } else {
            steps.with([&](const auto& stepAt) { run.fillAt(out, first, last, stepAt); });
        }
        // A stepped run shows its own start as the designed kinds show theirs.
        const std::optional<int> firstPlace = steps.firstPlace();
        if (firstPlace && first <= *firstPlace && *firstPlace < last) {
            out[*firstPlace] = Run::shownEnd(from.color);
        }
    });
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
    ColorsInOrder inOrder(colors.data());
    // A stop's OKLab, worked out once for the two runs that share it.
    const bool perceptual = RunTakesOkLab(space, mode);
    std::size_t labOf = stops.size();
    OkLab lab;
    const std::optional<StopLabs> stopLab =
        perceptual ? std::optional<StopLabs>(std::in_place) : std::nullopt;
    // The same for a stop's character place.
    std::size_t placeOf = stops.size();
    std::optional<int> place;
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
            fromLab = labOf == k ? lab : (*stopLab)(stops[k].color);
            toLab = (*stopLab)(stops[k + 1].color);
            lab = toLab;
            labOf = k + 1;
        }
        const std::optional<int> fromPlace =
            placeOf == k ? place : PlaceOf(stops[k].position, count);
        const std::optional<int> toPlace = PlaceOf(stops[k + 1].position, count);
        place = toPlace;
        placeOf = k + 1;
        FillRun(stops[k], stops[k + 1], count, mode, space, fromLab, toLab, fromPlace, toPlace, i,
                end, colors.data(), inOrder);
        i = end;
    }
    inOrder.show();
    return colors;
}

namespace {

// Each mixing and the fill that matches it, from the spaces' rows.
struct MixingFill {
    CssMixing mixing;
    StopsFill fill;
};
constexpr std::size_t MixingCount = [] {
    std::size_t n = 0;
    for (const ColorSpaceRow& row : ColorSpaces) {
        n +=
            static_cast<std::size_t>(std::count_if(row.cssMixing.begin(), row.cssMixing.end(),
                                                   [](auto mixing) { return mixing.has_value(); }));
    }
    return n;
}();
constexpr auto MixingFills = [] {
    std::array<MixingFill, MixingCount> fills{};
    std::size_t n = 0;
    for (const ColorSpaceRow& row : ColorSpaces) {
        for (const SegmentMode mode : {RgbLinear, HueDown, HueUp}) {
            if (const std::optional<CssMixing> mixing = row.cssMixing[std::size_t(mode)]) {
                fills[n++] = {*mixing, {mode, row.space}};
            }
        }
    }
    return fills;
}();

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
    return QStringLiteral("mixed '%1', a browser's colors differ from these by up to %2 "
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
