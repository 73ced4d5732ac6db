#include "core/markup/text_flow.h"

#include "core/gradient/color_sequence.h"
#include "core/markup/gradient_build.h"
#include "core/markup/readable_output.h"
#include "core/text/sample_text.h"

#include <algorithm>
#include <cmath>

namespace tintlex {

namespace {

std::vector<QStringView> CharactersOf(QStringView line) {
    return CharacterTexts(line, SplitCharacters(line, line.size(), line.size()));
}

// The colours as the format shows them: dithered in its palette when asked.
std::vector<Color> Shown(std::vector<Color> colors, const Writing& writing) {
    if (writing.floor) {
        return ColorsToWriteAbove(writing.format, writing.dither, std::move(colors),
                                  *writing.floor);
    }
    return ColorsToWrite(writing.format, writing.dither, std::move(colors));
}

// A line, which the next lines follow in one text: its tags closed at its end.
QString Written(std::span<const QStringView> characters, std::vector<Color> colors,
                const GradientSettings& settings, const Writing& writing) {
    if (characters.empty()) {
        return {};
    }
    return WriteBlockLine(characters, Shown(std::move(colors), writing), DecorationsOf(settings),
                          writing.format, writing.compact);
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
    if (settings.kind == Stops) {
        return StopColors(settings.stops, count, settings.stopsMode(), settings.space);
    }
    const int fewest = MinimumLength(settings.kind);
    const int length = std::max(count, fewest);
    const auto sequence =
        ColorSequence(length, settings.kind, settings.pattern(), settings.colors[SlotLeft],
                      settings.colors[SlotRight], settings.colors[SlotMiddle], settings.space);
    std::vector<Color> colors(static_cast<std::size_t>(count), Color::fromRgb(0, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Place i of count along a gradient of `length`: the same place when count is the
        // length, else the nearest of the longer gradient's places. An alternation repeats
        // itself, so a shorter text takes its first places (two characters alternate).
        const int at = count == length || settings.kind == Alternate ? i
                       : count == 1                                  ? 0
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

QString ColorLine(QStringView line, const GradientSettings& settings, const Writing& writing) {
    const std::vector<QStringView> characters = CharactersOf(line);
    return Written(characters, EveryColor(settings, static_cast<int>(characters.size())), settings,
                   writing);
}

FittedOutput ColorText(QStringView text, const GradientSettings& settings, const Writing& writing,
                       LengthLimit limit, bool allowMoreLoss,
                       const std::function<void(QByteArrayView)>& write) {
    const std::vector<QStringView> characters = CharactersOf(text);
    const std::vector<Color> colors =
        Shown(EveryColor(settings, static_cast<int>(characters.size())), writing);
    if (limit.count <= 0) {
        StreamOutput(characters, colors, DecorationsOf(settings), writing.format, writing.compact,
                     write);
        FittedOutput streamed;
        streamed.fits = true;
        return streamed;
    }
    FittedOutput fitted = FitOutput(characters, colors, DecorationsOf(settings), writing.format,
                                    writing.compact, limit, allowMoreLoss, writing.floor);
    write(fitted.text.toUtf8());
    fitted.text.clear();
    return fitted;
}

void ColorBlock(QStringView text, Flow flow, const GradientSettings& settings,
                const Writing& writing, const std::function<void(QStringView)>& write) {
    const std::vector<TextLine> lines = SplitLines(text);
    // The lines' characters are found twice, once to count them and once to write them, rather
    // than held for the whole text.
    std::size_t widest = 0;
    if (flow == Flow::Diagonal) {
        for (const TextLine& line : lines) {
            widest = std::max(widest, CharactersOf(line.text).size());
        }
    }
    const std::size_t places =
        flow == Flow::Diagonal ? lines.size() + std::max<std::size_t>(widest, 1) - 1 : lines.size();
    const std::vector<Color> along =
        flow == Flow::Line ? std::vector<Color>() : EveryColor(settings, static_cast<int>(places));
    // Discord shows colour in a message only inside one code block: a block of lines in one,
    // each line's markup without its own.
    const bool oneCodeBlock =
        writing.format == OutputFormat::Discord && flow != Flow::Line && !lines.empty();
    if (oneCodeBlock) {
        write(DiscordBlockOpen);
    }
    std::vector<Color> colors;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::vector<QStringView> characters = CharactersOf(lines[row].text);
        if (flow == Flow::Line) {
            colors = EveryColor(settings, static_cast<int>(characters.size()));
        } else {
            colors.resize(characters.size());
            for (std::size_t column = 0; column < colors.size(); ++column) {
                colors[column] = along[flow == Flow::Diagonal ? row + column : row];
            }
        }
        const QString written = Written(characters, colors, settings, writing);
        if (oneCodeBlock) {
            if (!written.isEmpty()) {
                write(QStringView(written).sliced(DiscordBlockOpen.size(),
                                                  written.size() - DiscordBlockOpen.size() -
                                                      DiscordBlockClose.size()));
            }
            if (row + 1 == lines.size()) {
                write(DiscordBlockClose);
            }
        } else {
            write(written);
        }
        write(lines[row].ending);
    }
}

} // namespace tintlex
