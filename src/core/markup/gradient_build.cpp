#include "core/markup/gradient_build.h"

#include "core/gradient/color_sequence.h"

namespace tintlex {

Decorations DecorationsOf(const GradientSettings& settings) {
    return {settings.bold, settings.italic, settings.underline, settings.strikethrough,
            settings.lineBreaks};
}

GradientBuild BuildGradient(const GradientSettings& settings, std::span<const Color> previous,
                            TextCut cut) {
    GradientBuild build;
    build.text = settings.text;
    build.characters = cut == TextCut::Preview
                           ? SampleCharacters(build.text)
                           : SplitCharacters(build.text, build.text.size(), build.text.size());
    build.texts = CharacterTexts(build.text, build.characters);
    const int n = static_cast<int>(build.characters.size());

    if (settings.kind == Stops) {
        build.colors = StopColors(settings.stops, n, settings.stopsMode(), settings.space);
    } else {
        const auto sequence = GradientColors(settings, n);
        build.colors.resize(sequence.size(), Color::fromRgb(0, 0, 0));
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            if (sequence[i]) {
                build.colors[i] = *sequence[i];
            } else if (i < previous.size()) {
                build.colors[i] = previous[i];
            }
        }
    }

    build.markup = WriteMarkup(build.texts, build.colors, DecorationsOf(settings));
    return build;
}

} // namespace tintlex
