#pragma once

// One run of a gradient from a start colour to an end colour: the per-step arithmetic shared
// by the character colours and the pattern thumbnails.

#include "core/color/color.h"
#include "core/color/css_color.h"
#include "core/color/oklab.h"
#include "core/color/rounding.h"
#include "core/text/named_rows.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tintlex {

/// How one stretch of a gradient is filled.
enum SegmentMode : std::int16_t { RgbLinear = 0, HueDown = 1, HueUp = 2 };

/// The space a run is interpolated in: on the sRGB channels, as the tool has always done
/// (red-green-blue, or hue-saturation-value made from them; named "as-designed"), or
/// perceptually (OKLab for RGB runs, OKLCH for hue runs), where equal steps look equal.
enum class ColorSpace : std::int16_t { Srgb = 0, Perceptual = 1 };

/// One colour space: its name on the command line and in the settings file, and for each mode
/// (RgbLinear, HueDown, HueUp) the CSS mixing whose colours match its runs, where there is one.
/// Its runs are chosen by SpaceRuns below. A mode without a CSS mixing is written std::nullopt
/// (g++ 12 does not take `{}` for the whole array as a constant expression).
struct ColorSpaceRow {
    ColorSpace space;
    const char16_t* name;
    std::array<std::optional<CssMixing>, 3> cssMixing;
};
inline constexpr std::array<ColorSpaceRow, 2> ColorSpaces = {{
    {ColorSpace::Srgb,
     u"as-designed",
     {CssMixing::Srgb, CssMixing::HslDecreasingHue, CssMixing::HslIncreasingHue}},
    {ColorSpace::Perceptual,
     u"perceptual",
     {CssMixing::Oklab, CssMixing::OklchDecreasingHue, CssMixing::OklchIncreasingHue}},
}};
static_assert(RowsStandAtTheirValues(ColorSpaces, &ColorSpaceRow::space),
              "a colour space's row stands at its value");

/// The space's name on the command line and in the settings file.
QString ColorSpaceName(ColorSpace space);
/// The space of a name (letter case as `sensitivity` says), if any.
std::optional<ColorSpace> ColorSpaceNamed(QStringView name,
                                          Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
/// Every space's name, for messages: "as-designed or perceptual"; `marked` gets " (default)".
QString ColorSpaceNameList(std::optional<ColorSpace> marked = std::nullopt);

/// How a run turns step i's real value into a whole number.
enum class RunRounding { Truncate, HalfUp };

/// What makes one run: its ends, how it is filled, its steps from one end to the other, how an
/// HSV run rounds, and the ends in OKLab where the caller has them (a run through OKLab works
/// them out otherwise).
struct RunPlan {
    Color start;
    Color end;
    SegmentMode mode = RgbLinear;
    int divisor = 1;
    RunRounding hsvRounding = RunRounding::Truncate;
    const OkLab* startLab = nullptr;
    const OkLab* endLab = nullptr;
};

// Every run below offers the same few members, which the fillers call without knowing which
// run they hold: made from a RunPlan; at(i), the colour of step i; fill(out, first, last),
// steps first .. last into out[first .. last]; fillAt(out, first, end, stepAt), the colour of
// step stepAt(place) into out[place] for the places first .. end - 1; shownEnd(color), how the run
// shows one of its own ends; and TakesOkLab, whether it uses its ends in OKLab.

/// Red, green and blue interpolated separately, rounding half up.
class RgbRun {
public:
    explicit RgbRun(const RunPlan& plan);
    /// The colour of step i.
    Color at(int i) const;
    template <typename Out> void fill(Out out, int first, int last) const {
        fillAt(out, first, last + 1, [](int i) { return i; });
    }
    /// out[place] = the colour of step stepAt(place), for place = first .. end - 1.
    template <typename Out, class StepAt>
    void fillAt(Out out, int first, int end, const StepAt& stepAt) const {
        for (int place = first; place < end; ++place) {
            out[place] = at(stepAt(place));
        }
    }
    static Color shownEnd(Color color) { return color; }
    static constexpr bool TakesOkLab = false;

    /// Whether every step from `first` to `last` rounds by plain truncation of its value plus
    /// a half (the sum is positive and within int): a channel's value runs monotonically with
    /// the step, so the two ends tell.
    bool truncates(int first, int last) const;
    /// The colour of step i, where truncates() holds for it: at(i), without the floor.
    [[gnu::always_inline]] Color truncatedAt(int i) const {
        return Color::fromRgb(static_cast<int>(halfUpOf(i, 0)), static_cast<int>(halfUpOf(i, 1)),
                              static_cast<int>(halfUpOf(i, 2)));
    }
    /// The start's channels and each channel's single-precision step.
    const std::array<int, 3>& startChannels() const { return start_; }
    const std::array<float, 3>& channelSteps() const { return step_; }

private:
    // The sum that rounding half up floors: the step's value plus a half.
    [[gnu::always_inline]] double halfUpOf(int i, std::size_t channel) const {
        return StepValue(i, step_[channel], start_[channel]) + 0.5;
    }

    std::array<int, 3> start_{};
    std::array<float, 3> step_{};
};

/// A run's hue, saturation and value made valid: the floor of i * step can overshoot the end
/// of the run by a hair in single precision, so saturation and value are held within 0..100
/// and the hue is taken modulo 360 into 0..359.
[[gnu::always_inline]] inline Hsv HoldHsv(std::int64_t hue, std::int64_t saturation,
                                          std::int64_t value) {
    // Runs stay within one turn either side of 0..359; the division is only a safety net.
    std::int64_t wrapped = hue;
    if (wrapped >= 360 && wrapped < 720) {
        wrapped -= 360;
    } else if (wrapped < 0 && wrapped >= -360) {
        wrapped += 360;
    }
    if (wrapped < 0 || wrapped >= 360) {
        wrapped = ((hue % 360) + 360) % 360;
    }
    return {static_cast<std::int16_t>(wrapped),
            static_cast<std::int16_t>(std::clamp<std::int64_t>(saturation, 0, 100)),
            static_cast<std::int16_t>(std::clamp<std::int64_t>(value, 0, 100))};
}

/// The colour of a hue, saturation and value, composed.
[[gnu::always_inline]] inline Color HsvColor(Hsv hsv) {
    const Rgb rgb = HsvToRgb(hsv.hue, hsv.saturation, hsv.value);
    return Color::fromRgb(rgb.red, rgb.green, rgb.blue);
}

/// Hue, saturation and value interpolated, the hue running down or up as the mode says.
class HsvRun {
public:
    explicit HsvRun(const RunPlan& plan);
    /// Hue, saturation and value of step i.
    Hsv valuesAt(int i) const;
    /// The colour of step i.
    Color at(int i) const;
    template <typename Out> void fill(Out out, int first, int last) const {
        fillAt(out, first, last + 1, [](int i) { return i; });
    }
    /// out[place] = the colour of step stepAt(place), for place = first .. end - 1, the
    /// rounding chosen once.
    template <typename Out, class StepAt>
    void fillAt(Out out, int first, int end, const StepAt& stepAt) const {
        const auto each = [&]<RunRounding Rounding>() {
            for (int place = first; place < end; ++place) {
                out[place] = HsvColor(roundedValuesAt<Rounding>(stepAt(place)));
            }
        };
        if (rounding_ == RunRounding::HalfUp) {
            each.template operator()<RunRounding::HalfUp>();
        } else {
            each.template operator()<RunRounding::Truncate>();
        }
    }
    /// An end after its trip through whole hue, saturation and value, a unit or two off.
    static Color shownEnd(Color color);
    static constexpr bool TakesOkLab = false;

private:
    template <RunRounding Rounding> Hsv roundedValuesAt(int i) const;

    int startHue_ = 0; // raised by 360 when the hue runs down across 0
    Hsv start_;
    std::array<float, 3> step_{}; // hue, saturation, value
    RunRounding rounding_ = RunRounding::Truncate;
};

/// A run through OKLab (RgbLinear) or OKLCH (the hue running down or up as the mode says). An
/// end without a hue of its own (a grey, black or white) takes the other end's, so a run toward
/// grey never passes through another hue. Colours outside sRGB lose chroma until they fit.
class PerceptualRun {
public:
    explicit PerceptualRun(const RunPlan& plan);
    PerceptualRun(Color start, Color end, SegmentMode mode, int divisor)
        : PerceptualRun(RunPlan{start, end, mode, divisor}) {}
    /// The colour of step i.
    Color at(int i) const;
    /// Steps first .. last into out[first .. last].
    template <typename Out> void fill(Out out, int first, int last) const;
    /// out[place] = the colour of step stepAt(place), for place = first .. end - 1, the points
    /// shown many at once.
    template <typename Out, class StepAt>
    void fillAt(Out out, int first, int end, const StepAt& stepAt) const {
        constexpr int batch = 64;
        std::array<OkPathPoint, batch> points; // written before they are read
        std::array<Color, batch> colors;
        for (int place = first; place < end; place += batch) {
            const int count = std::min(batch, end - place);
            for (int k = 0; k < count; ++k) {
                pointAt(stepAt(place + k), points[std::size_t(k)]);
            }
            ShowPathPoints(std::span<const OkPathPoint>(points.data(), std::size_t(count)),
                           colors.data());
            for (int k = 0; k < count; ++k) {
                const int step = stepAt(place + k);
                out[place + k] = isEnd(step) ? endColor(step) : colors[std::size_t(k)];
            }
        }
    }
    static Color shownEnd(Color color) { return color; }
    /// Its ends in OKLab are used (given in the RunPlan where the caller has them).
    static constexpr bool TakesOkLab = true;

    /// Whether step i is an end of the run, shown as the end's own colour (endColor(i)).
    bool isEnd(int i) const { return i == 0 || i == divisor_; }
    Color endColor(int i) const { return i == 0 ? start_ : end_; }
    /// Step i's point of the path where it is no end, into `point`; ShowPathPoints shows it as
    /// at(i) does, and shows many points, of any runs, fastest at once.
    [[gnu::always_inline]] void pointAt(int i, OkPathPoint& point) const {
        path_.pointAt(i, point);
    }
    /// Whether the run's path is a straight line (an RGB run through OKLab).
    bool straight() const { return path_.straight(); }
    /// pointAt for a straight run.
    [[gnu::always_inline]] void straightPointAt(int i, OkPathPoint& point) const {
        path_.straightPointAt(i, point);
    }

    /// Chroma below this has no hue worth keeping.
    static constexpr double AchromaticChroma = 0.002;

private:
    // Steps first .. first + count - 1 into out[0 .. count - 1].
    void steps(int first, int count, Color* out) const;
    // The path of a hue run through OKLCH.
    static OkPath turningPath(const OkLab& from, const OkLab& to, SegmentMode mode, int divisor);

    Color start_;
    Color end_;
    int divisor_;
    OkPath path_;
};

// Inline: the stops make a run for every stretch between two of them.
inline PerceptualRun::PerceptualRun(const RunPlan& plan)
    : start_(plan.start), end_(plan.end), divisor_(std::max(plan.divisor, 1)) {
    const OkLab from = plan.startLab != nullptr ? *plan.startLab : ToOkLab(plan.start);
    const OkLab to = plan.endLab != nullptr ? *plan.endLab : ToOkLab(plan.end);
    path_ = plan.mode == RgbLinear ? OkPath::line(from, to, divisor_)
                                   : turningPath(from, to, plan.mode, divisor_);
}

template <typename Out> void PerceptualRun::fill(Out out, int first, int last) const {
    // In batches: the path's colours come fastest many at a time.
    constexpr int batch = 128;
    std::array<Color, batch> colors; // written by Steps before it is read
    for (int i = first; i <= last; i += batch) {
        const int count = std::min(batch, last - i + 1);
        steps(i, count, colors.data());
        for (int k = 0; k < count; ++k) {
            out[i + k] = colors[static_cast<std::size_t>(k)];
        }
    }
}

/// A run's type, handed to a visitor that needs no run made (what shownEnd says, say).
template <class Run> struct RunType { using Type = Run; };

/// The runs of each space, by mode: a space's one function beside its row.
template <ColorSpace Space> struct SpaceRuns;
template <> struct SpaceRuns<ColorSpace::Srgb> {
    template <class Visit> static decltype(auto) withType(SegmentMode mode, Visit&& visit) {
        return mode == RgbLinear ? visit(RunType<RgbRun>{}) : visit(RunType<HsvRun>{});
    }
};
template <> struct SpaceRuns<ColorSpace::Perceptual> {
    template <class Visit> static decltype(auto) withType(SegmentMode, Visit&& visit) {
        return visit(RunType<PerceptualRun>{});
    }
};

/// Calls visit(RunType<Run>) with the type of the run that `space` fills in `mode`: the one
/// place where a space's runs are chosen, for every kind, the stops and the thumbnails.
template <class Visit>
decltype(auto) WithRunType(ColorSpace space, SegmentMode mode, Visit&& visit) {
    switch (space) {
    case ColorSpace::Perceptual:
        return SpaceRuns<ColorSpace::Perceptual>::withType(mode, visit);
    case ColorSpace::Srgb:
        break;
    }
    return SpaceRuns<ColorSpace::Srgb>::withType(mode, visit);
}

/// Calls visit(run) with the run `plan` makes in `space`.
template <class Visit>
decltype(auto) WithRun(const RunPlan& plan, ColorSpace space, Visit&& visit) {
    return WithRunType(space, plan.mode, [&](auto type) -> decltype(auto) {
        return visit(typename decltype(type)::Type(plan));
    });
}

/// Whether the run of `space` in `mode` uses its ends in OKLab (a caller that has them hands
/// them over).
inline bool RunTakesOkLab(ColorSpace space, SegmentMode mode) {
    return WithRunType(space, mode, [](auto type) { return decltype(type)::Type::TakesOkLab; });
}

namespace segment_detail {

inline std::int64_t Whole(double value, RunRounding rounding) {
    return static_cast<std::int64_t>(rounding == RunRounding::HalfUp ? RoundHalfUp(value)
                                                                     : Floor(value));
}

} // namespace segment_detail

// Inline: a gradient steps a run once per character.
inline Color RgbRun::at(int i) const {
    const auto channel = [&](std::size_t index) {
        return static_cast<int>(static_cast<std::int64_t>(Floor(halfUpOf(i, index))));
    };
    return Color::fromRgb(channel(0), channel(1), channel(2));
}

/// Writes steps first .. last of the run from `start` to `end` into out[first .. last]:
/// an RGB run rounds half up, an HSV run rounds as `hsvRounding` says.
template <typename Out>
void FillRun(Out out, int first, int last, SegmentMode mode, Color start, Color end, int divisor,
             RunRounding hsvRounding, ColorSpace space = ColorSpace::Srgb) {
    WithRun(RunPlan{start, end, mode, divisor, hsvRounding}, space,
            [&](const auto& run) { run.fill(out, first, last); });
}

template <RunRounding Rounding>
[[gnu::always_inline]] inline Hsv HsvRun::roundedValuesAt(int i) const {
    using segment_detail::Whole;
    return HoldHsv(Whole(StepValue(i, step_[0], startHue_), Rounding),
                   Whole(StepValue(i, step_[1], start_.saturation), Rounding),
                   Whole(StepValue(i, step_[2], start_.value), Rounding));
}

[[gnu::always_inline]] inline Hsv HsvRun::valuesAt(int i) const {
    return rounding_ == RunRounding::HalfUp ? roundedValuesAt<RunRounding::HalfUp>(i)
                                            : roundedValuesAt<RunRounding::Truncate>(i);
}

[[gnu::always_inline]] inline Color HsvRun::at(int i) const {
    return HsvColor(valuesAt(i));
}

/// A colour after its trip through whole hue, saturation and value: how an HSV run shows its
/// own start and end, a unit or two off the exact colour.
Color RoundTripColor(Color color);

/// How a run shows one of its own ends: exact for an RGB or perceptual run, after the trip
/// through whole hue, saturation and value for an HSV run.
Color RunEndColor(SegmentMode mode, Color color, ColorSpace space = ColorSpace::Srgb);

} // namespace tintlex
