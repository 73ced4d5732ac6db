#pragma once

// The places an output is pasted into, by name: each with the limit it takes and the unit it
// counts that limit in, and the one format it shows colours in where it has one. A limit of
// the user's own counts characters.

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
/// The named destination, by its name on the command line.
const NamedDestination* DestinationNamed(QStringView name);
/// The names of the destinations with a limit, for messages: "phpbb-signature, ... vbulletin".
QString DestinationNameList();

/// The unit a limit of `count` is counted in: that of the named destination with this limit
/// (the window shows such a limit as that destination), else characters.
LengthUnit UnitOfLimit(int count);

/// The limit of Minecraft's chat box, as its destination names it: tellraw's JSON counts with
/// the command before it there.
LengthLimit MinecraftChatLimit();

} // namespace tintlex
