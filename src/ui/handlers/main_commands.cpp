#include "ui/handlers/main_commands.h"

#include "app/main_controller.h"
#include "platform/desktop.h"
#include "ui/windows/about_box.h"
#include "ui/windows/main_window.h"
#include "ui/windows/palette_window.h"

#include <QTime>

namespace tintlex {

MainCommands::MainCommands(MainController& main) : main_(main) {}

bool MainCommands::Open(const QUrl& url) {
    const auto& opener = main_.session().openDocument;
    return opener ? opener(url) : OpenDocument(url);
}

QUrl MainCommands::HelpPage() const {
    return QUrl::fromLocalFile(main_.session().AppFolder + QStringLiteral("index.html"));
}

void MainCommands::onSurfacePressed(int button, const QPoint& globalPosition) {
    if (button == 2) {
        main_.form().popupMenu->popup(globalPosition);
    }
}

void MainCommands::showAbout() {
    Session& session = main_.session();
    // Each opening draws the embossing's direction anew from the clock.
    session.random.seed(static_cast<quint32>(QTime::currentTime().msecsSinceStartOfDay()));
    AboutBox about(&main_.form(), session.VersionText, HelpPage().toString(),
                   EmbossDirection(session.random.generateDouble()));
    QObject::connect(&about, &AboutBox::webPageClicked, &about,
                     [this, &about] { Open(QUrl(about.webPage())); });
    about.exec();
}

void MainCommands::showHelp() {
    Open(HelpPage());
}

void MainCommands::onWindowStateChanged() {
    main_.palette().setVisible(!main_.form().isMinimized());
}

} // namespace tintlex
