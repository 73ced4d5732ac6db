#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace tintlex {

/// The most standard input --print reads whole (the flows that need the whole text first).
inline constexpr int MostWholeInputMiB = 8;
inline constexpr qsizetype MostWholeInput = qsizetype{MostWholeInputMiB} * 1024 * 1024;

/// What the command line asks for.
struct CommandLine {
    enum class Action {
        OpenWindow,   // the program as usual
        PrintHelp,    // --help: the usage on standard output
        PrintVersion, // --version
        PrintSocket,  // --socket-path: the socket that other programs send colours to
        PrintMarkup,  // --print: the markup on standard output, no window
        Refuse,       // a mistake: the message and the usage on standard error, status 2
    };
    Action action = Action::OpenWindow;
    QString dataDir; // --data-dir, empty when not given
    QString text;    // the usage, version or mistake to print

    /// What --print builds. Each value as given; empty when not given.
    struct PrintRequest {
        QString text;
        bool textGiven = false; // else read from standard input
        QStringList files;      // --file: read in turn, each coloured on its own ("-" standard
                                // input); none when the text or standard input is read
        QString kind, pattern, left, right, middle, background, scheme, preset, format, budget,
            space, minContrast, flow, depth, stops, css;
        bool bold = false, italic = false, underline = false, strike = false, lineBreaks = false;
        bool compact = false, moreLoss = false, dither = false;
        bool printCss = false; // the gradient as CSS instead of a text's markup
    } print;
};

/// One option of --print, as the command line reads it and --help lists it: its names (a short
/// one first where it has one, the long one last, which messages name), the name of its value
/// (empty for a switch), its help, and the field of the request that it fills.
struct PrintOption {
    QStringList names;
    QString value;
    QString help;
    QString CommandLine::PrintRequest::*text = nullptr; // a valued option's field
    bool CommandLine::PrintRequest::*flag = nullptr;    // a switch's
};
/// The options of --print, in the order --help lists them.
std::vector<PrintOption> PrintOptions();

/// The number of single-character insertions, deletions, replacements and swaps of two
/// neighbours that turn `a` into `b`, letter case aside.
int EditDistance(QStringView a, QStringView b);
/// Of `names`, the one nearest to `typed` by EditDistance, when one is near enough to be what
/// was meant (at most a third of its letters wrong, and at least one right); else empty.
QString NearestName(QStringView typed, const QStringList& names);

/// Reads the arguments (the program's name first). The toolkit's own options (-platform,
/// -style, -display and the like) are accepted and left to it.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& versionText);

} // namespace tintlex
