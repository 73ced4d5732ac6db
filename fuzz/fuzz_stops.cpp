// The stops kind over any stops, pattern, space and text: the build's properties as for the
// designed kinds, the colours along the stops as they are documented (one per character, the
// stops' own before the first and after the last, the later stop's start at a stop's place, a
// run whose ends stand on characters as the two-colour kind over them), two stops at the ends
// as the two-colour kind's build, and the build written in any format.

#include "core/gradient/color_sequence.h"
#include "core/gradient/color_stops.h"
#include "core/markup/gradient_build.h"
#include "core/markup/output_formats.h"
#include "core/text/codepage932.h"
#include "fuzz_input.h"

#include <algorithm>
#include <cmath>

using namespace tintlex;

namespace {

bool IsHex(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Stops at whole percents, rising by up to 40 from 0 to 100 (none: a hard edge): places that
// characters fall on exactly.
std::vector<ColorStop> WholeStops(fuzz::Input& input) {
    const int count = FewestStops + input.byte() % (MostStops - FewestStops + 1);
    std::vector<ColorStop> stops;
    int position = 0;
    for (int i = 0; i < count; ++i) {
        position = std::min(100, position + input.byte() % 41);
        stops.push_back({Color::fromBgrNumber(input.word() & 0xFFFFFFu), position * 1.0});
    }
    return stops;
}

bool ValidMode(int mode) {
    return mode >= RgbLinear && mode <= HueUp;
}

// Where character `place` of `count` sits, in percent.
double PositionOf(int place, int count) {
    return count == 1 ? 0.0 : 100.0 * place / (count - 1);
}

// The character that sits exactly at `position`, if one does.
std::optional<int> CharacterAt(double position, int count) {
    if (count < 2) {
        return std::nullopt;
    }
    const auto place = static_cast<int>(std::lround(position * (count - 1) / 100.0));
    return PositionOf(place, count) == position ? std::optional<int>(place) : std::nullopt;
}

// A run whose ends stand exactly on characters is stepped as the designed kinds step theirs:
// its characters have the colours of the two-colour kind over them, from the run's start up to
// the character before its end (that one the next run's start), or to its end at the last stop.
void CheckSteppedRuns(const std::vector<ColorStop>& stops, const std::vector<Color>& colors,
                      int count, SegmentMode mode, ColorSpace space) {
    if (!ValidMode(mode)) {
        return;
    }
    for (std::size_t k = 0; k + 1 < stops.size(); ++k) {
        const std::optional<int> first = CharacterAt(stops[k].position, count);
        const std::optional<int> end = CharacterAt(stops[k + 1].position, count);
        if (!first || !end || *end == *first) {
            continue;
        }
        const auto two = ColorSequence(*end - *first + 1, TwoColor, mode, stops[k].color,
                                       stops[k + 1].color, Color(), space);
        const int last = k + 2 == stops.size() ? *end : *end - 1;
        for (int place = *first; place <= last; ++place) {
            fuzz::Check(two[static_cast<std::size_t>(place - *first)] ==
                        colors[static_cast<std::size_t>(place)]);
        }
    }
}

// The documented colours of `count` characters along the stops: one each; before the first
// stop and after the last the stop's own; at a stop's place the start of the run from the
// last stop there, as a run shows its start (the last stop's own colour at the end).
void CheckStopColors(const std::vector<ColorStop>& stops, const std::vector<Color>& colors,
                     int count, SegmentMode mode, ColorSpace space) {
    fuzz::Check(std::cmp_equal(colors.size(), std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const Color color = colors[static_cast<std::size_t>(i)];
        fuzz::Check(color.bgrNumber() <= 0xFFFFFFu);
        const double p = PositionOf(i, count);
        if (p < stops.front().position) {
            fuzz::Check(color == stops.front().color);
        } else if (p > stops.back().position) {
            fuzz::Check(color == stops.back().color);
        } else if (ValidMode(mode)) {
            // The last stop at p, if a stop stands exactly there.
            const auto after = std::upper_bound(
                stops.begin(), stops.end(), p,
                [](double at, const ColorStop& stop) { return at < stop.position; });
            if (after != stops.begin() && (after - 1)->position == p) {
                const Color own = (after - 1)->color;
                fuzz::Check(color == (after == stops.end() ? own : RunEndColor(mode, own, space)));
            }
        }
    }
    CheckSteppedRuns(stops, colors, count, mode, space);
}

// The build's properties, as for every kind: one element per character of the preview, the
// tooltips its colours, the byte count the markup's in code page 932.
void CheckBuild(const GradientBuild& build) {
    const auto n = static_cast<qsizetype>(build.characters.size());
    fuzz::Check(n <= MaxSampleChars);
    qsizetype units = 0;
    for (const CharacterSpan& span : build.characters) {
        fuzz::Check(span.start == units && span.length > 0);
        units += span.length;
    }
    fuzz::Check(units <= MaxSampleChars);
    fuzz::Check(static_cast<qsizetype>(build.colors.size()) == n);
    fuzz::Check(build.markup.text.count(QStringLiteral("<font color=#")) >= n);
    fuzz::Check(static_cast<qsizetype>(build.markup.tooltipAt.size()) == n);
    for (std::size_t i = 0; i < build.colors.size(); ++i) {
        fuzz::Check(build.colors[i].bgrNumber() <= 0xFFFFFFu);
        fuzz::Check(build.markup.tooltip(i) == HashHexRgb(build.colors[i]));
    }
    fuzz::Check(build.markup.byteCount == cp932::Encode(build.markup.text).size());
}

// The build written in `format`: one writer for runs and colours alike, the tool's own markup
// unchanged, each colour code's place a "#" before hexadecimal digits, in order.
void CheckOutput(const GradientBuild& build, const Decorations& decorations, OutputFormat format,
                 bool compact) {
    const auto runs = RunsPerCharacter(build.texts, build.colors);
    std::vector<qsizetype> colorAt;
    const QString written =
        WriteOutput(build.texts, build.colors, decorations, format, compact, &colorAt);
    fuzz::Check(WriteOutput(build.texts, runs, decorations, format, compact) == written);
    if (format == OutputFormat::HtmlFont && !compact) {
        fuzz::Check(written == build.markup.text);
    }
    fuzz::Check(colorAt.size() <= runs.size());
    qsizetype before = -1;
    for (const qsizetype at : colorAt) {
        fuzz::Check(at > before && at + 3 < written.size() && written[at] == u'#' &&
                    IsHex(written[at + 1]) && IsHex(written[at + 2]) && IsHex(written[at + 3]));
        before = at;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    GradientSettings settings;
    settings.kind = Stops;
    const auto pattern = static_cast<std::int16_t>(input.byte() % 16 - 3); // out of range too
    settings.patternByKind[Stops] = pattern;
    settings.patternByKind[TwoColor] = pattern;
    for (auto& color : settings.colors) {
        color = Color::fromBgrNumber(input.word()).channelsOnly();
    }
    const std::uint8_t boxes = input.byte();
    settings.bold = (boxes & 1) != 0;
    settings.italic = (boxes & 2) != 0;
    settings.underline = (boxes & 4) != 0;
    settings.strikethrough = (boxes & 8) != 0;
    settings.lineBreaks = (boxes & 16) != 0;
    settings.space = (boxes & 32) != 0 ? ColorSpace::Perceptual : ColorSpace::Srgb;
    const bool whole = (boxes & 64) != 0;
    const bool compact = (boxes & 128) != 0;
    const auto format = static_cast<OutputFormat>(input.byte() % OutputFormatCount);
    // Characters of their own for StopColors, beyond the preview's hundred.
    const int count = static_cast<int>(input.word() % 1200) - 2;
    settings.stops = whole ? WholeStops(input) : fuzz::SomeStops(input);
    settings.text = input.units(10000);

    const SegmentMode mode = settings.stopsMode();
    CheckStopColors(settings.stops, StopColors(settings.stops, count, mode, settings.space), count,
                    mode, settings.space);
    (void)TextLongEnough(settings.text, settings.kind);
    const GradientBuild build = BuildGradient(settings);
    CheckBuild(build);
    const auto n = static_cast<int>(build.characters.size());
    CheckStopColors(settings.stops, build.colors, n, mode, settings.space);
    CheckOutput(build, DecorationsOf(settings), format, compact);

    // Two stops at 0 and 100 % give the two-colour kind's build for the same pattern, where
    // that kind has the pattern and the text is long enough for it.
    GradientSettings ends = settings;
    ends.stops = {{settings.colors[SlotLeft], 0.0}, {settings.colors[SlotRight], 100.0}};
    GradientSettings two = settings;
    two.kind = TwoColor;
    const GradientBuild endsBuild = BuildGradient(ends);
    CheckBuild(endsBuild);
    if (ValidMode(pattern) && n >= MinimumLength(TwoColor)) {
        const GradientBuild twoBuild = BuildGradient(two);
        fuzz::Check(endsBuild.colors == twoBuild.colors);
        fuzz::Check(endsBuild.markup.text == twoBuild.markup.text);
    }
    return 0;
}
