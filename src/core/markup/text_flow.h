#pragma once

// Where a gradient runs over a text of several lines: over the whole text as one gradient,
// over each line as a gradient of its own, down the rows of a block (one colour per line), or
// diagonally across a block (by row and column, as banner tools colour).

#include "core/color/contrast.h"
#include "core/gradient/gradient_settings.h"
#include "core/markup/output_formats.h"
#include "core/text/named_rows.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tintlex {

enum class Flow : std::int16_t { Text = 0, Line = 1, Down = 2, Diagonal = 3 };

struct FlowRow {
    Flow flow;
    const char16_t* name; // --flow
    bool lineByLine;      // a line is coloured without the lines after it: the input streams
};
inline constexpr std::array<FlowRow, 4> Flows = {{
    {Flow::Text, u"text", false},
    {Flow::Line, u"line", true},
    {Flow::Down, u"down", false},
    {Flow::Diagonal, u"diagonal", false},
}};
static_assert(RowsStandAtTheirValues(Flows, &FlowRow::flow), "a flow's row stands at its value");

std::optional<Flow> FlowNamed(QStringView name);
/// Every flow's name, for messages: "text, line, down or diagonal".
QString FlowNameList(std::optional<Flow> marked = std::nullopt);

/// How coloured text is written: the format, its compact form, and whether the colours of a
/// format of few colours are dithered along each written text (see Dithered).
struct Writing {
    OutputFormat format = OutputFormat::HtmlFont;
    bool compact = false;
    bool dither = false;
    std::optional<ContrastFloor> floor; // the colours as written keep it (--min-contrast)
};

/// The colours of `count` places along the settings' gradient, every place coloured. Fewer
/// places than the kind's fewest characters take the colours of a gradient of the fewest at
/// their own places along it (one place: the start; two: its ends), and an alternation's first
/// places (its colours alternate from the first).
std::vector<Color> EveryColor(const GradientSettings& settings, int count);

/// A line of a text and what ends it: "\n", "\r\n", or nothing for the last line.
struct TextLine {
    QStringView text;
    QStringView ending;
};
/// The lines of `text`; a text ending in a line break has no empty line after it.
std::vector<TextLine> SplitLines(QStringView text);

/// One line (without its ending) coloured as a whole gradient of its own, written in the
/// format; an empty line is written empty.
QString ColorLine(QStringView line, const GradientSettings& settings, const Writing& writing);

/// The whole text as one gradient, as the window colours it (without its hundred-unit cut),
/// fitted to the format, the compact form and the limit as FitOutput does, handed to `write`
/// in UTF-8: without a limit as it is written (StreamOutput). The result tells the fit; its
/// text is empty. The text has at least the kind's fewest characters.
FittedOutput ColorText(QStringView text, const GradientSettings& settings, const Writing& writing,
                       LengthLimit limit, bool allowMoreLoss,
                       const std::function<void(QByteArrayView)>& write);

/// A text of several lines coloured line by line (each line as ColorLine), down its rows (line
/// r takes place r of a gradient over the lines) or diagonally (character c of line r takes
/// place r + c of a gradient over the lines and the widest line's characters); each line is
/// written in the format and followed by its own ending. Each line's markup, then its ending,
/// is handed to `write` as soon as it is written, so that the whole markup is never held.
void ColorBlock(QStringView text, Flow flow, const GradientSettings& settings,
                const Writing& writing, const std::function<void(QStringView)>& write);

} // namespace tintlex
