#include "app/app_main.h"

#include "app/main_controller.h"
#include "core/editing/channel_math.h"
#include "core/files/file_store.h"
#include "core/session/version.h"
#include "platform/instance_server.h"
#include "platform/qt_color.h"
#include "platform/shutdown_signals.h"
#include "system/folders.h"
#include "ui/windows/main_window.h"
#include "ui/windows/palette_window.h"
#include "ui/windows/window_placement.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStyleFactory>
#include <QTime>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tintlex {
namespace {

quint32 SecondsSinceMidnightSeed() {
    const float seconds = static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
    quint32 bits = 0;
    static_assert(sizeof(bits) == sizeof(seconds));
    std::memcpy(&bits, &seconds, sizeof(bits));
    return bits;
}

} // namespace

const TranslationRow* TranslationFor(const QStringList& uiLanguages) {
    bool anySet = false;
    for (const QString& language : uiLanguages) {
        if (language.startsWith(u"ja", Qt::CaseInsensitive)) {
            return nullptr; // the program's own language
        }
        for (const TranslationRow& row : Translations) {
            if (language.startsWith(row.language, Qt::CaseInsensitive)) {
                return &row;
            }
        }
        anySet = anySet || !(language.isEmpty() || language == u"C" || language == u"POSIX");
    }
    return anySet ? &FallbackTranslation : nullptr;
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

bool StartSession(MainWindow& form, MainController& controller, const QString& applicationDir,
                  const QString& dataFolder) {
    const QString programFolder = ProgramFolder(applicationDir);
    controller.files().setPaths(DataPaths::in(
        programFolder, dataFolder.isEmpty() ? programFolder : ProgramFolder(dataFolder)));
    const DataPaths& paths = controller.files().paths();
    for (const QString* path :
         {&paths.settings, &paths.schemes, &paths.palette, &paths.stopSchemes}) {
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
    controller.gradientUndo().start(); // what was loaded is no step to undo
    // A stored place, or the designed one on a small or scaled screen, may lie off the screen
    // or put the two windows on each other.
    PlaceApart(form, controller.palette());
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

int WindowMain(int argc, char** argv, const QString& dataFolder) {
    QApplication app(argc, argv);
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
