#pragma once

#include "command/command_line.h"
#include "core/gradient/gradient_settings.h"
#include "core/markup/output_formats.h"
#include "core/markup/text_flow.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdio>
#include <functional>
#include <optional>
#include <variant>

namespace tintlex {

struct PrintResult {
    int status = 0;    // 0; 2 for a mistake in the request; 3 over the budget or short of
                       // --min-contrast (printed all the same where a palette falls short)
    QByteArray output; // the markup, UTF-8, exactly as the copy button copies it
    QString error;     // the mistake, for standard error
};

/// What --print is to do, its options read and checked, before any text.
struct PrintPlan {
    GradientSettings settings; // the text not yet set
    Writing writing;           // the format, compact, dithered
    bool moreLoss = false;
    LengthLimit limit;
    Flow flow = Flow::Text;
    std::optional<double> minContrast; // applied per text in the text flow
    QString minContrastText;           // as given
    bool paletteShort = false;         // no colour of the format's palette keeps --min-contrast
    bool plain = false; // the text as it is, no colour codes (--format auto where colour is not
                        // wanted: NO_COLOR, TERM=dumb)
};

/// Where the output goes, as far as its colours are concerned.
struct OutputTerminal {
    bool isTerminal = false; // standard output is a terminal
    QString colorTerm;       // $COLORTERM
    QString term;            // $TERM
    bool noColor = false;    // $NO_COLOR set and not empty
};
/// The colours the output shows: 24 (bits), 256 or 16. 24 unless the output is a terminal
/// whose COLORTERM or TERM says it shows 256 or only the 16 system colours.
int ColorDepthOf(const OutputTerminal& output);

/// The format that --format auto (the default) writes to `output`: ANSI on a terminal, the
/// font markup elsewhere (a pipe or a file gets what it always got); nothing on a terminal that
/// wants no colour (NO_COLOR set and not empty, or TERM=dumb), which gets the plain text.
std::optional<OutputFormat> AutoFormatFor(const OutputTerminal& output);

/// Reads and checks the options (and the scheme file when one is named): the plan, or the
/// mistake to report. `output` decides --format auto and --depth auto.
std::variant<PrintPlan, PrintResult> PlanPrint(const CommandLine::PrintRequest& request,
                                               const QString& dataFolder,
                                               const OutputTerminal& output = {});
/// Where printed markup goes, a piece at a time, in UTF-8.
using PrintSink = std::function<void(QByteArrayView)>;
/// The markup for a whole text in the plan's flow, handed to `write` as it is written (the
/// result's output stays empty); the status and the error of a failure in the result.
PrintResult PrintWhole(const PrintPlan& plan, const QString& text, const PrintSink& write);
/// The same, the markup in the result's output.
PrintResult PrintWhole(const PrintPlan& plan, const QString& text);
/// One line (without its ending) as the line flow colours it.
QByteArray PrintLine(const PrintPlan& plan, QStringView line);

/// --print as a filter: reads the text from `input` (a file descriptor) and writes the markup
/// to `output`. The line flow reads, colours and writes a line at a time, flushing whenever
/// no more input is waiting, so memory stays bounded and each line shows as soon as it is
/// coloured; the other flows read the whole input first, at most MostWholeInput bytes.
/// The line flow passes on a line that is not UTF-8, holds a NUL or is over MostWholeInput
/// bytes, coloured, with U+FFFD for what is not text (a long line in pieces), names the first
/// such line on standard error at once and goes on; the status is then 2 at the end.
/// Returns the exit status; `error` holds the message of a failure.
int FilterPrint(const PrintPlan& plan, int input, std::FILE* output, QString& error);

/// Where `bytes` stop being well-formed UTF-8: the offset of the first byte of the first
/// sequence that is not, or -1 when all are.
qsizetype FirstMalformedByte(QByteArrayView bytes);

/// Builds the markup that --print asks for. `standardInput` is the text when none was given
/// (one line ending at its end follows the markup in the text flow); schemes come from
/// `dataFolder`.
PrintResult RunPrint(const CommandLine::PrintRequest& request, const QString& dataFolder,
                     const QByteArray& standardInput, const OutputTerminal& output = {});

} // namespace tintlex
