// A digest of the stops kind's colours and of whole builds over many gradients: random ones and
// the edge cases (hard edges, stops at one position, 0 and 100 %, greys without a hue, stops
// falling on characters, few and many characters), one line per group of cases. Run it before
// and after a change to the colour or markup code and compare the lines: any difference in any
// colour or any byte of the markup changes them.
// Run: build/bench/stops_digest [--each] > digest.txt

#include "core/color/color.h"
#include "core/gradient/color_stops.h"
#include "core/markup/gradient_build.h"
#include "core/markup/output_formats.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <span>
#include <vector>

using namespace tintlex;

namespace {

class Digest {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ bytes[i]) * 1099511628211ULL;
        }
    }
    void add(std::uint64_t value) { add(&value, sizeof value); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

constexpr std::array<SegmentMode, 3> Modes = {RgbLinear, HueDown, HueUp};
constexpr std::array<ColorSpace, 2> Spaces = {ColorSpace::Srgb, ColorSpace::Perceptual};
constexpr std::array<int, 24> Counts = {0,  1,  2,  3,  4,  5,   6,   7,   9,   10,   11,   17,
                                        33, 50, 64, 65, 99, 100, 101, 128, 201, 1000, 2000, 2501};

std::mt19937_64 Random(12345);

int Below(int n) {
    return static_cast<int>(Random() % static_cast<std::uint64_t>(n));
}

Color AnyColor() {
    switch (Below(8)) {
    case 0: { // grey, black or white: no hue
        const int v = Below(4) == 0 ? (Below(2) != 0 ? 255 : 0) : Below(256);
        return Color::fromRgb(v, v, v);
    }
    case 1: { // nearly grey
        const int v = Below(250) + 3;
        return Color::fromRgb(v + Below(5) - 2, v + Below(5) - 2, v + Below(5) - 2);
    }
    case 2: // primaries and their mixes
        return Color::fromRgb(255 * Below(2), 255 * Below(2), 255 * Below(2));
    default:
        return Color::fromRgb(Below(256), Below(256), Below(256));
    }
}

double AnyPosition(int count) {
    switch (Below(7)) {
    case 0:
        return 0.0;
    case 1:
        return 100.0;
    case 2: // on a character of some count
        return count > 1 ? 100.0 * Below(count) / (count - 1) : 0.0;
    case 3:
        return static_cast<double>(Below(101));
    case 4:
        return Below(1000) / 10.0;
    default:
        return std::uniform_real_distribution<double>(0.0, 100.0)(Random);
    }
}

// Stops sorted by position (as FilledStops leaves them), with hard edges here and there.
std::vector<ColorStop> AnyStops(int count) {
    const int n = 2 + Below(15);
    std::vector<ColorStop> stops;
    stops.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        stops.push_back({AnyColor(), AnyPosition(count)});
    }
    std::sort(stops.begin(), stops.end(),
              [](const ColorStop& a, const ColorStop& b) { return a.position < b.position; });
    if (Below(3) == 0 && n > 2) { // a hard edge
        const int k = 1 + Below(n - 2);
        stops[static_cast<std::size_t>(k)].position =
            stops[static_cast<std::size_t>(k) - 1].position;
    }
    if (Below(4) == 0) { // the designed ends
        stops.front().position = 0.0;
        stops.back().position = 100.0;
    }
    if (Below(6) == 0) { // evenly spread, as FilledStops spreads missing positions
        std::vector<Color> colors;
        colors.reserve(stops.size());
        for (const ColorStop& stop : stops) {
            colors.push_back(stop.color);
        }
        stops = FilledStops(colors, {});
    }
    return stops;
}

void AddColors(Digest& digest, const std::vector<Color>& colors) {
    digest.add(colors.size());
    for (const Color color : colors) {
        digest.add(color.bgrNumber());
    }
}

QString AnyText() {
    static const std::array<QString, 6> pieces = {
        QStringLiteral(u"Tintlex "),
        QStringLiteral(u"グラデーション見出し "),
        QStringLiteral(u"2026 <&> \"'"),
        QStringLiteral(u"\U0001F1EF\U0001F1F5\U0001F44D\U0001F3FD"),
        QStringLiteral(u"e\u0301 ﾃﾞｽ"),
        QStringLiteral(u"\n\t ")};
    QString text;
    const int length = Below(140);
    while (text.size() < length) {
        text += pieces[static_cast<std::size_t>(Below(static_cast<int>(pieces.size())))];
    }
    return text;
}

void AddBuild(Digest& digest, const GradientBuild& build) {
    AddColors(digest, build.colors);
    digest.add(build.markup.text.utf16(), static_cast<std::size_t>(build.markup.text.size()) * 2);
    digest.add(static_cast<std::uint64_t>(build.markup.byteCount));
    for (const qsizetype at : build.markup.tooltipAt) {
        digest.add(static_cast<std::uint64_t>(at));
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool each = argc > 1 && std::strcmp(argv[1], "--each") == 0;
    // The colours alone: every count, mode and space over random stops.
    for (const int count : Counts) {
        Digest group;
        for (int c = 0; c < (count > 500 ? 60 : 400); ++c) {
            const std::vector<ColorStop> stops = AnyStops(count);
            for (const ColorSpace space : Spaces) {
                for (const SegmentMode mode : Modes) {
                    Digest one;
                    AddColors(one, StopColors(stops, count, mode, space));
                    group.add(one.value());
                    if (each) {
                        std::printf("colors %d %d %d %d %016llx\n", count, c, int(space), int(mode),
                                    static_cast<unsigned long long>(one.value()));
                    }
                }
            }
        }
        std::printf("colors count %d: %016llx\n", count,
                    static_cast<unsigned long long>(group.value()));
    }
    // Every pair of positions in whole percent for two stops, and stops on one spot.
    {
        Digest group;
        const Color a = Color::fromRgb(255, 40, 0);
        const Color b = Color::fromRgb(20, 60, 255);
        const Color grey = Color::fromRgb(128, 128, 128);
        for (int from = 0; from <= 100; from += 3) {
            for (int to = from; to <= 100; to += 3) {
                for (const int count : {2, 3, 7, 100, 101}) {
                    for (const ColorSpace space : Spaces) {
                        for (const SegmentMode mode : Modes) {
                            const std::vector<ColorStop> two = {{a, double(from)}, {b, double(to)}};
                            AddColors(group, StopColors(two, count, mode, space));
                            const std::vector<ColorStop> three = {
                                {a, double(from)}, {grey, double(from)}, {b, double(to)}};
                            AddColors(group, StopColors(three, count, mode, space));
                        }
                    }
                }
            }
        }
        std::printf("colors pairs: %016llx\n", static_cast<unsigned long long>(group.value()));
    }
    // Whole builds: the stops kind and the others, random texts and decorations.
    for (const GradientKind kind : {TwoColor, ThreeColor, Alternate, Stops}) {
        Digest group;
        for (int c = 0; c < 3000; ++c) {
            GradientSettings settings;
            settings.text = AnyText();
            settings.kind = kind;
            settings.patternByKind[kind] =
                static_cast<std::int16_t>(Below(Kinds[static_cast<std::size_t>(kind)].patterns));
            for (Color& color : settings.colors) {
                color = AnyColor();
            }
            settings.bold = Below(2) != 0;
            settings.italic = Below(2) != 0;
            settings.underline = Below(2) != 0;
            settings.strikethrough = Below(2) != 0;
            settings.lineBreaks = Below(2) != 0;
            settings.space = Spaces[static_cast<std::size_t>(Below(2))];
            settings.stops = AnyStops(100);
            const std::vector<Color> previous(static_cast<std::size_t>(Below(120)),
                                              Color::fromRgb(1, 2, 3));
            Digest one;
            AddBuild(one, BuildGradient(settings, previous,
                                        Below(4) == 0 ? TextCut::Whole : TextCut::Preview));
            group.add(one.value());
            if (each) {
                std::printf("build %d %d %016llx\n", int(kind), c,
                            static_cast<unsigned long long>(one.value()));
            }
        }
        std::printf("build kind %d: %016llx\n", int(kind),
                    static_cast<unsigned long long>(group.value()));
    }
    return 0;
}
