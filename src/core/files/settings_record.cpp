#include "core/files/settings_record.h"

#include "core/color/rounding.h"
#include "core/editing/channel_math.h"
#include "core/gradient/gradient_settings.h"

#include <array>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace tintlex {
namespace {

const QString System = QStringLiteral("system");
const QString Data = QStringLiteral("data");
const QString Output = QStringLiteral("output");
const QString StopsSection = QStringLiteral("stops");
const QString WindowSection = QStringLiteral("window");
const QString PaletteKey = QStringLiteral("Palette");
const QString DarkPalette = QStringLiteral("dark");
const QString DesktopPalette = QStringLiteral("desktop");
// The Destination key's value for a limit of the user's own; no destination has this name.
const QString OwnDestination = QStringLiteral("own");

// The output choices' keys: name, the value as written, and whether it is the default.
struct OutputKey {
    QString key;
    std::function<QString(const SettingsRecord&)> write;
    std::function<void(SettingsRecord&, const QString&)> read;
};

// A key of the output choices: its field written and read as the choice.
OutputKey ChoiceKey(const QString& key, std::function<QString(const OutputChoice&)> write,
                    std::function<void(OutputChoice&, const QString&)> read) {
    return {
        key,
        [write = std::move(write)](const SettingsRecord& record) { return write(record.output); },
        [read = std::move(read)](SettingsRecord& record, const QString& text) {
            read(record.output, text);
        }};
}

const std::array<OutputKey, 7>& OutputKeys() {
    static const std::array<OutputKey, 7> keys = {{
        ChoiceKey(
            QStringLiteral("Format"),
            [](const OutputChoice& choice) { return FormatName(choice.format); },
            [](OutputChoice& choice, const QString& text) {
                choice.format =
                    FormatNamed(text.trimmed().toLower()).value_or(OutputFormat::HtmlFont);
            }),
        ChoiceKey(
            QStringLiteral("Compact"),
            [](const OutputChoice& choice) { return QString::number(choice.compact ? 1 : 0); },
            [](OutputChoice& choice, const QString& text) { choice.compact = text == u"1"; }),
        // The limit's number, a named destination's too, as versions that know no
        // Destination key read it; alone (such a version's file), a destination's number
        // reads as that destination.
        ChoiceKey(
            QStringLiteral("Limit"),
            [](const OutputChoice& choice) { return QString::number(choice.lengthLimit().count); },
            [](OutputChoice& choice, const QString& text) {
                bool number = false;
                const int limit = text.trimmed().toInt(&number);
                choice.ownLimit = number && limit > 0 && limit <= MostLimit ? limit : 0;
                choice.destination = DestinationWithLimit(choice.ownLimit);
                if (choice.destination != nullptr) {
                    choice.ownLimit = 0;
                }
            }),
        // Read after Limit: the destination by its name, "own" for a Limit of the user's own
        // (then never a destination's, whatever its number), "none" for no limit. A name this
        // version does not know keeps the Limit's number as a limit of one's own.
        ChoiceKey(
            QStringLiteral("Destination"),
            [](const OutputChoice& choice) {
                return choice.destination != nullptr && choice.destination->limit > 0
                           ? QString::fromLatin1(choice.destination->name)
                       : choice.ownLimit > 0 ? OwnDestination
                                             : QString::fromLatin1(NamedDestinations[0].name);
            },
            [](OutputChoice& choice, const QString& text) {
                const QString name = text.trimmed().toLower();
                if (name.isEmpty()) {
                    return; // a file of a version before the key: the Limit says
                }
                const int count = choice.lengthLimit().count;
                const NamedDestination* named = DestinationNamed(name);
                choice.destination = named != nullptr && named->limit > 0 ? named : nullptr;
                choice.ownLimit = named == nullptr ? count : 0;
            }),
        ChoiceKey(
            QStringLiteral("MoreLoss"),
            [](const OutputChoice& choice) { return QString::number(choice.moreLoss ? 1 : 0); },
            [](OutputChoice& choice, const QString& text) { choice.moreLoss = text == u"1"; }),
        ChoiceKey(
            QStringLiteral("Dither"),
            [](const OutputChoice& choice) { return QString::number(choice.dither ? 1 : 0); },
            [](OutputChoice& choice, const QString& text) { choice.dither = text == u"1"; }),
        {QStringLiteral("Space"),
         [](const SettingsRecord& record) { return ColorSpaceName(record.space); },
         [](SettingsRecord& record, const QString& text) {
             record.space =
                 ColorSpaceNamed(text.trimmed(), Qt::CaseInsensitive).value_or(ColorSpace::Srgb);
         }},
    }};
    return keys;
}
const QString Palette = QStringLiteral("palette");

// A whole number within `low`..`high`, or the missing key's 0.
std::int16_t SmallNumber(const QString& text, int low, int high) {
    const double rounded = RoundHalfEven(SettingsNumber(text));
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max()) ||
        rounded < low || rounded > high) {
        return 0;
    }
    return static_cast<std::int16_t>(rounded);
}

// A window edge: a single-precision number of twips (infinite when the text says so).
double EdgeNumber(const QString& text) {
    return static_cast<float>(SettingsNumber(text));
}

// One key of the settings file: where it stands, how its field is written and read back. The
// table's order is the order a file written from scratch has. Keys are written as spelled
// here and found in any letter case.
struct SettingsKey {
    QString section;
    QString key;
    std::function<QString(const SettingsRecord&)> write;
    std::function<void(SettingsRecord&, const QString&)> read; // empty: never read
};

SettingsKey EdgeKey(const QString& section, const QString& key, double SettingsRecord::*edge) {
    return {
        section, key,
        [edge](const SettingsRecord& record) { return SettingsNumberText(record.*edge); },
        [edge](SettingsRecord& record, const QString& text) { record.*edge = EdgeNumber(text); }};
}

// A 16-bit field within `low`..`high`, at `field(record)` (of a record const or not).
template <typename Field>
SettingsKey SmallKey(const QString& section, const QString& key, int low, int high, Field field) {
    return {section, key,
            [field](const SettingsRecord& record) { return QString::number(field(record)); },
            [field, low, high](SettingsRecord& record, const QString& text) {
                field(record) = SmallNumber(text, low, high);
            }};
}

const std::vector<SettingsKey>& SettingsKeys() {
    static const std::vector<SettingsKey> keys = [] {
        std::vector<SettingsKey> table;
        table.push_back({System,
                         QStringLiteral("Version"),
                         [](const SettingsRecord& record) { return record.version; },
                         {}});
        table.push_back(EdgeKey(System, QStringLiteral("Left"), &SettingsRecord::mainLeft));
        table.push_back(EdgeKey(System, QStringLiteral("Top"), &SettingsRecord::mainTop));
        table.push_back({Data, QStringLiteral("Text"),
                         [](const SettingsRecord& record) { return record.text; },
                         [](SettingsRecord& record, const QString& text) { record.text = text; }});
        table.push_back(SmallKey(
            Data, QStringLiteral("focus"), 0, SlotCount - 1,
            [](auto& record) -> auto& { return record.focus; }));
        table.push_back(SmallKey(
            Data, QStringLiteral("G_Type0"), 0, DesignedKindCount - 1,
            [](auto& record) -> auto& { return record.kind; }));
        for (std::size_t k = 0; k < std::tuple_size_v<decltype(SettingsRecord::patterns)>; ++k) {
            table.push_back(SmallKey(
                Data, QStringLiteral("G_Type%1").arg(k + 1), 0,
                MostPatterns - 1, [k](auto& record) -> auto& { return record.patterns[k]; }));
        }
        for (std::size_t slot = 0; slot < std::tuple_size_v<decltype(SettingsRecord::colors)>;
             ++slot) {
            table.push_back({Data, QStringLiteral("Palette%1").arg(slot),
                             [slot](const SettingsRecord& record) {
                                 return SettingsColorText(record.colors[slot]);
                             },
                             [slot](SettingsRecord& record, const QString& text) {
                                 record.colors[slot] = SettingsColor(text).value_or(Color());
                             }});
        }
        const std::array<QString, 5> checkKeys = {
            QStringLiteral("Bold"), QStringLiteral("Italic"), QStringLiteral("Underline"),
            QStringLiteral("Strikethru"), QStringLiteral("Crlf")};
        static_assert(checkKeys.size() == std::tuple_size_v<decltype(SettingsRecord::checks)>);
        for (std::size_t i = 0; i < checkKeys.size(); ++i) {
            table.push_back(SmallKey(
                Data, checkKeys[i], 0, 1, [i](auto& record) -> auto& { return record.checks[i]; }));
        }
        table.push_back(EdgeKey(Palette, QStringLiteral("Left"), &SettingsRecord::paletteLeft));
        table.push_back(EdgeKey(Palette, QStringLiteral("Top"), &SettingsRecord::paletteTop));
        return table;
    }();
    return keys;
}

} // namespace

double SettingsNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QStringLiteral("&h"), Qt::CaseInsensitive)) {
        return *LeadingHexNumber(QStringView(trimmed).sliced(2),
                                 std::numeric_limits<double>::infinity());
    }
    return FieldNumber(text);
}

std::optional<Color> SettingsColor(const QString& text) {
    const auto number = LeadingHexNumber(QStringView(text).trimmed(), std::uint32_t{0xFFFFFFu});
    return number ? std::optional(Color::fromBgrNumber(*number)) : std::nullopt;
}

QString SettingsNumberText(double number) {
    return DecimalText(number);
}

QString SettingsColorText(Color color) {
    return QString::number(color.bgrNumber(), 16).toUpper();
}

void WriteSettings(SettingsText& settingsText, const SettingsRecord& record) {
    for (const SettingsKey& key : SettingsKeys()) {
        settingsText.write(key.section, key.key, key.write(record));
    }
    const SettingsRecord defaults;
    for (const OutputKey& key : OutputKeys()) {
        const QString value = key.write(record);
        if (value != key.write(defaults) || !settingsText.read(Output, key.key).isEmpty()) {
            settingsText.write(Output, key.key, value);
        }
    }
    if (record.stops) {
        settingsText.write(StopsSection, QStringLiteral("Chosen"),
                           QString::number(record.stops->chosen ? 1 : 0));
        settingsText.write(StopsSection, QStringLiteral("Stops"), StopsText(record.stops->stops));
        settingsText.write(StopsSection, QStringLiteral("Pattern"),
                           QString::number(record.stops->pattern));
    }
    if (record.darkPalette || !settingsText.read(WindowSection, PaletteKey).isEmpty()) {
        settingsText.write(WindowSection, PaletteKey,
                           record.darkPalette ? DarkPalette : DesktopPalette);
    }
}

SettingsRecord ReadSettings(const SettingsText& settingsText) {
    SettingsRecord record;
    for (const SettingsKey& key : SettingsKeys()) {
        if (key.read) {
            key.read(record, settingsText.read(key.section, key.key));
        }
    }
    for (const OutputKey& key : OutputKeys()) {
        key.read(record, settingsText.read(Output, key.key));
    }
    const QString stopsText = settingsText.read(StopsSection, QStringLiteral("Stops"));
    if (!stopsText.isEmpty()) {
        StopsRecord stops;
        QString unread;
        stops.stops = StopsFromText(stopsText, &unread);
        const bool readable = !stops.stops.empty();
        if (!readable) {
            stops.stops = {{record.colors[SlotLeft], 0.0}, {record.colors[SlotRight], 100.0}};
        }
        stops.chosen =
            readable && settingsText.read(StopsSection, QStringLiteral("Chosen")).trimmed() == u"1";
        stops.pattern = SmallNumber(settingsText.read(StopsSection, QStringLiteral("Pattern")), 0,
                                    MaxPatternOfKind[Stops]);
        record.stops = std::move(stops);
    }
    record.darkPalette = settingsText.read(WindowSection, PaletteKey)
                             .trimmed()
                             .compare(DarkPalette, Qt::CaseInsensitive) == 0;
    return record;
}

} // namespace tintlex
