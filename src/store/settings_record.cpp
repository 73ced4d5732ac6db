#include "store/settings_record.h"

#include "colour/rounding.h"
#include "editor/channel_math.h"

#include <limits>

namespace tintlex {
namespace {

const QString System = QStringLiteral("system");
const QString Data = QStringLiteral("data");
const QString Palette = QStringLiteral("palette");

const std::array<QString, 5> CheckKeys = {QStringLiteral("Bold"), QStringLiteral("Italic"),
                                          QStringLiteral("Underline"), QStringLiteral("Strikethru"),
                                          QStringLiteral("Crlf")};

// A whole number within `low`..`high` from a key, or the missing key's 0.
std::int16_t Small(const ProfileText& profile, const QString& section, const QString& key, int low,
                   int high) {
    const double rounded = RoundHalfEven(ProfileNumber(profile.Read(section, key)));
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max()) ||
        rounded < low || rounded > high) {
        return 0;
    }
    return static_cast<std::int16_t>(rounded);
}

// A window edge: a single-precision number of twips (infinite when the text says so).
double Edge(const ProfileText& profile, const QString& section, const QString& key) {
    return static_cast<float>(ProfileNumber(profile.Read(section, key)));
}

} // namespace

double ProfileNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QStringLiteral("&h"), Qt::CaseInsensitive)) {
        double number = 0;
        for (QChar c : trimmed.mid(2)) {
            const int digit = HexDigitValue(c.unicode());
            if (digit < 0) {
                break;
            }
            number = number * 16 + digit;
        }
        return number;
    }
    return FieldNumber(text);
}

std::optional<ColorRef> ProfileColour(const QString& text) {
    std::uint64_t number = 0;
    for (QChar c : text.trimmed()) {
        const int digit = HexDigitValue(c.unicode());
        if (digit < 0) {
            break;
        }
        number = number * 16 + static_cast<std::uint64_t>(digit);
        if (number > 0xFFFFFFu) {
            return std::nullopt;
        }
    }
    return static_cast<ColorRef>(number);
}

QString ProfileNumberText(double number) {
    return DecimalText(number);
}

QString ProfileColourText(ColorRef colour) {
    return QString::number(colour, 16).toUpper();
}

void WriteSettings(ProfileText& profile, const SettingsRecord& record) {
    profile.Write(System, QStringLiteral("Version"), record.version);
    profile.Write(System, QStringLiteral("Left"), ProfileNumberText(record.mainLeft));
    profile.Write(System, QStringLiteral("Top"), ProfileNumberText(record.mainTop));
    profile.Write(Data, QStringLiteral("Text"), record.text);
    profile.Write(Data, QStringLiteral("focus"), QString::number(record.focus));
    profile.Write(Data, QStringLiteral("G_Type0"), QString::number(record.kind));
    for (std::size_t k = 0; k < record.patterns.size(); ++k) {
        profile.Write(Data, QStringLiteral("G_Type%1").arg(k + 1),
                      QString::number(record.patterns[k]));
    }
    for (std::size_t slot = 0; slot < record.colors.size(); ++slot) {
        profile.Write(Data, QStringLiteral("Palette%1").arg(slot),
                      ProfileColourText(record.colors[slot]));
    }
    for (std::size_t i = 0; i < CheckKeys.size(); ++i) {
        profile.Write(Data, CheckKeys[i], QString::number(record.checks[i]));
    }
    profile.Write(Palette, QStringLiteral("Left"), ProfileNumberText(record.paletteLeft));
    profile.Write(Palette, QStringLiteral("Top"), ProfileNumberText(record.paletteTop));
}

SettingsRecord ReadSettings(const ProfileText& profile) {
    SettingsRecord record;
    record.mainLeft = Edge(profile, System, QStringLiteral("left"));
    record.mainTop = Edge(profile, System, QStringLiteral("top"));
    record.paletteLeft = Edge(profile, Palette, QStringLiteral("left"));
    record.paletteTop = Edge(profile, Palette, QStringLiteral("top"));
    record.text = profile.Read(Data, QStringLiteral("Text"));
    record.focus = Small(profile, Data, QStringLiteral("focus"), 0, 3);
    record.kind = Small(profile, Data, QStringLiteral("G_Type0"), 0, 2);
    for (std::size_t k = 0; k < record.patterns.size(); ++k) {
        record.patterns[k] = Small(profile, Data, QStringLiteral("G_Type%1").arg(k + 1), 0, 8);
    }
    for (std::size_t slot = 0; slot < record.colors.size(); ++slot) {
        record.colors[slot] =
            ProfileColour(profile.Read(Data, QStringLiteral("palette%1").arg(slot))).value_or(0);
    }
    for (std::size_t i = 0; i < CheckKeys.size(); ++i) {
        record.checks[i] = Small(profile, Data, CheckKeys[i], 0, 1);
    }
    return record;
}

} // namespace tintlex
