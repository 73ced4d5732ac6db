// Reading coloured text back: a chat line of 256 characters in the ampersand, MiniMessage and
// IRC formats, and a mebibyte of per-character MiniMessage read against writing it. Run on
// demand: build/bench/bench_reading

#include "core/markup/gradient_build.h"
#include "core/markup/output_formats.h"
#include "core/markup/reading.h"

#include <benchmark/benchmark.h>

using namespace tintlex;

namespace {

// A red-to-blue gradient over `count` characters of mixed text, as the writers take it.
struct Colored {
    GradientSettings settings;
    GradientBuild build;
    std::vector<QStringView> characters;
    explicit Colored(qsizetype count) {
        const QString line = QStringLiteral(u"Tintlex reads its own gradients, \u00e9 & co! ");
        while (settings.text.size() < count) {
            settings.text += line;
        }
        settings.text.truncate(count);
        settings.colors[SlotLeft] = Color::fromRgb(255, 0, 0);
        settings.colors[SlotRight] = Color::fromRgb(0, 0, 255);
        build = BuildGradient(settings, {}, TextCut::Whole);
        for (const CharacterSpan& span : build.characters) {
            characters.push_back(QStringView(build.text).sliced(span.start, span.length));
        }
    }
};

// The longest per-character line of the format within 256 code units, as a chat line is.
QString ChatLine(OutputFormat format) {
    for (qsizetype count = 256; count > 0; --count) {
        const Colored colored(count);
        QString line = WriteOutput(colored.characters, colored.build.colors, {}, format, false);
        if (line.size() <= 256) {
            return line;
        }
    }
    return {};
}

void BM_ReadChatLine(benchmark::State& state, OutputFormat format) {
    const QString line = ChatLine(format);
    std::size_t characters = 0;
    for (auto _ : state) {
        ReadResult read = ReadAs(format, line);
        characters = std::get<ReadText>(read).characters.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["units"] = static_cast<double>(line.size());
    state.counters["characters"] = static_cast<double>(characters);
}

// Per-character MiniMessage of about a mebibyte (its characters are ASCII but the é: its
// UTF-16 units stand for its UTF-8 bytes within a few per thousand).
struct MebibyteOfMiniMessage {
    Colored colored{1024 * 1024 / 10};
    QString written =
        WriteOutput(colored.characters, colored.build.colors, {}, OutputFormat::MiniMessage, false);
};

const MebibyteOfMiniMessage& Mebibyte() {
    static const MebibyteOfMiniMessage mebibyte;
    return mebibyte;
}

void BM_WriteMiniMessageMebibyte(benchmark::State& state) {
    const MebibyteOfMiniMessage& input = Mebibyte();
    for (auto _ : state) {
        QString written = WriteOutput(input.colored.characters, input.colored.build.colors, {},
                                      OutputFormat::MiniMessage, false);
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * input.written.size());
}

void BM_ReadMiniMessageMebibyte(benchmark::State& state) {
    const MebibyteOfMiniMessage& input = Mebibyte();
    for (auto _ : state) {
        ReadResult read = ReadAs(OutputFormat::MiniMessage, input.written);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * input.written.size());
}

} // namespace

BENCHMARK_CAPTURE(BM_ReadChatLine, ampersand, OutputFormat::Ampersand);
BENCHMARK_CAPTURE(BM_ReadChatLine, minimessage, OutputFormat::MiniMessage);
BENCHMARK_CAPTURE(BM_ReadChatLine, irc, OutputFormat::Irc);
BENCHMARK(BM_WriteMiniMessageMebibyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMiniMessageMebibyte)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
