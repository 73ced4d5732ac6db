#include "core/markup/text_flow.h"

#include "core/gradient/color_sequence.h"
#include "core/markup/gradient_build.h"
#include "core/text/sample_text.h"

#include <algorithm>
#include <cmath>

namespace tintlex {

namespace {

std::vector<QStringView> CharactersOf(QStringView line) {
    return CharacterTexts(line, SplitCharacters(line, line.size(), line.size()));
}

QString Written(std::span<const QStringView> characters, std::span<const Color> colors,
                const GradientSettings& settings, OutputFormat format, bool compact) {
    if (characters.empty()) {
        return {};
    }
    return FitOutput(characters, colors, DecorationsOf(settings), format, compact, LengthLimit{},
                     false)
        .text;
}

} // namespace

std::optional<Flow> FlowNamed(QStringView name) {
    return ValueNamed(Flows, &FlowRow::flow, name);
}

QString FlowNameList(std::optional<Flow> marked) {
    return NameList(Flows, &FlowRow::flow, marked);
}

std::vector<Color> EveryColor(const GradientSettings& settings, int count) {
    if (count <= 0) {
        return {};
    }
    const int fewest = MinimumLength(settings.kind);
    const int length = std::max(count, fewest);
    const auto sequence =
        ColorSequence(length, settings.kind, settings.pattern(), settings.colors[SlotLeft],
                      settings.colors[SlotRight], settings.colors[SlotMiddle], settings.space);
    std::vector<Color> colors(static_cast<std::size_t>(count), Color::fromRgb(0, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Place i of count along a gradient of `length`: the same place when count is the
        // length, else the nearest of the longer gradient's places.
        const int at = count == length ? i
                       : count == 1    ? 0
                                       : static_cast<int>(std::lround(static_cast<double>(i) *
                                                                      (length - 1) / (count - 1)));
        const std::optional<Color>& color = sequence[static_cast<std::size_t>(at)];
        if (color) {
            colors[static_cast<std::size_t>(i)] = *color;
        }
    }
    return colors;
}

std::vector<TextLine> SplitLines(QStringView text) {
    std::vector<TextLine> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype newline = text.indexOf(u'\n', start);
        if (newline < 0) {
            lines.push_back({text.sliced(start), {}});
            break;
        }
        const qsizetype end = newline > start && text[newline - 1] == u'\r' ? newline - 1 : newline;
        lines.push_back({text.sliced(start, end - start), text.sliced(end, newline + 1 - end)});
        start = newline + 1;
    }
    return lines;
}

QString ColorLine(QStringView line, const GradientSettings& settings, OutputFormat format,
                  bool compact) {
    const std::vector<QStringView> characters = CharactersOf(line);
    const std::vector<Color> colors = EveryColor(settings, static_cast<int>(characters.size()));
    return Written(characters, colors, settings, format, compact);
}

QString ColorBlock(QStringView text, Flow flow, const GradientSettings& settings,
                   OutputFormat format, bool compact) {
    const std::vector<TextLine> lines = SplitLines(text);
    std::vector<std::vector<QStringView>> characters;
    characters.reserve(lines.size());
    std::size_t widest = 0;
    for (const TextLine& line : lines) {
        characters.push_back(CharactersOf(line.text));
        widest = std::max(widest, characters.back().size());
    }
    const std::size_t places =
        flow == Flow::Diagonal ? lines.size() + std::max<std::size_t>(widest, 1) - 1 : lines.size();
    const std::vector<Color> along =
        flow == Flow::Line ? std::vector<Color>() : EveryColor(settings, static_cast<int>(places));
    QString written;
    std::vector<Color> colors;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        if (flow == Flow::Line) {
            colors = EveryColor(settings, static_cast<int>(characters[row].size()));
        } else {
            colors.resize(characters[row].size());
            for (std::size_t column = 0; column < colors.size(); ++column) {
                colors[column] = along[flow == Flow::Diagonal ? row + column : row];
            }
        }
        written += Written(characters[row], colors, settings, format, compact);
        written += lines[row].ending;
    }
    return written;
}

} // namespace tintlex
