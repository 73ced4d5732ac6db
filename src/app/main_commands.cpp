#include "app/main_commands.h"

#include "app/main_controller.h"
#include "platform/desktop.h"
#include "windows/frm_about.h"
#include "windows/frm_palette.h"
#include "windows/mainform.h"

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

void MainCommands::Form_MouseDown(int button, const QPoint& globalPosition) {
    if (button == 2) {
        main_.form().menu_a->popup(globalPosition);
    }
}

void MainCommands::menu_about_Click() {
    Session& session = main_.session();
    // Each opening draws the embossing's direction anew from the clock.
    session.random.seed(static_cast<quint32>(QTime::currentTime().msecsSinceStartOfDay()));
    FrmAbout about(&main_.form(), session.VersionText, HelpPage().toString(),
                   EmbossDirection(session.random.generateDouble()));
    QObject::connect(&about, &FrmAbout::webPageClicked, &about,
                     [this, &about] { Open(QUrl(about.webPage())); });
    about.exec();
}

void MainCommands::menu_help_Click() {
    Open(HelpPage());
}

void MainCommands::Form_Resize() {
    main_.palette().setVisible(!main_.form().isMinimized());
}

} // namespace tintlex
