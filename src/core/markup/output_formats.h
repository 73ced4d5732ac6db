#pragma once

// Every place people paste gradient text, one writer each: HTML font elements (the tool's own
// markup), HTML spans with a style, BBCode, ampersand colour codes, MiniMessage tags and ANSI
// terminal colours. All take the same characters, colours and decorations; a compact form
// merges neighbours of one colour and writes short colour codes, and a budget finds the
// smallest loss that fits a destination's limit.

#include "core/color/color.h"
#include "core/color/contrast.h"
#include "core/color/palettes.h"
#include "core/markup/destinations.h"
#include "core/markup/output_format.h"
#include "core/text/named_rows.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tintlex {

/// The decorations chosen for the whole text.
struct Decorations {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool lineBreaks = false;
};

/// The decorations a format shows, as a set of flags, and whether it takes one element per
/// line (Decorations::lineBreaks): only where a line break between elements shows nothing
/// (blank space between HTML elements, between JSON components); in chat and on a terminal
/// every character would stand on a line of its own.
enum DecorationFlag : std::uint8_t {
    ShowsBold = 1,
    ShowsItalic = 2,
    ShowsUnderline = 4,
    ShowsStrikethrough = 8,
    ShowsEvery = 15,
    TakesLineBreaks = 16,
};

/// One output format, with the facts that code would otherwise spell in conditionals. The
/// window's list, --help, the error texts, the settings file and the tests' rows read them.
struct FormatRow {
    OutputFormat format;
    const char16_t* name; // on the command line and in the settings file
    const char* label;    // in the window's list: a format's own name, the same in every language
    bool html;            // HTML: the clipboard carries it as HTML too
    bool shortHex;        // the compact form writes #RGB where three digits are exact
    bool crLfLines;       // one element per line ends a line with CR LF (web pages and forums)
    char16_t gameCode;    // a game's codes: this character starts each, a colour code resets
                          // the decorations (they follow every one), and "&" or "§" in the
                          // text ends a merged run; 0 for the others
    std::optional<Palette> palette;  // the few colours it shows (each the nearest of them)
    std::uint8_t shows = ShowsEvery; // the decorations it shows (DecorationFlag); others are
                                     // not written
};
inline constexpr std::array<FormatRow, 15> Formats = {{
    {OutputFormat::HtmlFont,
     u"font",
     "HTML font",
     true,
     true,
     true,
     0,
     {},
     ShowsEvery | TakesLineBreaks},
    {OutputFormat::HtmlSpan,
     u"span",
     "HTML span",
     true,
     true,
     true,
     0,
     {},
     ShowsEvery | TakesLineBreaks},
    {OutputFormat::BBCode, u"bbcode", "BBCode", false, true, true, 0, {}},
    {OutputFormat::Ampersand, u"ampersand", "&#RRGGBB", false, false, false, u'&', {}},
    // <#f00> would read as #000F00
    {OutputFormat::MiniMessage, u"minimessage", "MiniMessage", false, false, false, 0, {}},
    {OutputFormat::Ansi, u"ansi", "ANSI", false, false, false, 0, {}},
    {OutputFormat::Ansi256, u"ansi256", "ANSI 256", false, false, false, 0, Palette::Xterm256},
    {OutputFormat::Ansi16, u"ansi16", "ANSI 16", false, false, false, 0, Palette::System16},
    // &x&R&R&G&G&B&B and §x§R§R§G§G§B§B, named short enough for the format list
    {OutputFormat::AmpersandX, u"ampersand-x", "&x hex", false, false, false, u'&', {}},
    {OutputFormat::SectionX, u"section-x", "\u00a7x hex", false, false, false, u'\u00a7', {}},
    {OutputFormat::Tellraw,
     u"tellraw",
     "tellraw JSON",
     false,
     false,
     false,
     0,
     {},
     ShowsEvery | TakesLineBreaks},
    // an ansi block shows bold and underline only
    {OutputFormat::Discord, u"discord", "Discord ansi", false, false, false, 0, Palette::Discord,
     ShowsBold | ShowsUnderline},
    // ^^ (strike-through) shows as a character of its own in common clients
    {OutputFormat::Irc, u"irc", "IRC", false, false, false, 0, Palette::Irc,
     ShowsBold | ShowsItalic | ShowsUnderline},
    // Bedrock's §n and §m are colours, not underline and strike-through
    {OutputFormat::Bedrock, u"bedrock", "Bedrock \u00a7", false, false, false, u'\u00a7',
     Palette::Bedrock, ShowsBold | ShowsItalic},
    {OutputFormat::MiniMessageGradient,
     u"minimessage-gradient",
     "MiniMessage <gradient>",
     false,
     false,
     false,
     0,
     {}},
}};
/// The decorations of those asked for that the format shows, and one element per line only
/// where it takes it.
Decorations ShownIn(OutputFormat format, Decorations decorations);
/// Whether the format's destination acts on control characters (a terminal, Discord's ansi
/// block, an IRC client and server): a control of the text other than TAB and a line end is
/// written as its picture, U+2400 and its code (U+2421 for DEL), and a C1 control, which has
/// none, as U+FFFD, one code unit for one.
constexpr bool ShowsControlsAsPictures(OutputFormat format) {
    return format == OutputFormat::Ansi || format == OutputFormat::Ansi256 ||
           format == OutputFormat::Ansi16 || format == OutputFormat::Discord ||
           format == OutputFormat::Irc;
}
/// The code block a Discord message shows colour in; the discord format's output stands
/// between these, and a block of lines in one of them.
inline constexpr QStringView DiscordBlockOpen = u"```ansi\n";
inline constexpr QStringView DiscordBlockClose = u"\n```";
/// What the chat box holds before tellraw's JSON: the game counts the whole command against
/// its limit.
inline constexpr QStringView TellrawCommand = u"/tellraw @a ";
/// The colours to write in the format: dithered in its palette when asked and it has one, else
/// as they are (a palette's writer takes the nearest of its colours).
std::vector<Color> ColorsToWrite(OutputFormat format, bool dither, std::vector<Color> colors);
inline constexpr int OutputFormatCount = static_cast<int>(Formats.size());
static_assert(RowsStandAtTheirValues(Formats, &FormatRow::format),
              "a format's row stands at its value");

/// The format's row.
constexpr const FormatRow& RowOf(OutputFormat format) {
    return Formats[static_cast<std::size_t>(format)];
}
/// The format's name on the command line and in the settings file.
QString FormatName(OutputFormat format);
std::optional<OutputFormat> FormatNamed(QStringView name);
/// Every format's name, for messages: "font, span, ... or ansi"; `marked` gets " (default)".
QString FormatNameList(std::optional<OutputFormat> marked = std::nullopt);
/// Whether the format's markup is HTML (the clipboard then carries it as HTML too).
constexpr bool IsHtml(OutputFormat format) {
    return RowOf(format).html;
}

/// One element of the output: a colour and the characters it covers.
struct ColoredRun {
    Color color;
    std::size_t first = 0; // the characters first .. end - 1
    std::size_t end = 0;
    bool shortHex = false; // written #RGB (where the format has that form)
    friend bool operator==(const ColoredRun&, const ColoredRun&) = default;
};

/// One run per character, as the tool has always written them.
std::vector<ColoredRun> RunsPerCharacter(std::span<const QStringView> characters,
                                         std::span<const Color> colors);

/// Merges neighbours into runs for `format`. With `tolerance` 0 nothing is lost: equal colours
/// merge (in a format of few colours, colours that it writes as one of them, the run taking
/// that colour), spaces join a neighbour when no underline or strike-through shows them, and
/// colours that three digits say exactly are marked short. A tolerance above 0 lets a run take one
/// colour (a short one where it can; in a format of few colours, one of them) within that
/// distance in OKLab of every character's own (there, of the palette colour it shows).
/// A character that opens markup in the format ('[' in BBCode, '&' and '§' in ampersand codes) ends
/// its run, so merged text never reads as markup.
std::vector<ColoredRun> CompactRuns(std::span<const QStringView> characters,
                                    std::span<const Color> colors, const Decorations& decorations,
                                    OutputFormat format, double tolerance);

/// What FitOutput writes without a limit, in UTF-8 pieces of a few kilobytes handed to `write`
/// as they are written, so that a long text's markup is never held whole.
void StreamOutput(std::span<const QStringView> characters, std::span<const Color> colors,
                  const Decorations& decorations, OutputFormat format, bool compact,
                  const std::function<void(QByteArrayView)>& write);

/// Writes the runs in the format. HTML text is escaped (&, <, >) in spans always and in font
/// elements when `compact` (the tool's own markup writes characters as they are); MiniMessage
/// text is always escaped. This is the one writer of every format, the tool's own markup
/// included (WriteMarkup adds its tooltips and byte count). `colorAt`, when given, receives
/// where each run's colour code stands in the text: the "#" before its hexadecimal digits
/// (ANSI colours have none).
QString WriteOutput(std::span<const QStringView> characters, std::span<const ColoredRun> runs,
                    const Decorations& decorations, OutputFormat format, bool compact,
                    std::vector<qsizetype>* colorAt = nullptr);
/// The same for one run per character (the runs of RunsPerCharacter), without making them.
QString WriteOutput(std::span<const QStringView> characters, std::span<const Color> colors,
                    const Decorations& decorations, OutputFormat format, bool compact,
                    std::vector<qsizetype>* colorAt = nullptr);
/// FitOutput without a limit for one line of a block, which other lines follow in one text:
/// a tag that would colour the lines after it (a MiniMessage gradient) is closed at its end.
QString WriteBlockLine(std::span<const QStringView> characters, std::span<const Color> colors,
                       const Decorations& decorations, OutputFormat format, bool compact);

/// The user's output choices; all at their defaults, the output is the tool's own markup.
struct OutputChoice {
    OutputFormat format = OutputFormat::HtmlFont;
    bool compact = false;
    // The named destination chosen, a row of NamedDestinations with a limit; none when null.
    const NamedDestination* destination = nullptr;
    int ownLimit = 0; // a limit of the user's own in characters while no destination is named;
                      // 0 for no limit
    bool moreLoss = false;
    bool dither = false; // a format of few colours dithers them along the text
    bool isDefault() const { return *this == OutputChoice{}; }
    /// The limit the output is fitted to: the destination's in its unit, else one's own.
    LengthLimit lengthLimit() const {
        return destination != nullptr && destination->limit > 0 ? LimitOf(*destination)
                                                                : OwnLimit(ownLimit);
    }
    friend bool operator==(const OutputChoice&, const OutputChoice&) = default;
};

struct FittedOutput {
    QString text;
    double tolerance = 0.0;   // the loss taken, in OKLab distance (0: none)
    qsizetype characters = 0; // in the limit's unit (exact against a limit)
    bool fits = true;
};

/// The output for the inputs. Without a limit, or when the plain form fits, the plain form (or
/// the compact form when asked). Over the limit, the smallest loss that fits: compact without
/// loss, then colours within the just-noticeable difference, then, only with `allowMoreLoss`,
/// larger differences. When nothing fits, the smallest output found, with `fits` false.
/// Against Minecraft chat's limit (256 UTF-16 units), tellraw's JSON counts with the
/// TellrawCommand before it, as the chat box holds both. With a `floor`, a colour merged or
/// rounded within a loss that falls below it is not taken: the characters keep their own
/// colours there (the colours given are taken to keep it).
FittedOutput FitOutput(std::span<const QStringView> characters, std::span<const Color> colors,
                       const Decorations& decorations, OutputFormat format, bool compact,
                       LengthLimit limit, bool allowMoreLoss,
                       const std::optional<ContrastFloor>& floor = std::nullopt);

} // namespace tintlex
