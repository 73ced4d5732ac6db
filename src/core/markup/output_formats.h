#pragma once

// Every place people paste gradient text, one writer each: HTML font elements (the tool's own
// markup), HTML spans with a style, BBCode, ampersand colour codes, MiniMessage tags and ANSI
// terminal colours. All take the same characters, colours and decorations; a compact form
// merges neighbours of one colour and writes short colour codes, and a budget finds the
// smallest loss that fits a destination's limit.

#include "core/color/color.h"
#include "core/markup/markup_writer.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace tintlex {

enum class OutputFormat : int {
    HtmlFont = 0, // <font color=#RRGGBB>, the default
    HtmlSpan,     // <span style="color:#RRGGBB">
    BBCode,       // [color=#RRGGBB]
    Ampersand,    // &#RRGGBB with &l &o &n &m
    MiniMessage,  // <#RRGGBB>
    Ansi,         // ESC[38;2;R;G;Bm
};
inline constexpr int OutputFormatCount = 6;

/// The format's name on the command line and in the settings file.
QString FormatName(OutputFormat format);
std::optional<OutputFormat> FormatNamed(QStringView name);
/// Whether the format's markup is HTML (the clipboard then carries it as HTML too).
constexpr bool IsHtml(OutputFormat format) {
    return format == OutputFormat::HtmlFont || format == OutputFormat::HtmlSpan;
}

/// One element of the output: a colour and the characters it covers.
struct ColoredRun {
    ColorRef color = 0;
    std::size_t first = 0; // the characters first .. end - 1
    std::size_t end = 0;
    bool shortHex = false; // written #RGB (where the format has that form)
    friend bool operator==(const ColoredRun&, const ColoredRun&) = default;
};

/// One run per character, as the tool has always written them.
std::vector<ColoredRun> RunsPerCharacter(std::span<const QStringView> characters,
                                         std::span<const ColorRef> colors);

/// Merges neighbours into runs for `format`. With `tolerance` 0 nothing is lost: equal colours
/// merge, spaces join a neighbour when no underline or strike-through shows them, and colours
/// that three digits say exactly are marked short. A tolerance above 0 lets a run take one
/// colour (a short one where it can) within that distance in OKLab of every character's own.
/// A character that opens markup in the format ('[' in BBCode, '&' and '§' in ampersand codes) ends
/// its run, so merged text never reads as markup.
std::vector<ColoredRun> CompactRuns(std::span<const QStringView> characters,
                                    std::span<const ColorRef> colors,
                                    const Decorations& decorations, OutputFormat format,
                                    double tolerance);

/// Writes the runs in the format. HTML text is escaped (&, <, >) in spans always and in font
/// elements when `compact` (the tool's own markup writes characters as they are); MiniMessage
/// text is always escaped.
QString WriteOutput(std::span<const QStringView> characters, std::span<const ColoredRun> runs,
                    const Decorations& decorations, OutputFormat format, bool compact);

/// What a destination counts when it measures a text against its limit.
enum class LengthUnit : int {
    CodePoints, // Unicode characters, as PHP's and most web forms' string lengths count
    Utf16Units, // UTF-16 code units, as a Java string counts: a character beyond the BMP is two
};

/// The length of a text in the units a destination counts.
qsizetype CodePointCount(QStringView text);
qsizetype LengthIn(QStringView text, LengthUnit unit);

/// The largest limit the program takes (the window's field, the settings file, --budget).
inline constexpr int MostLimit = 1000000;

/// A destination's limit in its own unit; a count of 0 for no limit.
struct LengthLimit {
    int count = 0;
    LengthUnit unit = LengthUnit::CodePoints;
    friend bool operator==(const LengthLimit&, const LengthLimit&) = default;
};

/// The destinations offered by name: none, and the usual limits, each in the unit its
/// destination counts.
struct NamedDestination {
    const char* name; // on the command line and in the settings file
    int limit;
    LengthUnit unit;
};
inline constexpr std::array<NamedDestination, 5> NamedDestinations = {{
    {"none", 0, LengthUnit::CodePoints},
    {"phpbb-signature", 255, LengthUnit::CodePoints}, // phpBB counts UTF-8 characters
    {"minecraft-chat", 256, LengthUnit::Utf16Units},  // the game's Java string length
    {"discord", 2000, LengthUnit::CodePoints},
    {"vbulletin", 10000, LengthUnit::CodePoints},
}};

/// The unit a limit of `count` is counted in: that of the named destination with this limit
/// (the window shows such a limit as that destination), else characters.
LengthUnit UnitOfLimit(int count);

/// The user's output choices; all at their defaults, the output is the tool's own markup.
struct OutputChoice {
    OutputFormat format = OutputFormat::HtmlFont;
    bool compact = false;
    int limit = 0; // in the unit of UnitOfLimit(limit); 0 for no limit
    bool moreLoss = false;
    bool isDefault() const { return *this == OutputChoice{}; }
    LengthLimit lengthLimit() const { return {limit, UnitOfLimit(limit)}; }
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
FittedOutput FitOutput(std::span<const QStringView> characters, std::span<const ColorRef> colors,
                       const Decorations& decorations, OutputFormat format, bool compact,
                       LengthLimit limit, bool allowMoreLoss);

} // namespace tintlex
