#include "app/print_command.h"

#include "core/files/data_paths.h"
#include "core/files/file_store.h"
#include "core/files/scheme_table.h"
#include "core/gradient/readability.h"
#include "core/markup/gradient_build.h"
#include "core/markup/output_formats.h"

#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <utility>

namespace tintlex {
namespace {

std::optional<Color> SixHexDigits(const QString& text) {
    // Exactly six digits, read as RRGGBB (the number's bytes the other way round from Color).
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(), IsHexDigit)) {
        return std::nullopt;
    }
    const std::uint32_t number = *LeadingHexNumber(QStringView(text), std::uint32_t{0xFFFFFFu});
    return Color::fromRgb(static_cast<int>(number >> 16), static_cast<int>(number >> 8 & 0xFFu),
                          static_cast<int>(number & 0xFFu));
}

PrintResult Mistake(const QString& message) {
    return {2, {}, message};
}

// The text read as UTF-8, or nothing when it is not: a malformed byte, an encoded surrogate,
// or a NUL (which no destination takes and a terminal would not show) is a mistake, never
// a silent U+FFFD or a NUL copied into the output.
std::optional<QString> TextOf(const QByteArray& bytes, QString& error) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        error = QStringLiteral("standard input is not UTF-8 text");
        return std::nullopt;
    }
    return text;
}

// A limit: a number of characters from 1 to MostLimit, or a destination's name ("none" for
// no limit).
std::optional<LengthLimit> LimitNamed(const QString& text) {
    bool number = false;
    const int count = text.toInt(&number);
    if (number) {
        if (count < 1 || count > MostLimit) {
            return std::nullopt;
        }
        return LengthLimit{count, LengthUnit::CodePoints};
    }
    for (const NamedDestination& destination : NamedDestinations) {
        if (text == QLatin1String(destination.name)) {
            return LengthLimit{destination.limit, destination.unit};
        }
    }
    return std::nullopt;
}

} // namespace

PrintResult RunPrint(const CommandLine::PrintRequest& request, const QString& dataFolder,
                     const QByteArray& standardInput) {
    GradientSettings settings;
    if (request.textGiven) {
        settings.text = request.text;
    } else {
        QString error;
        const std::optional<QString> text = TextOf(standardInput, error);
        if (!text) {
            return Mistake(error);
        }
        settings.text = *text;
        if (settings.text.endsWith(u'\n')) {
            settings.text.chop(settings.text.endsWith(QLatin1String("\r\n")) ? 2 : 1);
        }
    }

    if (settings.text.contains(QChar(u'\0'))) {
        return Mistake(QStringLiteral("the text holds a NUL character"));
    }

    if (!request.scheme.isEmpty()) {
        // The scheme file with the window's own checks: the folder the user's, and nothing but
        // a regular file read (a FIFO in its place would block for ever).
        const QString path = DataPaths::in({}, dataFolder).schemes;
        QString error;
        if (!DataFolderUsable(dataFolder, error)) {
            return {1, {}, error};
        }
        SchemeTable schemes; // none saved yet when the file is missing
        if (DataFileAt(path, error) != DataFileState::Missing) {
            const std::optional<QByteArray> bytes = ReadWholeFile(path, error);
            if (!bytes) {
                return {1, {}, QStringLiteral("%1: %2").arg(path, error)};
            }
            schemes = SchemeTable::fromBytes(bytes->left(SchemeTable::FileBytes));
        }
        const QStringList names = schemes.listedNames();
        const qsizetype found = names.indexOf(request.scheme.trimmed());
        if (found < 0) {
            return Mistake(QStringLiteral("no scheme named '%1' in %2").arg(request.scheme, path));
        }
        const ColorScheme& scheme = schemes.entry(static_cast<int>(found));
        settings.colors = scheme.colors;
        if (IsKind(scheme.kind)) {
            settings.kind = static_cast<GradientKind>(scheme.kind);
            if (scheme.pattern >= 0 && scheme.pattern <= MaxPatternOfKind[settings.kind]) {
                settings.patternByKind[settings.kind] = scheme.pattern;
            }
        }
    }
    if (!request.kind.isEmpty()) {
        const std::optional<GradientKind> kind = KindNamed(request.kind);
        if (!kind) {
            return Mistake(
                QStringLiteral("--kind is %1, not '%2'").arg(KindNameList(), request.kind));
        }
        settings.kind = *kind;
    }
    if (!request.pattern.isEmpty()) {
        bool number = false;
        const int pattern = request.pattern.toInt(&number);
        const int most = MaxPatternOfKind[settings.kind];
        if (!number || pattern < 0 || pattern > most) {
            return Mistake(QStringLiteral("--pattern for this kind is 0 to %1, not '%2'")
                               .arg(most)
                               .arg(request.pattern));
        }
        settings.patternByKind[settings.kind] = static_cast<std::int16_t>(pattern);
    }
    const std::pair<const QString*, ColorSlot> slots[] = {{&request.left, SlotLeft},
                                                          {&request.right, SlotRight},
                                                          {&request.middle, SlotMiddle},
                                                          {&request.background, SlotBackground}};
    for (const auto& [value, slot] : slots) {
        if (value->isEmpty()) {
            continue;
        }
        const std::optional<Color> color = SixHexDigits(*value);
        if (!color) {
            return Mistake(
                QStringLiteral("a colour is six hexadecimal digits RRGGBB, not '%1'").arg(*value));
        }
        settings.colors[slot] = *color;
    }
    OutputFormat format = OutputFormat::HtmlFont;
    if (!request.format.isEmpty()) {
        const std::optional<OutputFormat> named = FormatNamed(request.format);
        if (!named) {
            return Mistake(
                QStringLiteral("--format is %1, not '%2'").arg(FormatNameList(), request.format));
        }
        format = *named;
    }
    LengthLimit limit;
    if (!request.budget.isEmpty()) {
        const std::optional<LengthLimit> named = LimitNamed(request.budget);
        if (!named) {
            return Mistake(QStringLiteral("--budget is a number of characters from 1 to %1 or "
                                          "one of %2, not '%3'")
                               .arg(MostLimit)
                               .arg(DestinationNameList(), request.budget));
        }
        limit = *named;
    }
    if (!request.space.isEmpty()) {
        const std::optional<ColorSpace> space = ColorSpaceNamed(request.space);
        if (!space) {
            return Mistake(
                QStringLiteral("--space is %1, not '%2'").arg(ColorSpaceNameList(), request.space));
        }
        settings.space = *space;
    }
    settings.bold = request.bold;
    settings.italic = request.italic;
    settings.underline = request.underline;
    settings.strikethrough = request.strike;
    settings.lineBreaks = request.lineBreaks;
    if (!TextLongEnough(settings.text, settings.kind)) {
        return Mistake(QStringLiteral("the text needs at least %1 characters for this kind")
                           .arg(MinimumLength(settings.kind)));
    }
    if (!request.minContrast.isEmpty()) {
        bool number = false;
        const double minimum = request.minContrast.toDouble(&number);
        if (!number || !(minimum >= 1.0 && minimum <= 21.0)) { // NaN is neither
            return Mistake(QStringLiteral("--min-contrast is a ratio from 1 to 21, not '%1'")
                               .arg(request.minContrast));
        }
        const std::optional<GradientSettings> readable = WithReadableColors(settings, minimum);
        if (!readable) {
            return {3,
                    {},
                    QStringLiteral("no lightness of the gradient reaches %1 : 1 against the "
                                   "background")
                        .arg(request.minContrast)};
        }
        settings = *readable;
    }

    const GradientBuild build = BuildGradient(settings);
    // The characters are those of the first hundred code units, as in the window; a cut that
    // leaves too few for the kind would print a gradient of one or two characters, or nothing.
    if (std::cmp_less(build.characters.size(), MinimumLength(settings.kind))) {
        return Mistake(QStringLiteral("the first %1 code units of the text hold %2 "
                                      "characters; this kind needs at least %3")
                           .arg(MaxSampleChars)
                           .arg(build.characters.size())
                           .arg(MinimumLength(settings.kind)));
    }
    const FittedOutput fitted = FitOutput(build.texts, build.colors, DecorationsOf(settings),
                                          format, request.compact, limit, request.moreLoss);
    PrintResult result;
    result.output = fitted.text.toUtf8();
    if (!fitted.fits) {
        result.status = 3;
        result.error =
            QStringLiteral("over the budget: %1 %2 for %3")
                .arg(fitted.characters)
                .arg(limit.unit == LengthUnit::Utf16Units ? QStringLiteral("UTF-16 units")
                                                          : QStringLiteral("characters"))
                .arg(limit.count);
    }
    return result;
}

} // namespace tintlex
