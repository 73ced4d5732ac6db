#include "app/app_main.h"

#include "app/command_line.h"
#include "app/main_controller.h"
#include "app/print_command.h"
#include "core/editing/channel_math.h"
#include "core/files/file_store.h"
#include "core/session/version.h"
#include "platform/folders.h"
#include "platform/instance_server.h"
#include "platform/qt_color.h"
#include "platform/shutdown_signals.h"
#include "ui/windows/main_window.h"
#include "ui/windows/palette_window.h"
#include "ui/windows/window_placement.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStringDecoder>
#include <QStyleFactory>
#include <QTime>
#include <QTimer>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <variant>

namespace tintlex {
namespace {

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

quint32 SecondsSinceMidnightSeed() {
    const float seconds = static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
    quint32 bits = 0;
    static_assert(sizeof(bits) == sizeof(seconds));
    std::memcpy(&bits, &seconds, sizeof(bits));
    return bits;
}

} // namespace

const TranslationRow* TranslationFor(const QStringList& uiLanguages) {
    for (const QString& language : uiLanguages) {
        if (language.startsWith(u"ja", Qt::CaseInsensitive)) {
            return nullptr; // the program's own language
        }
        for (const TranslationRow& row : Translations) {
            if (language.startsWith(row.language, Qt::CaseInsensitive)) {
                return &row;
            }
        }
    }
    return nullptr;
}

bool LoadTranslation(QCoreApplication& app) {
    const TranslationRow* row = TranslationFor(QLocale().uiLanguages());
    if (row == nullptr) {
        return false;
    }
    auto* translator = new QTranslator(&app);
    if (!translator->load(row->file.toString())) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void PlaceBesideEachOther(MainWindow& form, PaletteWindow& palette) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize both(MainWindow::ClientSize.width() + 16 + PaletteWindow::ClientSize.width(),
                     MainWindow::ClientSize.height());
    const QPoint topLeft = screen.center() - QPoint(both.width() / 2, both.height() / 2);
    form.move(topLeft);
    palette.move(topLeft + QPoint(MainWindow::ClientSize.width() + 16, 0));
}

QString ProgramFolder(const QString& applicationDir) {
    QString folder = applicationDir;
    while (folder.endsWith(u'/') && folder.size() > 1) {
        folder.chop(1);
    }
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool StartSession(MainWindow& form, MainController& controller, const QString& applicationDir,
                  const QString& dataFolder) {
    const QString programFolder = ProgramFolder(applicationDir);
    controller.files().setPaths(DataPaths::in(
        programFolder, dataFolder.isEmpty() ? programFolder : ProgramFolder(dataFolder)));
    const DataPaths& paths = controller.files().paths();
    for (const QString* path : {&paths.settings, &paths.schemes, &paths.palette}) {
        // Anything but a regular file in a data file's place ends the program before any file
        // is written.
        controller.files().exists(*path);
        if (controller.files().failed()) {
            return false;
        }
        // What an interrupted save left behind; no other instance can be saving into this
        // folder.
        RemoveLeftoverTemporaries(*path);
    }
    form.setWindowTitle(MainCaption(VersionText()));
    controller.preview().setUpRow();
    controller.paletteEditor().loadOrCreate();
    if (controller.files().failed()) {
        return false;
    }
    controller.schemes().loadOrCreate();
    if (controller.files().failed()) {
        return false;
    }
    controller.settings().loadOrCreate();
    if (controller.files().failed()) {
        return false;
    }
    // A stored place, or the designed one on a small or scaled screen, may lie off the screen.
    KeepOnScreen(form);
    KeepOnScreen(controller.palette());
    form.externalColorEdit->lower(); // first among the main window's children
    return true;
}

void ConnectExternalColor(InstanceServer& server, MainWindow& form) {
    auto* pending = new QTimer(&form);
    pending->setSingleShot(true);
    pending->setInterval(0);
    auto newest = std::make_shared<QString>();
    QObject::connect(&server, &InstanceServer::lineReceived, pending,
                     [pending, newest](const QString& line) {
                         if (!ExternalColor(line)) {
                             return; // names no colour: would change nothing
                         }
                         *newest = line;
                         if (!pending->isActive()) {
                             pending->start();
                         }
                     });
    QObject::connect(pending, &QTimer::timeout, form.externalColorEdit,
                     [&form, newest] { form.externalColorEdit->setText(*newest); });
}

void ConnectRaiseRequest(InstanceServer& server, MainWindow& form) {
    QObject::connect(&server, &InstanceServer::raiseRequested, &form, [&form] {
        if (form.isMinimized()) {
            form.showNormal();
        }
        form.raise();
        form.activateWindow();
    });
}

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
    return ChooseDataFolder(ProgramFolder(QCoreApplication::applicationDirPath()),
                            commandLine.dataDir);
}

} // namespace

int AppMain(int argc, char** argv) {
    // A file-size limit then fails the write that crosses it, which the save reports, instead
    // of killing the program in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
    const QString versionText = FormatVersion(VersionMajor, VersionMinor, VersionRevision);
    bool malformed = false;
    const CommandLine commandLine =
        ParseCommandLine(ArgumentList(argc, argv, malformed), versionText);
    switch (commandLine.action) {
    case CommandLine::Action::OpenWindow:
        break;
    case CommandLine::Action::PrintHelp:
    case CommandLine::Action::PrintVersion:
        Print(stdout, commandLine.text);
        return EXIT_SUCCESS;
    case CommandLine::Action::Refuse:
        Print(stderr, commandLine.text);
        return 2;
    case CommandLine::Action::PrintMarkup: {
        if (malformed) {
            // The text would be printed with U+FFFD in place of what was meant.
            Print(stderr, QStringLiteral("tintlex: an argument is not UTF-8 text\n"));
            return 2;
        }
        const QCoreApplication core(argc, argv);
        const OutputTerminal terminal{::isatty(STDOUT_FILENO) == 1,
                                      qEnvironmentVariable("COLORTERM"),
                                      qEnvironmentVariable("TERM")};
        std::variant<PrintPlan, PrintResult> planned =
            PlanPrint(commandLine.print, DataFolderFor(commandLine), terminal);
        PrintResult result;
        if (const PrintResult* mistake = std::get_if<PrintResult>(&planned)) {
            result = *mistake;
        } else if (commandLine.print.textGiven) {
            result = PrintWhole(std::get<PrintPlan>(planned), commandLine.print.text);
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
    case CommandLine::Action::PrintSocket: {
        const QCoreApplication core(argc, argv);
        const QString socket = InstanceServer::serverName(DataFolderFor(commandLine));
        if (socket.isEmpty()) {
            Print(stderr, QStringLiteral("tintlex: no private folder for the socket (see "
                                         "XDG_RUNTIME_DIR).\n"));
            return EXIT_FAILURE;
        }
        Print(stdout, socket + u'\n');
        return EXIT_SUCCESS;
    }
    }
    if (!DisplayAvailable(argc, argv)) {
        std::fputs("tintlex: no display to show the window on (DISPLAY is not set).\n", stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    const QString dataFolder = DataFolderFor(commandLine);
    // One running copy for each data folder: two installs that share one never run at once.
    InstanceServer instance;
    QString claimError;
    switch (instance.claim(dataFolder, claimError)) {
    case InstanceServer::ClaimResult::Claimed:
        break;
    case InstanceServer::ClaimResult::AnotherInstance:
        return EXIT_SUCCESS;
    case InstanceServer::ClaimResult::Failed:
        // Nothing touched yet: say why, and end.
        std::fprintf(stderr, "tintlex: %s\n", qPrintable(claimError));
        QMessageBox::critical(nullptr, ProgramTitle.toString(), claimError);
        return EXIT_FAILURE;
    }
    QString folderError;
    if (!PrepareDataFolder(dataFolder, folderError)) {
        std::fprintf(stderr, "tintlex: %s\n", qPrintable(folderError));
        QMessageBox::critical(nullptr, ProgramTitle.toString(), folderError);
        return EXIT_FAILURE;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));

    const bool english = LoadTranslation(app);
    Session session;
    session.random.seed(SecondsSinceMidnightSeed());
    MainWindow form;
    if (english) {
        form.fitTranslatedTexts();
    }
    PaletteWindow palette(&form);
    PlaceBesideEachOther(form, palette);
    MainController controller(form, palette, session);
    if (!StartSession(form, controller, QCoreApplication::applicationDirPath(), dataFolder)) {
        return EXIT_FAILURE;
    }
    ConnectExternalColor(instance, form);
    ConnectRaiseRequest(instance, form);
    // A logout or a kill closes the window as the user would: the settings are saved.
    const ShutdownSignals shutdown;
    QObject::connect(&shutdown, &ShutdownSignals::shutdownRequested, &form, &QWidget::close);
    QObject::connect(&form, &MainWindow::closing, &app, &QCoreApplication::quit);
    form.show();
    palette.show();
    const int status = QApplication::exec();
    // A file that failed while the program ran ended the loop; the quit that follows a close
    // must not turn that into success.
    return controller.files().failed() ? EXIT_FAILURE : status;
}

} // namespace tintlex
