#pragma once

// The main window's own commands: the popup menu on its bare surface with the About box and
// the help page, and the palette window following the main window into and out of the task
// bar.

#include <QPoint>
#include <QString>
#include <QUrl>
#include <functional>

namespace tintlex {

class DataFiles;
class MainWindow;
class PaletteWindow;
struct Session;

class MainCommands {
public:
    MainCommands(MainWindow& window, PaletteWindow& paletteWindow, Session& session,
                 const DataFiles& files);

    /// Opens a document or web address; by default the desktop's own opener.
    using Opener = std::function<bool(const QUrl& url)>;
    /// Replaces the desktop's opener, e.g. by a test that records what was opened.
    void setOpener(Opener opener) { opener_ = std::move(opener); }

    /// A press on the bare window surface: the right button opens the popup menu there.
    void onSurfacePressed(Qt::MouseButton button, const QPoint& globalPosition);
    /// Opens the About box and waits until it closes.
    void showAbout();
    /// Opens the help page beside the program in the user's browser.
    void showHelp();
    /// The copy shortcut: does what the copy button does, while it can be pressed.
    void onCopyShortcut();
    /// The main window was shown, minimised or restored: the palette window follows.
    void onWindowStateChanged();

    /// The help page: index.html beside the program or in the installed documentation.
    QUrl helpPage() const;

private:
    bool open(const QUrl& url);

    MainWindow& window_;
    PaletteWindow& paletteWindow_;
    Session& session_;
    const DataFiles& files_;
    Opener opener_;
};

} // namespace tintlex
