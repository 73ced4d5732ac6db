#include "command/front_end.h"

#include "command/command_line.h"
#include "command/print_command.h"
#include "core/session/version.h"
#include "system/folders.h"
#include "system/runtime_folder.h"
#include "system/window_entry.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <variant>

namespace tintlex {
namespace {

void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// The arguments as text; `malformed` tells whether any was not UTF-8 (it then holds U+FFFD
// where the bytes were wrong).
QStringList ArgumentList(int argc, char** argv, bool& malformed) {
    QStringList arguments;
    malformed = false;
    for (int i = 0; i < argc; ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        arguments << decoder(QByteArrayView(argv[i]));
        malformed = malformed || decoder.hasError();
    }
    return arguments;
}

// The folder a running copy would keep its files in, as the command line and the install
// decide it.
QString DataFolderFor(const CommandLine& commandLine) {
    return ChooseDataFolder(RunningProgramFolder(), commandLine.dataDir);
}

// A desktop program needs a display; say so plainly instead of letting the toolkit abort.
bool DisplayAvailable(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            return true;
        }
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// --file: each file in turn as standard input would be read, coloured on its own ("-" is
// standard input). A file that cannot be read is named on standard error and the next is read,
// as cat goes on; the status is the highest of the files' (1 for one that could not be opened),
// and a failure to write ends it at once.
int PrintFiles(const PrintPlan& plan, const QStringList& files) {
    int status = 0;
    for (const QString& file : files) {
        const bool standardInput = file == u"-";
        const int input = standardInput
                              ? STDIN_FILENO
                              : ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        if (input < 0) {
            Print(stderr, QStringLiteral("tintlex: %1: %2\n")
                              .arg(file, QString::fromLocal8Bit(std::strerror(errno))));
            status = std::max(status, 1);
            continue;
        }
        QString error;
        const int read = FilterPrint(plan, input, stdout, error);
        if (!standardInput) {
            ::close(input);
        }
        if (!error.isEmpty()) {
            if (!standardInput) {
                error.replace(QStringLiteral("standard input"), file);
            }
            Print(stderr, QStringLiteral("tintlex: %1\n").arg(error));
        }
        status = std::max(status, read);
        if (std::ferror(stdout) != 0) {
            return 1; // nothing more would reach its reader
        }
    }
    return status;
}

int RunPrint(const CommandLine& commandLine, bool malformed) {
    if (malformed) {
        // The text would be printed with U+FFFD in place of what was meant.
        Print(stderr, QStringLiteral("tintlex: an argument is not UTF-8 text\n"));
        return 2;
    }
    const OutputTerminal terminal{::isatty(STDOUT_FILENO) == 1, qEnvironmentVariable("COLORTERM"),
                                  qEnvironmentVariable("TERM"),
                                  !qEnvironmentVariableIsEmpty("NO_COLOR")};
    std::variant<PrintPlan, PrintResult> planned =
        PlanPrint(commandLine.print, DataFolderFor(commandLine), terminal);
    PrintResult result;
    if (const PrintResult* mistake = std::get_if<PrintResult>(&planned)) {
        result = *mistake;
    } else if (commandLine.print.textGiven) {
        bool wrote = false;
        result = PrintWhole(
            std::get<PrintPlan>(planned), commandLine.print.text, [&wrote](QByteArrayView piece) {
                wrote = true;
                std::fwrite(piece.constData(), 1, static_cast<std::size_t>(piece.size()), stdout);
            });
        // On a terminal the text ends its line, so that the prompt starts on a line of its own;
        // a pipe or a file gets the markup alone, as the copy button copies it.
        if (terminal.isTerminal && (wrote || result.status == 0)) {
            std::fputc('\n', stdout);
        }
    } else if (!commandLine.print.files.isEmpty()) {
        result.status = PrintFiles(std::get<PrintPlan>(planned), commandLine.print.files);
    } else {
        result.status =
            FilterPrint(std::get<PrintPlan>(planned), STDIN_FILENO, stdout, result.error);
    }
    std::fwrite(result.output.constData(), 1, static_cast<std::size_t>(result.output.size()),
                stdout);
    if (!result.error.isEmpty()) {
        Print(stderr, QStringLiteral("tintlex: %1\n").arg(result.error));
    }
    return result.status;
}

// Where the window module is: where the install puts it, relative to the program's folder
// (bin/ to lib/tintlex/), else beside the program (a build, or a copy of the two files).
QString WindowModulePath() {
    const QString folder = RunningProgramFolder();
    QString installed = folder + QStringLiteral(TINTLEX_WINDOW_MODULE_FROM_PROGRAM);
    if (QFileInfo::exists(installed)) {
        return installed;
    }
    return folder + QStringLiteral(TINTLEX_WINDOW_MODULE_NAME);
}

int OpenWindow(int argc, char** argv, const CommandLine& commandLine) {
    if (!DisplayAvailable(argc, argv)) {
        std::fputs("tintlex: no display to show the window on (DISPLAY is not set).\n", stderr);
        return EXIT_FAILURE;
    }
    const QString path = WindowModulePath();
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        Print(stderr, QStringLiteral("tintlex: the window cannot be loaded: %1\n")
                          .arg(QString::fromLocal8Bit(::dlerror())));
        return EXIT_FAILURE;
    }
    const auto entry = reinterpret_cast<WindowEntry>(::dlsym(module, WindowEntryName));
    if (entry == nullptr) {
        Print(stderr,
              QStringLiteral("tintlex: %1 is not this program's window module\n").arg(path));
        return EXIT_FAILURE;
    }
    // The module stays loaded to the end of the process: its objects may outlive the call.
    return entry(argc, argv, DataFolderFor(commandLine).toUtf8().constData());
}

int Answer(int argc, char** argv) {
    // A file-size limit then fails the write that crosses it, which the save reports, instead
    // of killing the program in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
    const QString versionText = VersionText();
    bool malformed = false;
    const CommandLine commandLine =
        ParseCommandLine(ArgumentList(argc, argv, malformed), versionText);
    switch (commandLine.action) {
    case CommandLine::Action::OpenWindow:
        return OpenWindow(argc, argv, commandLine);
    case CommandLine::Action::PrintHelp:
    case CommandLine::Action::PrintVersion:
        Print(stdout, commandLine.text);
        return EXIT_SUCCESS;
    case CommandLine::Action::Refuse:
        Print(stderr, commandLine.text);
        return 2;
    case CommandLine::Action::PrintMarkup:
        return RunPrint(commandLine, malformed);
    case CommandLine::Action::PrintSocket: {
        const QString socket = SocketPath(DataFolderFor(commandLine));
        if (socket.isEmpty()) {
            Print(stderr, QStringLiteral("tintlex: no private folder for the socket (see "
                                         "XDG_RUNTIME_DIR).\n"));
            return EXIT_FAILURE;
        }
        Print(stdout, socket + u'\n');
        return EXIT_SUCCESS;
    }
    }
    return EXIT_FAILURE;
}

} // namespace

int FrontEnd(int argc, char** argv) {
    const int status = Answer(argc, argv);
    // What was printed reached its file, or the caller learns that it did not (a full disk).
    // A failure status of 1 has already said why; a closed pipe is said by nobody.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int reason = errno;
        if (status != EXIT_FAILURE && reason != EPIPE) {
            std::fprintf(stderr, "tintlex: standard output: %s\n", std::strerror(reason));
        }
        return EXIT_FAILURE;
    }
    return status;
}

} // namespace tintlex
