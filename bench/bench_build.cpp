// One complete build of a 100-character text: characters, colours, markup, tooltips and byte
// count. Run on demand: build/bench/bench_build

#include "core/color/oklab.h"
#include "core/color/palettes.h"
#include "core/gradient/color_stops.h"
#include "core/markup/gradient_build.h"
#include "core/markup/gradient_tag.h"
#include "core/markup/output_formats.h"

#include <benchmark/benchmark.h>

using namespace tintlex;

namespace {

GradientSettings Settings(GradientKind kind, std::int16_t pattern) {
    GradientSettings settings;
    // Mixed ASCII, kana and kanji, as headings on Japanese pages are.
    const QString line = QStringLiteral(u"Tintlex グラデーション見出し 2026 ");
    while (settings.text.size() < 100) {
        settings.text += line;
    }
    settings.text.truncate(100);
    settings.kind = kind;
    settings.patternByKind[kind] = pattern;
    settings.colors[SlotLeft] = Color::fromRgb(255, 40, 0);
    settings.colors[SlotRight] = Color::fromRgb(20, 60, 255);
    settings.colors[SlotMiddle] = Color::fromRgb(30, 200, 90);
    settings.bold = true;
    return settings;
}

void BM_Build(benchmark::State& state, GradientKind kind, std::int16_t pattern,
              ColorSpace space = ColorSpace::Srgb) {
    GradientSettings settings = Settings(kind, pattern);
    settings.space = space;
    for (auto _ : state) {
        GradientBuild build = BuildGradient(settings);
        benchmark::DoNotOptimize(build);
    }
}

// The characters and colours of a built text, as the output writers take them.
struct Built {
    GradientSettings settings = Settings(TwoColor, 0);
    GradientBuild build;
    std::vector<QStringView> characters;
    explicit Built(ColorSpace space = ColorSpace::Srgb) {
        settings.space = space;
        build = BuildGradient(settings);
        for (const CharacterSpan& span : build.characters) {
            characters.push_back(QStringView(settings.text).sliced(span.start, span.length));
        }
    }
};

// One output of the 100 characters in a format: the runs and the text.
void BM_Format(benchmark::State& state, OutputFormat format, bool compact) {
    const Built built;
    const Decorations decorations = DecorationsOf(built.settings);
    for (auto _ : state) {
        FittedOutput output = FitOutput(built.characters, built.build.colors, decorations, format,
                                        compact, {}, false);
        benchmark::DoNotOptimize(output);
    }
}

// Finding the fit for the 100 characters: a limit that only a loss beyond the just-noticeable
// difference meets, so every step is tried.
void BM_Budget(benchmark::State& state) {
    const Built built;
    const Decorations decorations = DecorationsOf(built.settings);
    for (auto _ : state) {
        FittedOutput output = FitOutput(built.characters, built.build.colors, decorations,
                                        OutputFormat::HtmlFont, false, {255}, true);
        benchmark::DoNotOptimize(output);
    }
}

// The gradient tags for the 100 characters, each point within the just-noticeable difference.
void BM_GradientTag(benchmark::State& state, ColorSpace space) {
    const Built built(space);
    for (auto _ : state) {
        std::vector<GradientTagPart> parts =
            FitGradientTags(built.characters, built.build.colors, JustNoticeable);
        benchmark::DoNotOptimize(parts);
    }
}

} // namespace

// One benchmark per row of the formats table, named by the format, and the font format compact.
const bool FormatsRegistered = [] {
    for (const FormatRow& row : Formats) {
        const std::string name = "BM_Format/" + QString::fromUtf16(row.name).toStdString();
        benchmark::RegisterBenchmark(name.c_str(), BM_Format, row.format, false);
    }
    benchmark::RegisterBenchmark("BM_Format/font_compact", BM_Format, OutputFormat::HtmlFont, true);
    return true;
}();
BENCHMARK(BM_Budget);
BENCHMARK_CAPTURE(BM_GradientTag, TwoColor0, ColorSpace::Srgb)->Name("BM_GradientTag/TwoColor0");
BENCHMARK_CAPTURE(BM_GradientTag, PerceptualTwoColor0, ColorSpace::Perceptual)
    ->Name("BM_GradientTag/Perceptual/TwoColor0");

namespace {

// The colours of 100 characters along 16 stops at uneven positions (most between characters).
void BM_StopColors(benchmark::State& state, SegmentMode mode, ColorSpace space) {
    std::vector<ColorStop> stops;
    for (int k = 0; k < 16; ++k) {
        const double position = k == 15 ? 100.0 : 100.0 * k * k / 225.0;
        stops.push_back({Color::fromRgb(255 - 16 * k, 40 + 13 * k, (97 * k) % 256), position});
    }
    for (auto _ : state) {
        std::vector<Color> colors = StopColors(stops, 100, mode, space);
        benchmark::DoNotOptimize(colors);
    }
}

} // namespace

namespace {

// A whole build of the 100 characters along 16 stops.
void BM_BuildStops16(benchmark::State& state, ColorSpace space) {
    GradientSettings settings = Settings(TwoColor, 0);
    settings.kind = Stops;
    settings.space = space;
    for (int k = 0; k < 16; ++k) {
        settings.stops.push_back({Color::fromRgb(255 - 16 * k, 40 + 13 * k, (97 * k) % 256),
                                  k == 15 ? 100.0 : 100.0 * k * k / 225.0});
    }
    for (auto _ : state) {
        GradientBuild build = BuildGradient(settings);
        benchmark::DoNotOptimize(build);
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_BuildStops16, Srgb, ColorSpace::Srgb)->Name("BM_Build/Stops16");
BENCHMARK_CAPTURE(BM_BuildStops16, Perceptual, ColorSpace::Perceptual)
    ->Name("BM_Build/Perceptual/Stops16");
BENCHMARK_CAPTURE(BM_StopColors, Rgb, RgbLinear, ColorSpace::Srgb)->Name("BM_StopColors/16/Rgb");
BENCHMARK_CAPTURE(BM_StopColors, HueDown, HueDown, ColorSpace::Srgb)
    ->Name("BM_StopColors/16/HueDown");
BENCHMARK_CAPTURE(BM_StopColors, Perceptual, RgbLinear, ColorSpace::Perceptual)
    ->Name("BM_StopColors/16/Perceptual");
BENCHMARK_CAPTURE(BM_StopColors, PerceptualHue, HueUp, ColorSpace::Perceptual)
    ->Name("BM_StopColors/16/PerceptualHueUp");

namespace {

// The nearest xterm colour of each of a 160-character line's colours, from `from` to `to`, as
// each line of a text in one gradient asks again (the answers remembered from the line before).
void BM_NearestLine(benchmark::State& state, Color from, Color to) {
    std::vector<Color> line;
    const Rgb a = SplitRgb(from);
    const Rgb b = SplitRgb(to);
    const auto step = [](int start, int end, int i) { return start + (end - start) * i / 159; };
    for (int i = 0; i < 160; ++i) {
        line.push_back(Color::fromRgb(step(a.red, b.red, i), step(a.green, b.green, i),
                                      step(a.blue, b.blue, i)));
    }
    for (auto _ : state) {
        int sum = 0;
        for (const Color color : line) {
            sum += NearestIn(Palette::Xterm256, color);
        }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_NearestLine, BlackToWhite, Color::fromRgb(0, 0, 0),
                  Color::fromRgb(255, 255, 255))
    ->Name("BM_NearestLine/ansi256/BlackToWhite");
BENCHMARK_CAPTURE(BM_NearestLine, RedToBlue, Color::fromRgb(255, 0, 0), Color::fromRgb(0, 0, 255))
    ->Name("BM_NearestLine/ansi256/RedToBlue");

BENCHMARK_CAPTURE(BM_Build, TwoColor0, TwoColor, 0)->Name("BM_Build/TwoColor0");
BENCHMARK_CAPTURE(BM_Build, TwoColor2, TwoColor, 2)->Name("BM_Build/TwoColor2");
BENCHMARK_CAPTURE(BM_Build, ThreeColor4, ThreeColor, 4)->Name("BM_Build/ThreeColor4");
BENCHMARK_CAPTURE(BM_Build, Alternate4, Alternate, 4)->Name("BM_Build/Alternate4");

BENCHMARK_CAPTURE(BM_Build, PerceptualTwoColor0, TwoColor, 0, ColorSpace::Perceptual)
    ->Name("BM_Build/Perceptual/TwoColor0");
BENCHMARK_CAPTURE(BM_Build, PerceptualTwoColor2, TwoColor, 2, ColorSpace::Perceptual)
    ->Name("BM_Build/Perceptual/TwoColor2");
BENCHMARK_CAPTURE(BM_Build, PerceptualThreeColor4, ThreeColor, 4, ColorSpace::Perceptual)
    ->Name("BM_Build/Perceptual/ThreeColor4");

BENCHMARK_MAIN();
