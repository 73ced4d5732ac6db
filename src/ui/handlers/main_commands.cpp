#include "ui/handlers/main_commands.h"

#include "core/session/session.h"
#include "core/session/version.h"
#include "platform/desktop.h"
#include "system/folders.h"
#include "ui/handlers/data_files.h"
#include "ui/windows/about_box.h"
#include "ui/windows/main_window.h"
#include "ui/windows/palette_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTime>

namespace tintlex {

MainCommands::MainCommands(MainWindow& window, PaletteWindow& paletteWindow, Session& session,
                           const DataFiles& files)
    : window_(window), paletteWindow_(paletteWindow), session_(session), files_(files) {}

bool MainCommands::open(const QUrl& url) {
    return opener_ ? opener_(url) : OpenDocument(url);
}

QUrl MainCommands::helpPage() const {
    return QUrl::fromLocalFile(HelpPagePath(files_.paths().programFolder));
}

void MainCommands::onSurfacePressed(Qt::MouseButton button, const QPoint& globalPosition) {
    if (button == Qt::RightButton) {
        window_.popupMenu->popup(globalPosition);
    }
}

void MainCommands::showAbout() {
    QRandomGenerator& random = session_.random;
    // Each opening draws the embossing's direction anew from the clock.
    random.seed(static_cast<quint32>(QTime::currentTime().msecsSinceStartOfDay()));
    AboutBox about(&window_, VersionText(), helpPage().toString(),
                   EmbossDirection(random.generateDouble()));
    QObject::connect(&about, &AboutBox::webPageClicked, &about,
                     [this, &about] { open(QUrl(about.webPage())); });
    about.exec();
}

void MainCommands::onCopyShortcut() {
    if (window_.copyButton->isEnabled()) {
        window_.copyButton->click();
    }
}

void MainCommands::showHelp() {
    const QUrl page = helpPage();
    if (!QFileInfo(page.toLocalFile()).isFile()) {
        QMessageBox::warning(
            &window_, QCoreApplication::translate("tintlex", "ヘルプ"),
            QCoreApplication::translate("tintlex", "ヘルプのページが見つかりません。\n%1")
                .arg(page.toLocalFile()));
        return;
    }
    if (!open(page)) {
        QMessageBox::warning(
            &window_, QCoreApplication::translate("tintlex", "ヘルプ"),
            QCoreApplication::translate("tintlex", "ヘルプのページを開けませんでした。\n%1")
                .arg(page.toLocalFile()));
    }
}

void MainCommands::onWindowStateChanged() {
    paletteWindow_.setVisible(!window_.isMinimized());
}

} // namespace tintlex
