#pragma once

// What the settings file keeps of the main window, as values, and how each is written to and
// read from its key.

#include "core/color/color.h"
#include "core/files/settings_text.h"
#include "core/gradient/gradient_settings.h"
#include "core/gradient/segment.h"
#include "core/markup/output_formats.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tintlex {

/// The stops kind as the window left it: its own section, since the designed keys hold the
/// designed kinds only.
struct StopsRecord {
    bool chosen = false; // the kind in force (G_Type0 then keeps the designed kind last chosen)
    std::vector<ColorStop> stops;
    std::int16_t pattern = 0;
    friend bool operator==(const StopsRecord&, const StopsRecord&) = default;
};

struct SettingsRecord {
    QString version;
    double mainLeft = 0; // window edges in twips
    double mainTop = 0;
    QString text;
    std::int16_t focus = 0;
    std::int16_t kind = 0; // a designed kind: the file's own keys hold no other
    std::array<std::int16_t, DesignedKindCount> patterns{};
    std::array<Color, 4> colors{};
    std::array<std::int16_t, 5> checks = {0, 0, 0, 0, 0}; // bold .. line breaks
    double paletteLeft = 0;
    double paletteTop = 0;
    OutputChoice output; // [output] keys, written only when they differ from the default
    ColorSpace space = ColorSpace::Srgb; // the gradients', with the output keys
    // [stops], written once the kind has been used; a file without the section reads as none.
    std::optional<StopsRecord> stops;
    // [window] Palette: the window's own dark palette instead of the desktop's colours, written
    // once chosen.
    bool darkPalette = false;
};

/// Writes every key, in the order a file written from scratch has them. The output choices are
/// written only where one differs from its default or the file already has its key, so a file
/// of a user who never chose one is what it always was.
void WriteSettings(SettingsText& settingsText, const SettingsRecord& record);

/// The stored values. A [stops] section whose stops do not read gives two stops in the left
/// and right colours, and the kind is not chosen. A key that is missing, or holds what the window
/// cannot take (a kind not in the kinds table, a slot outside 0..3, a pattern above the most any
/// kind has, a box state other than 0 or 1, a number outside 16 bits, a colour above FFFFFF), reads
/// as the missing key does.
SettingsRecord ReadSettings(const SettingsText& settingsText);

/// A number as the settings file reads it: the leading decimal number, or a hexadecimal one
/// after "&h"; nothing readable gives 0.
double SettingsNumber(const QString& text);

/// A colour as the settings file reads it: the leading hexadecimal digits; nothing when they
/// name no colour (above FFFFFF).
std::optional<Color> SettingsColor(const QString& text);

/// A number as the settings file writes it: shortest form, no decimal point when whole.
QString SettingsNumberText(double number);

/// A colour as the settings file writes it: upper-case hexadecimal, no leading zeros.
QString SettingsColorText(Color color);

} // namespace tintlex
