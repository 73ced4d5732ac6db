#pragma once

// Owns the main window's subsystems, hands each the collaborators it calls, and connects each
// control to its handler. The handlers call each other directly, in the order the tool has
// always followed; nothing is queued.

#include "core/session/session.h"
#include "ui/handlers/bar_dragging.h"
#include "ui/handlers/channel_bars.h"
#include "ui/handlers/channel_fields.h"
#include "ui/handlers/color_field.h"
#include "ui/handlers/color_slots.h"
#include "ui/handlers/contrast_fix.h"
#include "ui/handlers/data_files.h"
#include "ui/handlers/gradient_undo.h"
#include "ui/handlers/main_commands.h"
#include "ui/handlers/palette_editor.h"
#include "ui/handlers/pattern_gallery.h"
#include "ui/handlers/preset_list.h"
#include "ui/handlers/preview_strip.h"
#include "ui/handlers/scheme_library.h"
#include "ui/handlers/settings_store.h"
#include "ui/windows/main_window.h"

#include <QObject>
#include <functional>

namespace tintlex {

class MainWindow;
class PaletteWindow;

class MainController : public QObject {
    Q_OBJECT

public:
    MainController(MainWindow& window, PaletteWindow& palette, Session& session);

    MainWindow& window() { return window_; }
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
    DataFiles& files() { return files_; }
    MainCommands& commands() { return commands_; }
    GradientUndo& gradientUndo() { return undo_; }
    PresetList& presets() { return presets_; }
    ColorField& colorField() { return colorField_; }

    /// The main window is closing: save what the next start needs.
    void onClosing();

private:
    void connectPreview();
    void connectEditor();
    void connectGallery();
    void connectSchemes();
    void connectColorAndPresets();
    void connectPalette();
    void connectCommands();

    MainWindow& window_;
    PaletteWindow& palette_;
    Session& session_;
    // The handlers refer to each other; each is given references to those it calls, some
    // declared below it, and none uses another before all are constructed.
    DataFiles files_{window_};
    PreviewStrip preview_{window_, session_};
    PatternGallery gallery_{window_, session_, preview_, slots_, undo_};
    ColorSlots slots_{window_, session_, fields_, bars_, gallery_};
    ChannelFields fields_{window_, session_, slots_, bars_, gallery_};
    ChannelBars bars_{window_, fields_, slots_};
    BarDragging dragging_{window_};
    PaletteEditor paletteEditor_{window_, palette_, session_, slots_, files_};
    SettingsStore settings_{window_, palette_, session_, slots_, gallery_, paletteEditor_, files_};
    SchemeLibrary schemes_{window_, session_, slots_, gallery_, files_};
    MainCommands commands_{window_, palette_, session_, files_};
    ContrastFix contrastFix_{window_, session_, preview_, slots_, gallery_};
    GradientUndo undo_{window_, session_, slots_, gallery_, paletteEditor_};
    PresetList presets_{window_, session_, slots_, gallery_};
    ColorField colorField_{window_, slots_};
};

} // namespace tintlex
