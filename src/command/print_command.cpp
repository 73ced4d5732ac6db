#include "command/print_command.h"

#include "core/color/css_color.h"
#include "core/files/data_paths.h"
#include "core/files/file_store.h"
#include "core/files/scheme_table.h"
#include "core/files/settings_record.h"
#include "core/files/settings_text.h"
#include "core/files/stop_scheme_file.h"
#include "core/gradient/presets.h"
#include "core/gradient/readability.h"
#include "core/markup/output_formats.h"
#include "core/markup/readable_output.h"
#include "core/markup/text_flow.h"

#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <malloc.h>
#include <optional>
#include <poll.h>
#include <unistd.h>
#include <utility>
#include <variant>

namespace tintlex {

qsizetype FirstMalformedByte(QByteArrayView bytes) {
    // The well-formed sequences of the Unicode standard's table: no overlong forms, no
    // surrogates, nothing above U+10FFFF.
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        for (int k = 1; k < length; ++k) {
            if (i + k >= bytes.size()) {
                return i;
            }
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
                return i;
            }
        }
        i += length;
    }
    return -1;
}

namespace {

PrintResult Mistake(const QString& message) {
    return {2, {}, message};
}

// A data file's bytes: empty when there is none yet, nothing (with `error` naming the file) when
// something else stands at its path or it cannot be read.
std::optional<QByteArray> ReadDataFile(const QString& path, QString& error) {
    if (DataFileAt(path, error) == DataFileState::Missing) {
        return QByteArray();
    }
    std::optional<QByteArray> bytes = ReadWholeFile(path, error);
    if (!bytes) {
        error = QStringLiteral("%1: %2").arg(path, error);
    }
    return bytes;
}

// The colours as written keep --min-contrast: a palette's colour that falls below it gives way
// to the nearest that keeps it, a budget's merged colour to the characters' own.
void KeepContrastAsWritten(PrintPlan& plan) {
    const ContrastFloor floor{plan.settings.colors[SlotBackground], *plan.minContrast};
    plan.writing.floor = floor;
    const std::optional<Palette> palette = RowOf(plan.writing.format).palette;
    plan.paletteShort = palette && !PaletteKeeps(*palette, floor);
}

// Status 3 when the format's palette has no colour that keeps --min-contrast: the output is
// written in its nearest colours all the same.
PrintResult PaletteShortfall(const PrintPlan& plan) {
    if (!plan.paletteShort || plan.plain) {
        return {};
    }
    return {3,
            {},
            QStringLiteral("no colour of %1 reaches %2 : 1 against the background; written in "
                           "the nearest colours")
                .arg(FormatName(plan.writing.format), plan.minContrastText)};
}

PrintResult NoContrast(const QString& ratio) {
    return {3,
            {},
            QStringLiteral("no lightness of the gradient reaches %1 : 1 against the background")
                .arg(ratio)};
}

// How people write a name: in any letter case, or as the window's label for it (the same in
// every language, or the Japanese one where the window translates it). Each spelling and the
// name it stands for.
using Spellings = std::vector<std::pair<QString, QString>>;

template <class Rows> Spellings SpellingsOf(const Rows& rows, bool withLabels) {
    Spellings spellings;
    for (const auto& row : rows) {
        const QString name = QString::fromUtf16(row.name);
        spellings.emplace_back(name, name);
        if constexpr (requires { row.label; }) {
            if (withLabels) {
                spellings.emplace_back(QString::fromUtf8(row.label), name);
            }
        }
    }
    return spellings;
}

QStringList NamesOf(const Spellings& spellings) {
    QStringList names;
    for (const auto& [spelling, name] : spellings) {
        if (!names.contains(name)) {
            names << name;
        }
    }
    return names;
}

// The name `typed` stands for: the one name whose spelling it is, letter case aside; else
// `typed` as it is (the look-up then refuses it).
QString NameSpelled(const QString& typed, const Spellings& spellings) {
    const QString trimmed = typed.trimmed();
    QString found;
    for (const auto& [spelling, name] : spellings) {
        if (trimmed.compare(spelling, Qt::CaseInsensitive) == 0) {
            if (!found.isEmpty() && found != name) {
                return typed; // two names spelled alike: neither is meant for sure
            }
            found = name;
        }
    }
    return found.isEmpty() ? typed : found;
}

Spellings FlowSpellings() {
    return SpellingsOf(Flows, false);
}
Spellings PresetSpellings() {
    return SpellingsOf(Presets, true);
}
Spellings KindSpellings() {
    return SpellingsOf(Kinds, true);
}
Spellings FormatSpellings() {
    Spellings spellings = SpellingsOf(Formats, true);
    spellings.emplace_back(QStringLiteral("auto"), QStringLiteral("auto"));
    return spellings;
}
Spellings SpaceSpellings() {
    return SpellingsOf(ColorSpaces, false);
}
const Spellings DepthSpellings = {{"auto", "auto"}, {"24", "24"}, {"256", "256"}, {"16", "16"}};

// The end of a refusal of a name: the nearest that there is, and where the others are listed.
QString HintFor(const QString& typed, const Spellings& spellings) {
    const QString nearest = NearestName(typed.trimmed(), NamesOf(spellings));
    return nearest.isEmpty()
               ? QStringLiteral(" (see tintlex --help)")
               : QStringLiteral(": did you mean %1? (see tintlex --help)").arg(nearest);
}

// A colour as the window's Color field takes it: RRGGBB, #RRGGBB, #rgb, a CSS name, rgb(),
// hsl(), oklch() and the rest that CSS reads; opaque only.
std::optional<Color> OptionColor(const QString& text) {
    QString error;
    return TypedColor(text, &error);
}

// --stops with its colours written as the Color field takes them, turned into the RRGGBB that
// the stops' reader takes: commas inside a colour's parentheses belong to it. A colour that
// does not read is left as it is, for the reader to refuse.
QString StopsInHex(const QString& stops) {
    QStringList items;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= stops.size(); ++i) {
        if (i == stops.size() || (stops[i] == u',' && depth == 0)) {
            items << stops.mid(start, i - start);
            start = i + 1;
        } else if (stops[i] == u'(') {
            ++depth;
        } else if (stops[i] == u')') {
            depth = std::max(0, depth - 1);
        }
    }
    for (QString& item : items) {
        const qsizetype at = item.lastIndexOf(u'@');
        const QString color = at < 0 ? item : item.left(at);
        if (const std::optional<Color> read = OptionColor(color)) {
            item = HashHexRgb(*read).mid(1) + (at < 0 ? QString() : item.mid(at));
        }
    }
    return items.join(u',');
}

// The request with its names as the tables spell them.
CommandLine::PrintRequest InTableSpelling(CommandLine::PrintRequest request) {
    request.flow = NameSpelled(request.flow, FlowSpellings());
    request.preset = NameSpelled(request.preset, PresetSpellings());
    request.kind = NameSpelled(request.kind, KindSpellings());
    request.format = NameSpelled(request.format, FormatSpellings());
    request.space = NameSpelled(request.space, SpaceSpellings());
    request.depth = NameSpelled(request.depth, DepthSpellings);
    request.stops = StopsInHex(request.stops);
    // The destinations' names are all lower case.
    request.budget = request.budget.toLower();
    return request;
}

// The gradient a terminal shows when the command line names none: the window's last one when
// the data folder has a settings file, else the rainbow preset, which reads on a dark and a
// light terminal alike (the first run's black to white would hide its first letters on a dark
// one). A settings file that cannot be read leaves the gradient as it was.
GradientSettings TerminalGradient(GradientSettings settings, const QString& dataFolder) {
    const QString path = DataPaths::in({}, dataFolder).settings;
    QString error;
    if (!DataFolderUsable(dataFolder, error)) {
        return settings;
    }
    const DataFileState state = DataFileAt(path, error);
    if (state == DataFileState::Missing) {
        return WithPreset(settings, *PresetNamed(u"rainbow"));
    }
    const std::optional<QByteArray> bytes =
        state == DataFileState::Regular ? ReadWholeFile(path, error) : std::nullopt;
    if (!bytes) {
        return settings;
    }
    const SettingsRecord record = ReadSettings(SettingsText(*bytes));
    std::copy(record.patterns.begin(), record.patterns.end(), settings.patternByKind.begin());
    settings.colors = record.colors;
    settings.space = record.space;
    settings.kind = IsDesignedKind(record.kind) ? static_cast<GradientKind>(record.kind) : TwoColor;
    if (record.stops) {
        settings.stops = record.stops->stops;
        settings.patternByKind[Stops] = record.stops->pattern;
        if (record.stops->chosen) {
            settings.kind = Stops;
        }
    }
    return settings;
}

// The text read as UTF-8, or nothing when it is not: a malformed byte, an encoded surrogate,
// or a NUL (which no destination takes and a terminal would not show) is a mistake, never
// a silent U+FFFD or a NUL copied into the output.
// `offset` is where `bytes` start in standard input, for the message.
std::optional<QString> TextOf(QByteArrayView bytes, QString& error, qint64 offset = 0) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        error = QStringLiteral("standard input is not UTF-8 text (byte %1)")
                    .arg(offset + FirstMalformedByte(bytes));
        return std::nullopt;
    }
    return text;
}

// The text as it is, for a terminal that wants no colour: a control character other than TAB
// and a line end shown as its picture, as the terminal formats show it, so that no text acts on
// the terminal.
QByteArray PlainText(QStringView text) {
    QString shown = text.toString();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t unit = shown[i].unicode();
        if (unit == u'\t' || unit == u'\n' ||
            (unit == u'\r' && i + 1 < shown.size() && shown[i + 1] == u'\n')) {
            continue;
        }
        if (unit < 0x20) {
            shown[i] = QChar(static_cast<char16_t>(0x2400 + unit));
        } else if (unit == 0x7F) {
            shown[i] = QChar(u'\u2421');
        } else if (unit >= 0x80 && unit < 0xA0) {
            shown[i] = QChar::ReplacementCharacter;
        }
    }
    return shown.toUtf8();
}

} // namespace

std::optional<OutputFormat> AutoFormatFor(const OutputTerminal& output) {
    if (!output.isTerminal) {
        return OutputFormat::HtmlFont;
    }
    if (output.noColor || output.term == u"dumb") {
        return std::nullopt;
    }
    return OutputFormat::Ansi;
}

int ColorDepthOf(const OutputTerminal& output) {
    if (!output.isTerminal || output.colorTerm == u"truecolor" || output.colorTerm == u"24bit") {
        return 24;
    }
    // A terminal that names no kind, or calls itself dumb (an editor's shell window), gets the
    // plainest colour codes, those that the most of them show.
    if (output.term.isEmpty() || output.term == u"dumb") {
        return 16;
    }
    if (output.term.contains(u"256color")) {
        return 256;
    }
    // Terminals that name themselves without a colour count show the 16 system colours.
    static const QStringList sixteen = {"linux", "xterm",  "xterm-color", "screen",
                                        "tmux",  "vt100",  "vt220",       "rxvt",
                                        "ansi",  "cygwin", "putty",       "konsole"};
    return sixteen.contains(output.term) ? 16 : 24;
}

// The gradient as CSS: its stops, or the kind's colours at the ends (and the middle), mixed
// as the pattern and colour space fill the runs between them, where CSS can say so.
PrintResult CssOf(const GradientSettings& settings) {
    std::vector<ColorStop> stops = settings.stops;
    StopsFill fill{settings.stopsMode(), settings.space};
    if (settings.kind != Stops) {
        if (settings.kind != TwoColor && settings.kind != ThreeColor) {
            return Mistake(QStringLiteral("--print-css: alternating colours are no CSS gradient"));
        }
        // One mixing runs through the whole gradient: a three-colour pattern whose halves are
        // filled alike.
        const int pattern = settings.pattern();
        const int mode = settings.kind == ThreeColor ? pattern / 3 : pattern;
        if (settings.kind == ThreeColor && pattern % 3 != mode) {
            return Mistake(QStringLiteral("--print-css: CSS mixes a whole gradient one way, and "
                                          "this pattern fills its two halves differently"));
        }
        fill.mode = static_cast<SegmentMode>(mode);
        stops.push_back({settings.colors[SlotLeft], 0.0});
        if (settings.kind == ThreeColor) {
            stops.push_back({settings.colors[SlotMiddle], 50.0});
        }
        stops.push_back({settings.colors[SlotRight], 100.0});
    }
    QString why;
    const std::optional<CssMixing> mixing = CssMixingOf(stops, fill, &why);
    if (!mixing) {
        return Mistake(QStringLiteral("--print-css: %1").arg(why));
    }
    std::vector<CssStop> written;
    written.reserve(stops.size());
    for (const ColorStop& stop : stops) {
        written.push_back({stop.color, stop.position});
    }
    PrintResult result;
    result.output = (WriteCssGradient(written, *mixing) + u'\n').toUtf8();
    return result;
}

std::variant<PrintPlan, PrintResult> PlanPrint(const CommandLine::PrintRequest& given,
                                               const QString& dataFolder,
                                               const OutputTerminal& output) {
    const CommandLine::PrintRequest request = InTableSpelling(given);
    PrintPlan plan;
    GradientSettings& settings = plan.settings;
    if (!request.flow.isEmpty()) {
        const std::optional<Flow> flow = FlowNamed(request.flow);
        if (!flow) {
            return Mistake(
                QStringLiteral("--flow is %1, not '%2'").arg(FlowNameList(), request.flow) +
                HintFor(request.flow, FlowSpellings()));
        }
        plan.flow = *flow;
    }

    if (!request.preset.isEmpty() && !request.scheme.isEmpty()) {
        return Mistake(QStringLiteral("--preset and --scheme both give the colours: one of them"));
    }
    bool stopScheme = false; // the scheme or preset named is one of colour stops
    const QString* const gradientOptions[] = {&request.left,       &request.right,  &request.middle,
                                              &request.background, &request.scheme, &request.preset,
                                              &request.kind,       &request.stops,  &request.css};
    // Coloured text only: --print-css writes the same gradient wherever its output goes.
    if (output.isTerminal && !request.printCss &&
        std::all_of(std::begin(gradientOptions), std::end(gradientOptions),
                    [](const QString* given) { return given->isEmpty(); })) {
        settings = TerminalGradient(settings, dataFolder);
        stopScheme = settings.kind == Stops;
    }
    if (!request.scheme.isEmpty()) {
        // The scheme files with the window's own checks: the folder the user's, and nothing but
        // a regular file read (a FIFO in its place would block for ever). The designed schemes
        // first, then those of colour stops.
        const DataPaths paths = DataPaths::in({}, dataFolder);
        QString error;
        if (!DataFolderUsable(dataFolder, error)) {
            return PrintResult{1, {}, error};
        }
        std::optional<QByteArray> bytes = ReadDataFile(paths.schemes, error);
        if (!bytes) {
            return PrintResult{1, {}, error};
        }
        // None saved yet when the file is missing.
        const SchemeTable schemes = SchemeTable::fromBytes(bytes->left(SchemeTable::FileBytes));
        const QString name = request.scheme.trimmed();
        const qsizetype found = schemes.listedNames().indexOf(name);
        if (found >= 0) {
            const ColorScheme& scheme = schemes.entry(static_cast<int>(found));
            settings.colors = scheme.colors;
            if (IsDesignedKind(scheme.kind)) {
                settings.kind = static_cast<GradientKind>(scheme.kind);
                if (scheme.pattern >= 0 && scheme.pattern <= MaxPatternOfKind[settings.kind]) {
                    settings.patternByKind[settings.kind] = scheme.pattern;
                }
            }
        } else {
            bytes = ReadDataFile(paths.stopSchemes, error);
            if (!bytes) {
                return PrintResult{1, {}, error};
            }
            const std::optional<StopSchemeTable> stopSchemes = StopSchemeTable::fromBytes(*bytes);
            if (!stopSchemes) {
                return PrintResult{
                    1,
                    {},
                    QStringLiteral("%1: not a file of stop schemes (its first line "
                                   "is not '%2'); it is left untouched")
                        .arg(paths.stopSchemes, QLatin1String(StopSchemeTable::FirstLine))};
            }
            const qsizetype stopsFound = stopSchemes->listedNames().indexOf(name);
            if (stopsFound < 0) {
                QString message = QStringLiteral("no scheme named '%1' in %2 or %3")
                                      .arg(request.scheme, paths.schemes, paths.stopSchemes);
                if (const auto unread = stopSchemes->keptLines().size(); unread > 0) {
                    message += QStringLiteral(" (%1 of its lines %2 not read as a scheme)")
                                   .arg(unread)
                                   .arg(unread == 1 ? QStringLiteral("is") : QStringLiteral("are"));
                }
                return Mistake(message);
            }
            const StopScheme& scheme = stopSchemes->entry(static_cast<int>(stopsFound));
            settings.kind = Stops;
            settings.stops = scheme.stops;
            settings.patternByKind[Stops] = static_cast<std::int16_t>(scheme.pattern);
            settings.colors[SlotBackground] = scheme.background;
            stopScheme = true;
        }
    }
    if (!request.preset.isEmpty()) {
        const PresetRow* preset = PresetNamed(request.preset);
        if (preset == nullptr) {
            return Mistake(
                QStringLiteral("--preset is %1, not '%2'").arg(PresetNameList(), request.preset) +
                HintFor(request.preset, PresetSpellings()));
        }
        settings = WithPreset(settings, *preset);
        stopScheme = preset->kind == Stops;
    }
    // Colour stops: their runs filled red-green-blue, or with the hue running down or up.
    const bool fromCss = !request.css.isEmpty();
    if (!request.kind.isEmpty()) {
        const std::optional<GradientKind> kind = KindNamed(request.kind);
        if (!kind) {
            return Mistake(
                QStringLiteral("--kind is %1, not '%2'").arg(KindNameList(), request.kind) +
                HintFor(request.kind, KindSpellings()));
        }
        if (stopScheme && *kind != Stops) {
            return Mistake(QStringLiteral("--kind %1: the %2 '%3' is a gradient of colour stops")
                               .arg(request.kind,
                                    request.preset.isEmpty() ? QStringLiteral("scheme")
                                                             : QStringLiteral("preset"),
                                    request.preset.isEmpty() ? request.scheme : request.preset));
        }
        settings.kind = *kind;
    } else if (fromCss) {
        settings.kind = Stops;
    }
    const bool stopsKind = settings.kind == Stops;
    if (fromCss && !request.stops.isEmpty()) {
        return Mistake(QStringLiteral("--css and --stops both give stops: one of them"));
    }
    if (fromCss && !stopsKind) {
        return Mistake(QStringLiteral("--css goes with --kind stops"));
    }
    if (stopsKind != (fromCss || !request.stops.isEmpty() || stopScheme)) {
        return Mistake(stopsKind ? QStringLiteral("--kind stops needs --stops or --css")
                                 : QStringLiteral("--stops goes with --kind stops"));
    }
    if (fromCss) {
        QString error;
        CssMixing mixing = CssMixing::Srgb;
        const std::vector<CssStop> read = ParseCssStops(request.css, &error, &mixing);
        if (read.empty()) {
            return Mistake(QStringLiteral("--css: %1").arg(error));
        }
        std::vector<Color> colors;
        std::vector<std::optional<double>> positions;
        for (const CssStop& stop : read) {
            colors.push_back(stop.color);
            positions.push_back(stop.position);
        }
        settings.stops = FilledStops(colors, positions);
        // A clause choosing the mixing chooses the pattern and the colour space.
        if (mixing != CssMixing::Srgb) {
            if (!request.pattern.isEmpty() || !request.space.isEmpty()) {
                return Mistake(QStringLiteral("--css chooses the pattern and --space with '%1': "
                                              "leave --pattern and --space out")
                                   .arg(CssMixingClause(mixing)));
            }
            const std::optional<StopsFill> fill = StopsFillOf(settings.stops, mixing, &error);
            if (!fill) {
                return Mistake(QStringLiteral("--css: %1").arg(error));
            }
            settings.patternByKind[settings.kind] = static_cast<std::int16_t>(fill->mode);
            settings.space = fill->space;
        }
    } else if (!request.stops.isEmpty()) {
        QString error;
        settings.stops = StopsFromText(request.stops, &error);
        if (settings.stops.empty()) {
            return Mistake(QStringLiteral("--stops: %1").arg(error));
        }
    }
    if (!request.pattern.isEmpty()) {
        // Patterns count from 1, as the window numbers its thumbnails. A 0 is most likely a
        // script written when they counted from 0, so the refusal says so.
        bool number = false;
        const int pattern = request.pattern.toInt(&number);
        const int most = MaxPatternOfKind[settings.kind] + 1;
        if (!number || pattern < 1 || pattern > most) {
            QString refusal = QStringLiteral("--pattern for this kind is 1 to %1, not '%2'")
                                  .arg(most)
                                  .arg(request.pattern);
            if (number && pattern == 0) {
                refusal += QStringLiteral(" (patterns count from 1, as in the window: "
                                          "what was 0 is 1, 1 is 2 and so on)");
            }
            return Mistake(refusal);
        }
        settings.patternByKind[settings.kind] = static_cast<std::int16_t>(pattern - 1);
    }
    const std::pair<const QString*, ColorSlot> slots[] = {{&request.left, SlotLeft},
                                                          {&request.right, SlotRight},
                                                          {&request.middle, SlotMiddle},
                                                          {&request.background, SlotBackground}};
    for (const auto& [value, slot] : slots) {
        if (value->isEmpty()) {
            continue;
        }
        const std::optional<Color> color = OptionColor(*value);
        if (!color) {
            return Mistake(QStringLiteral("a colour is six hexadecimal digits RRGGBB (or #RRGGBB, "
                                          "#rgb, a CSS name, rgb(), hsl(), oklch(), opaque), not "
                                          "'%1' (see tintlex --help)")
                               .arg(*value));
        }
        settings.colors[slot] = *color;
    }
    // --format auto, the default, follows where the output goes.
    const bool autoFormat = request.format.isEmpty() || request.format == u"auto";
    if (autoFormat) {
        const std::optional<OutputFormat> chosen = AutoFormatFor(output);
        // The plain text is checked as a terminal's colours would be, so that the options of a
        // terminal (--depth, --dither) still go with it.
        plan.plain = !chosen;
        plan.writing.format = chosen.value_or(OutputFormat::Ansi);
    } else {
        const std::optional<OutputFormat> named = FormatNamed(request.format);
        if (!named) {
            return Mistake(QStringLiteral("--format is auto (default), %1, not '%2'")
                               .arg(FormatNameList(), request.format) +
                           HintFor(request.format, FormatSpellings()));
        }
        plan.writing.format = *named;
    }
    if (!request.budget.isEmpty()) {
        // A destination that shows colours in one format only takes that format.
        const NamedDestination* destination = DestinationNamed(request.budget);
        if (destination != nullptr) {
            if (autoFormat) {
                plan.writing.format = FormatFor(*destination, plan.writing.format);
            } else if (!TakesFormat(*destination, plan.writing.format)) {
                return Mistake(QStringLiteral("--budget %1 goes with --format %2: it shows no "
                                              "other colours")
                                   .arg(request.budget,
                                        FormatName(FormatFor(*destination, plan.writing.format))));
            }
        }
    }
    if (request.dither && !RowOf(plan.writing.format).palette &&
        plan.writing.format != OutputFormat::Ansi) {
        // ANSI at 24 bits, as --depth auto may choose, shows every colour: nothing to dither.
        QStringList few;
        for (const FormatRow& row : Formats) {
            if (row.palette || row.format == OutputFormat::Ansi) {
                few << QString::fromUtf16(row.name);
            }
        }
        return Mistake(QStringLiteral("--dither goes with a format of few colours: %1")
                           .arg(JoinedAsList(few)));
    }
    struct AskedDecoration {
        bool asked;
        DecorationFlag flag;
        const char* option;
    };
    for (const AskedDecoration& decoration :
         {AskedDecoration{request.bold, ShowsBold, "--bold"},
          AskedDecoration{request.italic, ShowsItalic, "--italic"},
          AskedDecoration{request.underline, ShowsUnderline, "--underline"},
          AskedDecoration{request.strike, ShowsStrikethrough, "--strike"}}) {
        if (decoration.asked && (RowOf(plan.writing.format).shows & decoration.flag) == 0) {
            return Mistake(
                QStringLiteral("%1 does not show in %2")
                    .arg(QLatin1String(decoration.option), FormatName(plan.writing.format)));
        }
    }
    if (request.lineBreaks && (RowOf(plan.writing.format).shows & TakesLineBreaks) == 0) {
        QStringList taking;
        for (const FormatRow& row : Formats) {
            if ((row.shows & TakesLineBreaks) != 0) {
                taking << QString::fromUtf16(row.name);
            }
        }
        return Mistake(QStringLiteral("--line-breaks shows in %1 as a line break after every "
                                      "character: it goes with %2")
                           .arg(FormatName(plan.writing.format), JoinedAsList(taking)));
    }
    if (!request.depth.isEmpty() || plan.writing.format == OutputFormat::Ansi) {
        const QString depth = request.depth.isEmpty() ? QStringLiteral("auto") : request.depth;
        if (plan.writing.format != OutputFormat::Ansi) {
            return Mistake(QStringLiteral("--depth goes with --format ansi"));
        }
        if (depth != u"auto" && depth != u"24" && depth != u"256" && depth != u"16") {
            return Mistake(QStringLiteral("--depth is auto, 24, 256 or 16, not '%1'").arg(depth) +
                           HintFor(depth, DepthSpellings));
        }
        const int colors = depth == u"auto" ? ColorDepthOf(output) : depth.toInt();
        plan.writing.format = colors == 256  ? OutputFormat::Ansi256
                              : colors == 16 ? OutputFormat::Ansi16
                                             : OutputFormat::Ansi;
    }
    if (!request.budget.isEmpty()) {
        if (plan.flow != Flow::Text) {
            return Mistake(QStringLiteral("--budget goes with --flow text only"));
        }
        // A number is a limit of one's own in characters, whatever destination has it.
        bool number = false;
        const int count = request.budget.toInt(&number);
        const NamedDestination* destination = DestinationNamed(request.budget);
        if (number ? count < 1 || count > MostLimit : destination == nullptr) {
            return Mistake(QStringLiteral("--budget is a number of characters from 1 to %1 or "
                                          "one of %2, not '%3'")
                               .arg(MostLimit)
                               .arg(DestinationNameList(), request.budget));
        }
        plan.limit = number ? OwnLimit(count) : LimitOf(*destination);
    }
    if (!request.space.isEmpty()) {
        const std::optional<ColorSpace> space = ColorSpaceNamed(request.space);
        if (!space) {
            return Mistake(
                QStringLiteral("--space is %1, not '%2'").arg(ColorSpaceNameList(), request.space) +
                HintFor(request.space, SpaceSpellings()));
        }
        settings.space = *space;
    }
    settings.bold = request.bold;
    settings.italic = request.italic;
    settings.underline = request.underline;
    settings.strikethrough = request.strike;
    settings.lineBreaks = request.lineBreaks;
    plan.writing.compact = request.compact;
    plan.writing.dither = request.dither;
    plan.moreLoss = request.moreLoss;
    if (!request.minContrast.isEmpty()) {
        bool number = false;
        const double minimum = request.minContrast.toDouble(&number);
        if (!number || !(minimum >= 1.0 && minimum <= 21.0)) { // NaN is neither
            return Mistake(QStringLiteral("--min-contrast is a ratio from 1 to 21, not '%1'")
                               .arg(request.minContrast));
        }
        plan.minContrast = minimum;
        plan.minContrastText = request.minContrast;
        KeepContrastAsWritten(plan);
        if (plan.flow != Flow::Text) {
            // Lines and blocks take their colours from one gradient: checked at a hundred
            // places along it, as the window checks its own.
            GradientSettings probe = settings;
            probe.text = QString(MaxSampleChars, u'x');
            const std::optional<GradientSettings> readable = WithReadableColors(probe, minimum);
            if (!readable) {
                return NoContrast(request.minContrast);
            }
            settings.colors = readable->colors;
            settings.stops = readable->stops; // the stops kind's colours
        }
    }
    if (request.printCss) {
        return CssOf(plan.settings);
    }
    return plan;
}

PrintResult PrintWhole(const PrintPlan& plan, const QString& text) {
    QByteArray output;
    PrintResult result =
        PrintWhole(plan, text, [&output](QByteArrayView piece) { output += piece; });
    result.output = std::move(output);
    return result;
}

PrintResult PrintWhole(const PrintPlan& plan, const QString& text, const PrintSink& write) {
    if (text.contains(QChar(u'\0'))) {
        return Mistake(QStringLiteral("the text holds a NUL character"));
    }
    if (plan.plain) {
        write(PlainText(text));
        return {};
    }
    if (plan.flow != Flow::Text) {
        ColorBlock(text, plan.flow, plan.settings, plan.writing,
                   [&write](QStringView piece) { write(piece.toUtf8()); });
        return PaletteShortfall(plan);
    }
    if (text.isEmpty()) {
        return PaletteShortfall(plan); // nothing to colour, as a filter passes on nothing
    }
    // Any text is coloured, fewer characters than the kind's fewest (which the window keeps)
    // included: one takes the gradient's start, two its ends.
    GradientSettings settings = plan.settings;
    settings.text = text;
    if (plan.minContrast) {
        const std::optional<GradientSettings> readable =
            WithReadableColors(settings, *plan.minContrast);
        if (!readable) {
            return NoContrast(plan.minContrastText);
        }
        settings = *readable;
    }
    const FittedOutput fitted =
        ColorText(settings.text, settings, plan.writing, plan.limit, plan.moreLoss, write);
    PrintResult result = PaletteShortfall(plan);
    if (!fitted.fits) {
        result.status = 3;
        result.error =
            QStringLiteral("over the budget: %1 %2 for %3")
                .arg(fitted.characters)
                .arg(plan.writing.format == OutputFormat::Irc ? QStringLiteral("bytes in a message")
                     : plan.limit.unit == LengthUnit::Utf16Units ? QStringLiteral("UTF-16 units")
                                                                 : QStringLiteral("characters"))
                .arg(plan.limit.count);
    }
    return result;
}

QByteArray PrintLine(const PrintPlan& plan, QStringView line) {
    if (plan.plain) {
        return PlainText(line);
    }
    return ColorLine(line, plan.settings, plan.writing).toUtf8();
}

namespace {

// The whole input as the plan's flow prints it, handed to `write`.
PrintResult PrintInput(const PrintPlan& plan, const QByteArray& input, const PrintSink& write) {
    QString error;
    std::optional<QString> text = TextOf(input, error);
    if (!text) {
        return Mistake(error);
    }
    QByteArray ending;
    if (plan.flow == Flow::Text && text->endsWith(u'\n')) {
        // One line ending at the end is the input's last line's, not the text's: the output
        // ends with it, as a filter's output ends as its input did.
        ending = text->endsWith(QLatin1String("\r\n")) ? "\r\n" : "\n";
        text->chop(ending.size());
    }
    bool wrote = false;
    PrintResult result = PrintWhole(plan, *text, [&write, &wrote](QByteArrayView piece) {
        wrote = true;
        write(piece);
    });
    if (!ending.isEmpty() && (wrote || result.status == 0)) {
        write(ending);
    }
    return result;
}

// Reads what `input` has: false at its end or on a failure (`error` then says which).
bool ReadSome(int input, QByteArray& into, QString& error, bool& ended) {
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(input, chunk, sizeof chunk);
        if (got > 0) {
            into.append(chunk, got);
            return true;
        }
        if (got == 0) {
            ended = true;
            return false;
        }
        if (errno != EINTR) {
            error = QStringLiteral("standard input: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
}

// Whether more input is there to read at once.
bool InputWaiting(int input) {
    pollfd waiting{input, POLLIN, 0};
    return ::poll(&waiting, 1, 0) > 0;
}

void Write(std::FILE* output, QByteArrayView bytes) {
    // An empty piece (the line end of a text that has none) may have no data at all, and
    // fwrite takes no null pointer.
    if (!bytes.isEmpty()) {
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), output);
    }
}

// Whether writing to `output` failed (a full disk, a closed file); `error` then says why. The
// reason is the errno of the failed write, taken at once. A reader that stopped reading (a
// closed pipe, as `| head` closes it) is no error to tell: the program ends quietly.
bool WriteFailed(std::FILE* output, QString& error) {
    if (std::ferror(output) == 0) {
        return false;
    }
    const int reason = errno;
    error = reason == EPIPE ? QString()
                            : QStringLiteral("standard output: %1")
                                  .arg(QString::fromLocal8Bit(std::strerror(reason)));
    return true;
}

// A line of the line flow as text: bytes that are not UTF-8 and NULs (which no destination
// takes and a terminal would not show) each become U+FFFD, and `wrong` says what the first of
// them was. `offset` is where `bytes` start in standard input, for the message.
QString RepairedLine(QByteArrayView bytes, qint64 offset, QString& wrong) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        wrong =
            QStringLiteral("is not UTF-8 text (byte %1)").arg(offset + FirstMalformedByte(bytes));
    }
    if (text.contains(QChar(u'\0'))) {
        if (wrong.isEmpty()) {
            wrong = QStringLiteral("holds a NUL character");
        }
        text.replace(QChar(u'\0'), QChar::ReplacementCharacter);
    }
    return text;
}

// Where a piece of at most `most` bytes of a longer line ends: never inside a character's UTF-8
// nor between a CR and the line feed that may follow it.
qsizetype PieceEnd(QByteArrayView bytes, qsizetype most) {
    qsizetype end = most;
    for (int back = 0; back < 3 && end > 1 && (bytes[end] & 0xC0) == 0x80; ++back) {
        --end;
    }
    if (end > 1 && bytes[end - 1] == '\r') {
        --end;
    }
    return end;
}

// The most of a line over the limit that is coloured as one gradient, so that its markup stays
// bounded whatever the format.
constexpr qsizetype OverlongPiece = qsizetype{1} << 20;

} // namespace

int FilterPrint(const PrintPlan& plan, int input, std::FILE* output, QString& error) {
    // Each line's markup is allocated and freed again: keep the freed memory instead of giving
    // it back to the system (and asking again) once per line.
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    QByteArray pending;
    bool ended = false;
    if (!Flows[static_cast<std::size_t>(plan.flow)].lineByLine) {
        while (pending.size() <= MostWholeInput && ReadSome(input, pending, error, ended)) {
        }
        if (!ended) {
            if (error.isEmpty()) {
                error =
                    QStringLiteral("standard input is over %1 MiB, the most --flow %2 reads "
                                   "whole; --flow line colours any length")
                        .arg(MostWholeInputMiB)
                        .arg(QString::fromUtf16(Flows[static_cast<std::size_t>(plan.flow)].name));
                return 2;
            }
            return 1;
        }
        const PrintResult result =
            PrintInput(plan, pending, [output](QByteArrayView piece) { Write(output, piece); });
        std::fflush(output);
        if (WriteFailed(output, error)) {
            return 1;
        }
        error = result.error;
        return result.status;
    }

    qint64 lineNumber = 0;
    qint64 consumed = 0;   // bytes of standard input before `pending`
    qsizetype start = 0;   // where the next line starts in `pending`
    bool repaired = false; // a line was passed on repaired: said once, and status 2 at the end
    bool inPieces = false; // the line being read is over the limit, its start written already
    // A line that is not text, or too long, is passed on coloured as the others, with U+FFFD in
    // place of what is not text, and the stream goes on; the first is named on standard error.
    const auto tell = [&repaired, &lineNumber](const QString& wrong) {
        if (repaired || wrong.isEmpty()) {
            return;
        }
        repaired = true;
        const QString note =
            QStringLiteral("tintlex: line %1 of standard input %2: passed on with U+FFFD for "
                           "what is not text, as any later line that is not UTF-8, holds a NUL "
                           "or is over %3 MiB (in pieces); the status will be 2\n")
                .arg(lineNumber)
                .arg(wrong)
                .arg(MostWholeInputMiB);
        std::fputs(note.toLocal8Bit().constData(), stderr);
    };
    const auto writeLine = [&](QByteArrayView bytes, qint64 offset) {
        QString wrong;
        const QString line = RepairedLine(bytes, offset, wrong);
        tell(wrong);
        Write(output, PrintLine(plan, line));
    };
    const auto writePieces = [&](QByteArrayView bytes, qint64 offset) {
        while (!bytes.isEmpty()) {
            const qsizetype end =
                bytes.size() > OverlongPiece ? PieceEnd(bytes, OverlongPiece) : bytes.size();
            writeLine(bytes.first(end), offset);
            bytes = bytes.sliced(end);
            offset += end;
        }
    };
    for (;;) {
        qsizetype end = pending.indexOf('\n', start);
        if (end < 0) {
            pending.remove(0, start);
            consumed += start;
            start = 0;
            if (pending.size() > MostWholeInput) {
                // Its start on at once, a gradient to each piece, never held whole.
                if (!inPieces) {
                    ++lineNumber;
                    inPieces = true;
                    tell(QStringLiteral("is over %1 MiB").arg(MostWholeInputMiB));
                }
                const qsizetype pieceEnd = PieceEnd(pending, MostWholeInput);
                writePieces(QByteArrayView(pending).first(pieceEnd), consumed);
                start = pieceEnd;
                continue;
            }
            if (!InputWaiting(input)) {
                std::fflush(output); // what is coloured shows before the wait for more
            }
            if (WriteFailed(output, error)) {
                return 1; // nothing more would reach its reader
            }
            if (ReadSome(input, pending, error, ended)) {
                continue;
            }
            if (!ended) {
                return 1;
            }
            if (pending.isEmpty()) {
                break;
            }
            end = pending.size(); // the last line, without a line break
        }
        if (!inPieces) {
            ++lineNumber;
        }
        const bool hasBreak = end < pending.size();
        const qsizetype textEnd =
            hasBreak && end > start && pending[end - 1] == '\r' ? end - 1 : end;
        // The rest of a line written in pieces is more pieces; an empty rest adds nothing.
        const QByteArrayView text = QByteArrayView(pending).sliced(start, textEnd - start);
        if (inPieces) {
            writePieces(text, consumed + start);
        } else {
            writeLine(text, consumed + start);
        }
        inPieces = false;
        Write(output, pending.sliced(textEnd, end + (hasBreak ? 1 : 0) - textEnd));
        start = end + (hasBreak ? 1 : 0);
        if (!hasBreak) {
            break;
        }
    }
    std::fflush(output);
    if (WriteFailed(output, error)) {
        return 1;
    }
    // A line passed on repaired says more than a palette that falls short: its status wins,
    // while the shortfall is still told.
    const PrintResult shortfall = PaletteShortfall(plan);
    error = shortfall.error;
    return repaired ? 2 : shortfall.status;
}

PrintResult RunPrint(const CommandLine::PrintRequest& request, const QString& dataFolder,
                     const QByteArray& standardInput, const OutputTerminal& output) {
    std::variant<PrintPlan, PrintResult> planned = PlanPrint(request, dataFolder, output);
    if (PrintResult* mistake = std::get_if<PrintResult>(&planned)) {
        return *mistake;
    }
    const PrintPlan& plan = std::get<PrintPlan>(planned);
    if (request.textGiven) {
        return PrintWhole(plan, request.text);
    }
    QByteArray printed;
    PrintResult result =
        PrintInput(plan, standardInput, [&printed](QByteArrayView piece) { printed += piece; });
    result.output = std::move(printed);
    return result;
}

} // namespace tintlex
