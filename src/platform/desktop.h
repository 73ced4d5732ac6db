#pragma once

// What the tool asks of the desktop besides its windows.

#include <QString>
#include <QUrl>

class QWidget;

namespace tintlex {

/// Opens a local document or a web address in the program the desktop associates with it.
/// No shell and no command line are involved. False when the desktop refused.
bool OpenDocument(const QUrl& url);

/// Brings a top-level window above the other ordinary windows without moving it.
void BringToFront(QWidget* window);

} // namespace tintlex
