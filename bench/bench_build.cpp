// One complete build of a 100-character text: characters, colours, markup, tooltips and byte
// count. Run on demand: build/bench/bench_build

#include "core/gradient/gradient_build.h"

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
    settings.colors[SlotLeft] = RGB(255, 40, 0);
    settings.colors[SlotRight] = RGB(20, 60, 255);
    settings.colors[SlotMiddle] = RGB(30, 200, 90);
    settings.bold = true;
    return settings;
}

void BM_Build(benchmark::State& state, GradientKind kind, std::int16_t pattern) {
    const GradientSettings settings = Settings(kind, pattern);
    for (auto _ : state) {
        GradientBuild build = BuildGradient(settings);
        benchmark::DoNotOptimize(build);
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_Build, TwoColor0, TwoColor, 0)->Name("BM_Build/TwoColor0");
BENCHMARK_CAPTURE(BM_Build, TwoColor2, TwoColor, 2)->Name("BM_Build/TwoColor2");
BENCHMARK_CAPTURE(BM_Build, ThreeColor4, ThreeColor, 4)->Name("BM_Build/ThreeColor4");
BENCHMARK_CAPTURE(BM_Build, Alternate4, Alternate, 4)->Name("BM_Build/Alternate4");

BENCHMARK_MAIN();
