// The whole build over any text and any settings, every kind (the stops kind with stops taken
// from the input): one element per character, colours that are colours, a byte count that is
// the markup's length in code page 932.

#include "core/markup/gradient_build.h"
#include "core/text/codepage932.h"
#include "fuzz_input.h"

using namespace tintlex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    GradientSettings settings;
    settings.kind = static_cast<GradientKind>(input.byte() % KindCount);
    for (auto& pattern : settings.patternByKind) {
        pattern = static_cast<std::int16_t>(input.byte() % 16 - 3); // out of range too
    }
    for (auto& color : settings.colors) {
        color = Color::fromBgrNumber(input.word()).channelsOnly();
    }
    if (settings.kind == Stops) {
        settings.stops = fuzz::SomeStops(input);
    }
    const std::uint8_t boxes = input.byte();
    settings.bold = (boxes & 1) != 0;
    settings.italic = (boxes & 2) != 0;
    settings.underline = (boxes & 4) != 0;
    settings.strikethrough = (boxes & 8) != 0;
    settings.lineBreaks = (boxes & 16) != 0;
    settings.space = (boxes & 32) != 0 ? ColorSpace::Perceptual : ColorSpace::Srgb;
    settings.text = input.units(10000);

    (void)TextLongEnough(settings.text, settings.kind);
    const GradientBuild build = BuildGradient(settings);
    const auto n = static_cast<qsizetype>(build.characters.size());
    fuzz::Check(n <= MaxSampleChars);
    qsizetype units = 0;
    for (const CharacterSpan& span : build.characters) {
        fuzz::Check(span.start == units && span.length > 0);
        units += span.length;
    }
    fuzz::Check(units <= MaxSampleChars);
    fuzz::Check(build.markup.text.count(QStringLiteral("<font color=#")) >= n);
    fuzz::Check(static_cast<qsizetype>(build.markup.tooltipAt.size()) == n);
    for (std::size_t i = 0; i < build.colors.size(); ++i) {
        fuzz::Check(build.colors[i].bgrNumber() <= 0xFFFFFFu);
        const QStringView tooltip = build.markup.tooltip(i);
        fuzz::Check(tooltip.size() == 7 && tooltip.front() == u'#');
    }
    fuzz::Check(build.markup.byteCount == cp932::Encode(build.markup.text).size());
    return 0;
}
