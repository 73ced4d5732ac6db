#include "command/command_line.h"

#include "core/gradient/gradient_settings.h"
#include "core/gradient/presets.h"
#include "core/markup/output_formats.h"
#include "core/markup/text_flow.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <algorithm>
#include <vector>

namespace tintlex {
namespace {

// What QGuiApplication and QApplication read from the command line themselves.
const char* const ToolkitValueOptions[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowicon",
    "qwindowtitle",
    "display",
    "geometry",
    "style",
    "stylesheet",
    "session",
    "name",
    "title",
    "qmljsdebugger",
};
const char* const ToolkitSwitches[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QString Usage(const QCommandLineParser& parser) {
    // The toolkit names the program by the path it was started with; the usage names the
    // command.
    QString help = parser.helpText();
    const qsizetype firstLineEnd = help.indexOf(u'\n');
    help.replace(0, firstLineEnd, QStringLiteral("Usage: tintlex [options] [--print [TEXT]]"));
    return help;
}

// A refusal: the mistake on one line, then where to read more, instead of the whole usage.
QString Refusal(const QString& message) {
    return QStringLiteral("tintlex: %1\nSee 'tintlex --help' for the options.\n").arg(message);
}

} // namespace

int EditDistance(QStringView a, QStringView b) {
    const QString x = a.toString().toCaseFolded();
    const QString y = b.toString().toCaseFolded();
    // Three rows of the table, for the swap of two neighbours.
    std::vector<int> before(static_cast<std::size_t>(y.size() + 1));
    std::vector<int> previous(before.size());
    std::vector<int> current(before.size());
    for (qsizetype j = 0; j <= y.size(); ++j) {
        previous[static_cast<std::size_t>(j)] = static_cast<int>(j);
    }
    for (qsizetype i = 1; i <= x.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const auto at = static_cast<std::size_t>(j);
            const int replace = previous[at - 1] + (x[i - 1] == y[j - 1] ? 0 : 1);
            int best = std::min({previous[at] + 1, current[at - 1] + 1, replace});
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1]) {
                best = std::min(best, before[at - 2] + 1);
            }
            current[at] = best;
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[static_cast<std::size_t>(y.size())];
}

QString NearestName(QStringView typed, const QStringList& names) {
    QString nearest;
    int best = 0;
    for (const QString& name : names) {
        const int distance = EditDistance(typed, name);
        if (nearest.isEmpty() || distance < best) {
            nearest = name;
            best = distance;
        }
    }
    const qsizetype longer = std::max(typed.size(), nearest.size());
    if (nearest.isEmpty() || best == 0 || best >= longer ||
        best > std::max<qsizetype>(1, longer / 3)) {
        return {};
    }
    return nearest;
}

std::vector<PrintOption> PrintOptions() {
    using Request = CommandLine::PrintRequest;
    const auto valued = [](QStringList names, const char* value, QString help,
                           QString Request::*field) {
        return PrintOption{std::move(names), QString::fromLatin1(value), std::move(help), field,
                           nullptr};
    };
    const auto flag = [](QStringList names, QString help, bool Request::*field) {
        return PrintOption{std::move(names), QString(), std::move(help), nullptr, field};
    };
    const auto color = [&valued](QStringList names, const char* slot, QString Request::*field) {
        return valued(std::move(names), "colour",
                      QStringLiteral("The %1 colour: RRGGBB, #RRGGBB, #rgb, a CSS name, rgb(), "
                                     "hsl() or oklch().")
                          .arg(QLatin1String(slot)),
                      field);
    };
    // The options used most have a short form too, written first as --help lists it; the long
    // name, last, is the one that messages name.
    return {
        valued({"k", "kind"}, "kind",
               KindNameList(GradientSettings{}.kind) +
                   QStringLiteral(" (stops with --stops or --css)."),
               &Request::kind),
        valued({"pattern"}, "n",
               QStringLiteral("The pattern of the kind: %1.").arg(PatternRangeList()),
               &Request::pattern),
        color({"l", "left"}, "left", &Request::left),
        color({"r", "right"}, "right", &Request::right),
        color({"m", "middle"}, "middle", &Request::middle),
        color({"background"}, "background", &Request::background),
        valued({"scheme"}, "name",
               QStringLiteral("Take colours, kind and pattern from a saved scheme, or stops, "
                              "pattern and background from a saved scheme of stops (options "
                              "given as well win)."),
               &Request::scheme),
        valued({"p", "preset"}, "name",
               QStringLiteral("Start from a ready-made gradient, its kind, pattern and colours "
                              "(options given as well win): %1.")
                   .arg(PresetNameList()),
               &Request::preset),
        flag({"bold"}, QStringLiteral("Bold."), &Request::bold),
        flag({"italic"}, QStringLiteral("Italic."), &Request::italic),
        flag({"underline"}, QStringLiteral("Underline."), &Request::underline),
        flag({"strike"}, QStringLiteral("Strike-through."), &Request::strike),
        flag({"line-breaks"},
             QStringLiteral("One element per line (font, span and tellraw, where a line break "
                            "shows nothing)."),
             &Request::lineBreaks),
        valued({"f", "format"}, "format",
               QStringLiteral("auto (default: ansi when standard output is a terminal, font "
                              "otherwise; the plain text on a terminal with NO_COLOR set or "
                              "TERM=dumb), ") +
                   FormatNameList() + u'.',
               &Request::format),
        flag({"compact"},
             QStringLiteral("Merge neighbours of one colour and write short colour codes."),
             &Request::compact),
        valued({"budget"}, "limit",
               QStringLiteral("Fit within a number of characters (1 to %1), or %2 (discord takes "
                              "--format discord; with --format irc, bytes a message).")
                   .arg(MostLimit)
                   .arg(DestinationNameList()),
               &Request::budget),
        flag({"more-loss"},
             QStringLiteral("Let the budget change colours by more than the eye just notices."),
             &Request::moreLoss),
        valued({"space"}, "space",
               ColorSpaceNameList(GradientSettings{}.space) +
                   QStringLiteral(": RGB patterns through OKLab, hue patterns through OKLCH."),
               &Request::space),
        valued({"min-contrast"}, "R",
               QStringLiteral("Move the gradient's lightness until every character has at least "
                              "R : 1 against the background, in the colours as written."),
               &Request::minContrast),
        valued({"flow"}, "flow",
               FlowNameList(Flow::Text) +
                   QStringLiteral(": one gradient over the whole text, each line its own, down "
                                  "the lines of a block, or diagonally across it. Only line "
                                  "streams: the others read the whole input first (at most %1 "
                                  "MiB).")
                       .arg(MostWholeInputMiB),
               &Request::flow),
        valued({"depth"}, "depth",
               QStringLiteral("With --format ansi: auto (default), 24, 256 or 16 colours. auto is "
                              "24 unless standard output is a terminal whose COLORTERM and TERM "
                              "say it shows 256 or 16 (16 with TERM unset or dumb)."),
               &Request::depth),
        flag({"dither"},
             QStringLiteral("With a format of few colours (ansi at 256 or 16, discord, irc, "
                            "bedrock): carry what each character's colour misses to the next, "
                            "so that a gradient keeps its steps."),
             &Request::dither),
        valued({"stops"}, "stops",
               QStringLiteral("With --kind stops: 2 to 16 colours (RRGGBB, or as --left takes "
                              "them), a position in percent after @ where wanted "
                              "(FF0000,00FF00@40,0000FF); missing positions are spread evenly, "
                              "as CSS spreads them."),
               &Request::stops),
        valued({"css"}, "css",
               QStringLiteral("The stops of a CSS linear-gradient() running left to right, or a "
                              "list of CSS colours with positions in percent (--kind stops is "
                              "implied); 'in oklab', 'in hsl' or 'in oklch' with 'increasing "
                              "hue' or 'decreasing hue' choose the pattern and --space."),
               &Request::css),
        flag({"print-css"},
             QStringLiteral("Print the gradient as a CSS linear-gradient() and exit; no text. Its "
                            "pattern and --space as a mixing clause (in oklab, in hsl or in "
                            "oklch with the hue increasing or decreasing), refused where a "
                            "browser's colours would differ noticeably."),
             &Request::printCss),
    };
}

CommandLine ParseCommandLine(const QStringList& arguments, const QString& versionText) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Colours every character of a short text and writes the markup that "
                       "shows it as a gradient."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the version and exit."));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Keep the settings, scheme and palette files in <folder> (made if "
                       "missing) instead of beside the program or in ~/.config/tintlex."),
        QStringLiteral("folder"));
    const QCommandLineOption socketPath(
        QStringLiteral("socket-path"),
        QStringLiteral("Print the path of the socket that takes colours from other programs "
                       "and exit."));
    parser.addOptions({help, version, dataDir, socketPath});
    // The options used most have a short form too, written first as --help lists it; the long
    // name, last, is the one that messages name.
    const QCommandLineOption print(
        {QStringLiteral("P"), QStringLiteral("print")},
        QStringLiteral("Print the markup for TEXT (or standard input, or the --file files) and "
                       "exit; no window."));
    const QCommandLineOption file(
        QStringLiteral("file"),
        QStringLiteral("With --print: read the text from this file ('-' for standard input) "
                       "instead; given again, each file in turn, coloured on its own."),
        QStringLiteral("file"));
    parser.addOptions({print, file});
    const std::vector<PrintOption> options = PrintOptions();
    for (const PrintOption& option : options) {
        parser.addOption(QCommandLineOption(option.names, option.help, option.value));
    }
    parser.addPositionalArgument(QStringLiteral("TEXT"), QStringLiteral("With --print: the text."),
                                 QStringLiteral("[TEXT]"));
    for (const char* name : ToolkitValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : ToolkitSwitches) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Refuse;
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) {
            result.text = Refusal(parser.errorText());
            return result;
        }
        // One line: the option as typed, the nearest that there is, and where the rest are.
        QStringList known;
        for (const QCommandLineOption* option :
             {&help, &version, &dataDir, &socketPath, &print, &file}) {
            known << option->names();
        }
        for (const PrintOption& option : options) {
            known << option.names;
        }
        const QString& typed = unknown.constFirst();
        const auto dashed = [](const QString& name) {
            return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        };
        const QString nearest = NearestName(typed, known);
        result.text =
            nearest.isEmpty()
                ? QStringLiteral("tintlex: unknown option '%1' (see tintlex --help)\n")
                      .arg(dashed(typed))
                : QStringLiteral("tintlex: unknown option '%1': did you mean %2? (see tintlex "
                                 "--help)\n")
                      .arg(dashed(typed), dashed(nearest));
        return result;
    }
    const QStringList positional = parser.positionalArguments();
    const bool printCss = parser.isSet(QStringLiteral("print-css"));
    if ((parser.isSet(print) || printCss) && positional.size() <= 1) {
        // An option given an empty value ("--middle ''", often a shell variable left unset)
        // would read as the option not given: say so instead.
        for (const PrintOption& option : options) {
            const QString& name = option.names.constLast();
            if (option.text != nullptr && parser.isSet(name) && parser.value(name).isEmpty()) {
                result.action = CommandLine::Action::Refuse;
                result.text = Refusal(QStringLiteral("--%1 needs a value").arg(name));
                return result;
            }
        }
        if (parser.values(file).contains(QString())) {
            result.action = CommandLine::Action::Refuse;
            result.text = Refusal(QStringLiteral("--file needs a value"));
            return result;
        }
        CommandLine::PrintRequest& request = result.print;
        request.files = parser.values(file);
        if (!request.files.isEmpty() && !positional.isEmpty()) {
            result.action = CommandLine::Action::Refuse;
            result.text =
                Refusal(QStringLiteral("--file and TEXT both give the text: one of them"));
            return result;
        }
        request.textGiven = positional.size() == 1;
        request.text = request.textGiven ? positional.constFirst() : QString();
        for (const PrintOption& option : options) {
            const QString& name = option.names.constLast();
            if (option.text != nullptr) {
                request.*option.text = parser.value(name);
            } else {
                request.*option.flag = parser.isSet(name);
            }
        }
        result.action = CommandLine::Action::PrintMarkup;
    } else if (!positional.isEmpty()) {
        result.action = CommandLine::Action::Refuse;
        result.text = Refusal(QStringLiteral("unexpected argument '%1'")
                                  .arg(parser.positionalArguments().constFirst()));
        return result;
    }
    result.dataDir = parser.value(dataDir);
    if (parser.isSet(help) || parser.isSet(version) || parser.isSet(socketPath)) {
        result.print = {};
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::PrintHelp;
        result.text = Usage(parser);
    } else if (parser.isSet(version)) {
        result.action = CommandLine::Action::PrintVersion;
        result.text = QStringLiteral("tintlex %1\n").arg(versionText);
    } else if (parser.isSet(socketPath)) {
        result.action = CommandLine::Action::PrintSocket;
    }
    if (result.action == CommandLine::Action::OpenWindow && !parser.isSet(print) && !printCss) {
        QStringList only{QStringLiteral("file")};
        for (const PrintOption& option : options) {
            if (option.flag != &CommandLine::PrintRequest::printCss) {
                only << option.names.constLast();
            }
        }
        for (const QString& name : only) {
            if (parser.isSet(name)) {
                result.action = CommandLine::Action::Refuse;
                result.text = Refusal(QStringLiteral("--%1 goes with --print").arg(name));
                return result;
            }
        }
    }
    if (parser.isSet(dataDir) && result.dataDir.isEmpty()) {
        result.action = CommandLine::Action::Refuse;
        result.text = Refusal(QStringLiteral("--data-dir needs a folder"));
    }
    return result;
}

} // namespace tintlex
