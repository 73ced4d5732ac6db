#pragma once

// Knows the main window's subsystems and connects each control to its handler. The handlers
// call each other directly, in the order the tool has always followed; nothing is queued.

#include "core/session/session.h"
#include "ui/handlers/bar_dragging.h"
#include "ui/handlers/channel_bars.h"
#include "ui/handlers/channel_fields.h"
#include "ui/handlers/color_slots.h"
#include "ui/handlers/main_commands.h"
#include "ui/handlers/palette_editor.h"
#include "ui/handlers/pattern_gallery.h"
#include "ui/handlers/preview_strip.h"
#include "ui/handlers/scheme_library.h"
#include "ui/handlers/settings_store.h"

#include <QObject>

namespace tintlex {

class MainWindow;
class PaletteWindow;

class MainController : public QObject {
    Q_OBJECT

public:
    MainController(MainWindow& form, PaletteWindow& palette, Session& session);

    MainWindow& form() { return form_; }
    PaletteWindow& palette() { return palette_; }
    Session& session() { return session_; }
    PreviewStrip& preview() { return preview_; }
    PatternGallery& gallery() { return gallery_; }
    ColorSlots& slots() { return slots_; }
    ChannelFields& fields() { return fields_; }
    ChannelBars& bars() { return bars_; }
    BarDragging& dragging() { return dragging_; }
    SettingsStore& settings() { return settings_; }
    SchemeLibrary& schemes() { return schemes_; }
    PaletteEditor& paletteEditor() { return paletteEditor_; }
    MainCommands& commands() { return commands_; }

    /// Selects a kind option from the program, running its handler as the user's click does.
    void SetKind(int kind);

    /// The main window is closing: save what the next start needs.
    void onClosing();

    /// A file could not be used: tells the user and ends the program.
    [[noreturn]] void FileFailure(const QString& path, const QString& description);
    /// Whether the data file exists; anything but a regular file (or a link to one) standing
    /// at its path ends the program through FileFailure, nothing written.
    bool DataFileExists(const QString& path);
    /// The whole file, or the end of the program through FileFailure.
    QByteArray ReadFileOrEnd(const QString& path);
    /// Replaces the whole file, or ends the program through FileFailure (the old file intact).
    void ReplaceFileOrEnd(const QString& path, const QByteArray& bytes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectPreview();
    void ConnectEditor();
    void ConnectGallery();
    void ConnectSchemes();
    void ConnectPalette();
    void ConnectCommands();
    bool FilterChannelField(int index, QEvent* event);

    MainWindow& form_;
    PaletteWindow& palette_;
    Session& session_;
    PreviewStrip preview_;
    PatternGallery gallery_{*this};
    ColorSlots slots_{*this};
    ChannelFields fields_{*this};
    ChannelBars bars_{*this};
    BarDragging dragging_{*this};
    SettingsStore settings_{*this};
    SchemeLibrary schemes_{*this};
    PaletteEditor paletteEditor_{*this};
    MainCommands commands_{*this};
};

} // namespace tintlex
