#include "platform/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QWidget>

namespace tintlex {

bool FileExists(const QString& path) {
    return QFileInfo(path).isFile();
}

bool OpenDocument(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void BringToFront(QWidget* window) {
    window->raise();
    window->activateWindow();
}

} // namespace tintlex
