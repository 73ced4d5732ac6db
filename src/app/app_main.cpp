#include "app/app_main.h"

#include "app/main_controller.h"
#include "app/version.h"
#include "platform/instance_server.h"
#include "platform/qt_colour.h"
#include "windows/frm_palette.h"
#include "windows/mainform.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTime>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// Until the settings file is read and written, every start is a first start: the defaults go
// into the controls through the same handlers as the user's actions.
void ApplyFirstRunDefaults(Session& session, MainForm& form, MainController& controller) {
    session.patternByKind = {0, 0, 0};
    const std::array<ColorRef, 4> colours = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255),
                                             RGB(127, 127, 127)};
    for (std::size_t slot = 0; slot < colours.size(); ++slot) {
        controller.slots().SetSlotColour(static_cast<int>(slot), colours[slot]);
    }
    form.gradearea->setBackground(form.grade_col[SlotBackground]->background());
    controller.slots().SelectSlot(SlotMiddle);
    // The two-colour kind has no middle colour: choosing it moves the current slot.
    controller.SetKind(TwoColor);
}

} // namespace

QString ProgramFolder(const QString& applicationDir) {
    QString folder = applicationDir;
    while (folder.endsWith(u'/') && folder.size() > 1) {
        folder.chop(1);
    }
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

void InitSession(Session& session, MainForm& form, MainController& controller,
                 const QString& applicationDir) {
    session.AppFolder = ProgramFolder(applicationDir);
    session.SettingsPath = session.AppFolder + QStringLiteral("tintlex.dat");
    session.SchemePath = session.AppFolder + QStringLiteral("tintlex.pal");
    session.PalettePath = session.AppFolder + QStringLiteral("tintlex.pl2");
    session.VersionText = FormatVersion(VersionMajor, VersionMinor, VersionRevision);
    form.setWindowTitle(MainCaption(session.VersionText));
    controller.preview().CreateSampleLabels();
    // The palette file is loaded here, then the scheme file, then the settings file.
    ApplyFirstRunDefaults(session, form, controller);
    form.Text3->lower(); // first among the main window's children
}

void FileFailure(const QString& path, const QString& description) {
    QMessageBox::critical(nullptr, ProgramTitle.toString(),
                          QStringLiteral("%1\n\n%2").arg(path, description));
    std::exit(EXIT_FAILURE);
}

int AppMain(int argc, char** argv) {
    if (!DisplayAvailable(argc, argv)) {
        std::fputs("tintlex: no display to show the window on (DISPLAY is not set).\n", stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    InstanceServer instance;
    if (!instance.Claim(ProgramFolder(QCoreApplication::applicationDirPath()))) {
        return EXIT_SUCCESS;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));

    Session session;
    session.random.seed(SecondsSinceMidnightSeed());
    MainForm form;
    FrmPalette palette(&form);
    MainController controller(form, session);
    InitSession(session, form, controller, QCoreApplication::applicationDirPath());
    QObject::connect(&instance, &InstanceServer::lineReceived, form.Text3, &QLineEdit::setText);
    QObject::connect(&form, &MainForm::unloading, &app, &QCoreApplication::quit);
    form.show();
    // Beside the main window until a stored position says otherwise.
    palette.move(form.frameGeometry().right() + 8, form.frameGeometry().top());
    palette.show();
    return QApplication::exec();
}

} // namespace tintlex
