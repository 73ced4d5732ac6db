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

namespace tintlex {

struct SettingsRecord {
    QString version;
    double mainLeft = 0; // window edges in twips
    double mainTop = 0;
    QString text;
    std::int16_t focus = 0;
    std::int16_t kind = 0;
    std::array<std::int16_t, KindCount> patterns{};
    std::array<Color, 4> colors{};
    std::array<std::int16_t, 5> checks = {0, 0, 0, 0, 0}; // bold .. line breaks
    double paletteLeft = 0;
    double paletteTop = 0;
    OutputChoice output; // [output] keys, written only when they differ from the default
    ColorSpace space = ColorSpace::Srgb; // the gradients', with the output keys
};

/// Writes every key, in the order a file written from scratch has them. The output choices are
/// written only where one differs from its default or the file already has its key, so a file
/// of a user who never chose one is what it always was.
void WriteSettings(SettingsText& settingsText, const SettingsRecord& record);

/// The stored values. A key that is missing, or holds what the window cannot take (a kind
/// not in the kinds table, a slot outside 0..3, a pattern above the most any kind has, a box
/// state other than 0 or 1, a number outside 16 bits, a colour above FFFFFF), reads as the
/// missing key does.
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
