#include "platform/desktop.h"

#include <QDesktopServices>
#include <QWidget>

namespace tintlex {

bool OpenDocument(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void BringToFront(QWidget* window) {
    window->raise();
    window->activateWindow();
}

} // namespace tintlex
