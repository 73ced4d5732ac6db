#pragma once

// The places an output is pasted into, by name: each with the limit it takes and the unit it
// counts that limit in, and the one format it shows colours in where it has one. A destination
// is known by its name (on the command line, in the settings file, in the window's list), never
// by its number: a limit of the user's own counts characters even where a destination has the
// same number.

#include "core/markup/output_format.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <optional>

namespace tintlex {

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
    const char* label; // in the window's list, translated there (in MainWindow's context)
    std::optional<OutputFormat> format = {}; // the one format it shows colours in, if it has one
};
inline constexpr std::array<NamedDestination, 5> NamedDestinations = {{
    {"none", 0, LengthUnit::CodePoints, QT_TRANSLATE_NOOP("tintlex::MainWindow", "なし")},
    // phpBB counts UTF-8 characters
    {"phpbb-signature", 255, LengthUnit::CodePoints,
     QT_TRANSLATE_NOOP("tintlex::MainWindow", "phpBB 署名 255")},
    // the game's Java string length
    {"minecraft-chat", 256, LengthUnit::Utf16Units,
     QT_TRANSLATE_NOOP("tintlex::MainWindow", "Minecraft チャット 256")},
    // a message shows colour only in an ansi code block
    {"discord", 2000, LengthUnit::CodePoints,
     QT_TRANSLATE_NOOP("tintlex::MainWindow", "Discord 2000"), OutputFormat::Discord},
    {"vbulletin", 10000, LengthUnit::CodePoints,
     QT_TRANSLATE_NOOP("tintlex::MainWindow", "vBulletin 10000")},
}};
/// The named destination, by its name on the command line and in the settings file ("none"
/// included).
const NamedDestination* DestinationNamed(QStringView name);
/// The names of the destinations with a limit, for messages: "phpbb-signature, ... vbulletin".
QString DestinationNameList();

/// The named destination whose limit is `count`, or none: how a limit stored as a number alone
/// (by a version that kept no destination's name) is read.
const NamedDestination* DestinationWithLimit(int count);

/// The limit a named destination sets, in the unit it counts.
constexpr LengthLimit LimitOf(const NamedDestination& destination) {
    return {destination.limit, destination.unit};
}
/// A limit of the user's own: `count` characters, whatever destination has that number.
constexpr LengthLimit OwnLimit(int count) {
    return {count, LengthUnit::CodePoints};
}

/// Whether the destination shows colours written in `format`: one that shows them in one
/// format only (Discord's ansi block) takes no other. The window leaves such a destination
/// when another format is chosen; --print refuses the pair.
constexpr bool TakesFormat(const NamedDestination& destination, OutputFormat format) {
    return !destination.format || *destination.format == format;
}
/// The format to write for the destination when `format` is chosen: its one format where it
/// has one (the window switches to it, --print takes it when no --format is given).
constexpr OutputFormat FormatFor(const NamedDestination& destination, OutputFormat format) {
    return destination.format.value_or(format);
}

/// The limit of Minecraft's chat box, as its destination names it: tellraw's JSON counts with
/// the command before it there.
LengthLimit MinecraftChatLimit();

} // namespace tintlex
