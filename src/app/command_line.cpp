#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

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
    help.replace(0, firstLineEnd, QStringLiteral("Usage: tintlex [options]"));
    return help;
}

} // namespace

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
        result.text = QStringLiteral("tintlex: %1\n\n").arg(parser.errorText()) + Usage(parser);
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.action = CommandLine::Action::Refuse;
        result.text = QStringLiteral("tintlex: unexpected argument '%1'\n\n")
                          .arg(parser.positionalArguments().constFirst()) +
                      Usage(parser);
        return result;
    }
    result.dataDir = parser.value(dataDir);
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::PrintHelp;
        result.text = Usage(parser);
    } else if (parser.isSet(version)) {
        result.action = CommandLine::Action::PrintVersion;
        result.text = QStringLiteral("tintlex %1\n").arg(versionText);
    } else if (parser.isSet(socketPath)) {
        result.action = CommandLine::Action::PrintSocket;
    }
    if (parser.isSet(dataDir) && result.dataDir.isEmpty()) {
        result.action = CommandLine::Action::Refuse;
        result.text = QStringLiteral("tintlex: --data-dir needs a folder\n\n") + Usage(parser);
    }
    return result;
}

} // namespace tintlex
