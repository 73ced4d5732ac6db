// Every output format over any text, colours and decorations, plain, compact and within any
// limit: the tool's own markup unchanged, the runs covering every character once, in order,
// the count the budget reports the output's own (with tellraw's command against Minecraft
// chat's limit), and the loss within what it reports (in a format of few colours, from the
// palette colour each character shows without loss).

#include "core/color/oklab.h"
#include "core/markup/gradient_build.h"
#include "core/markup/irc_messages.h"
#include "core/markup/output_formats.h"
#include "fuzz_input.h"

using namespace tintlex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    GradientSettings settings;
    settings.kind = static_cast<GradientKind>(input.byte() % 3);
    for (auto& color : settings.colors) {
        color = Color::fromBgrNumber(input.word()).channelsOnly();
    }
    const std::uint8_t boxes = input.byte();
    const Decorations decorations{(boxes & 1) != 0, (boxes & 2) != 0, (boxes & 4) != 0,
                                  (boxes & 8) != 0, (boxes & 16) != 0};
    const auto format = static_cast<OutputFormat>(input.byte() % OutputFormatCount);
    const bool compact = (input.byte() & 1) != 0;
    const std::uint8_t loss = input.byte();
    const bool moreLoss = (loss & 1) != 0;
    const LengthLimit limit{static_cast<int>(input.word() % 4000),
                            (loss & 2) != 0 ? LengthUnit::Utf16Units : LengthUnit::CodePoints};
    settings.text = input.units(300);

    const GradientBuild build = BuildGradient(settings);
    std::vector<QStringView> characters;
    for (const CharacterSpan& span : build.characters) {
        characters.push_back(QStringView(settings.text).sliced(span.start, span.length));
    }
    if (format == OutputFormat::HtmlFont) {
        const auto runs = RunsPerCharacter(characters, build.colors);
        fuzz::Check(WriteOutput(characters, runs, decorations, format, false) ==
                    WriteMarkup(characters, build.colors, decorations).text);
    }
    // Spaces may take a neighbour's colour unless a decoration the format shows marks them.
    const Decorations shown = ShownIn(format, decorations);
    const std::optional<Palette> palette = RowOf(format).palette;
    const auto lossless = [&](std::size_t i) {
        return palette ? ColorsOf(*palette)[std::size_t(NearestIn(*palette, build.colors[i]))]
                       : build.colors[i];
    };
    for (const double tolerance : {0.0, JustNoticeable, 0.3}) {
        const auto runs = CompactRuns(characters, build.colors, decorations, format, tolerance);
        std::size_t next = 0;
        for (const ColoredRun& run : runs) {
            fuzz::Check(run.first == next && run.end > run.first &&
                        run.color.bgrNumber() <= 0xFFFFFFu);
            next = run.end;
            for (std::size_t i = run.first; i < run.end; ++i) {
                const bool space = characters[i] == u" " || characters[i] == u"\u3000";
                if (!space || shown.underline || shown.strikethrough) {
                    fuzz::Check(DeltaE(ToOkLab(run.color), ToOkLab(lossless(i))) <=
                                tolerance + 1e-9);
                }
            }
        }
        fuzz::Check(next == characters.size());
    }
    const FittedOutput fitted =
        FitOutput(characters, build.colors, decorations, format, compact, limit, moreLoss);
    const qsizetype length =
        limit.unit == LengthUnit::Utf16Units ? fitted.text.size() : fitted.text.toUcs4().size();
    if (format == OutputFormat::Irc) {
        // A limit is the bytes of one message, a line of the output: the longest is counted.
        qsizetype longest = 0;
        for (QStringView line : QStringView(fitted.text).split(u'\n')) {
            if (line.endsWith(u'\r')) {
                line.chop(1);
            }
            longest = std::max(longest, Utf8Bytes(line));
        }
        fuzz::Check(fitted.characters == longest);
    } else {
        const qsizetype command =
            format == OutputFormat::Tellraw && limit == LengthLimit{256, LengthUnit::Utf16Units}
                ? TellrawCommand.size()
                : 0;
        fuzz::Check(limit.count <= 0 || fitted.characters == length + command);
    }
    fuzz::Check(fitted.fits == (limit.count <= 0 || fitted.characters <= limit.count));
    fuzz::Check(moreLoss || fitted.tolerance <= JustNoticeable);
    return 0;
}
