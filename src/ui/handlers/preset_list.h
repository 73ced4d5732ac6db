#pragma once

// The list of ready-made gradients: choosing one sets its kind, pattern and colours (or stops)
// through the same handlers as loading a scheme, so the gallery, the preview and the markup
// follow.

namespace tintlex {

class ColorSlots;
class MainWindow;
class PatternGallery;
struct PresetRow;
struct Session;

class PresetList {
public:
    PresetList(MainWindow& window, Session& session, ColorSlots& slots, PatternGallery& gallery);

    /// Entry `index` of the list was chosen: the first changes nothing, the others apply their
    /// preset. The list keeps showing the one chosen.
    void onPresetChosen(int index);
    /// Sets the preset's kind, pattern, colours or stops, and its background where it has one.
    void applyPreset(const PresetRow& preset);

private:
    MainWindow& window_;
    Session& session_;
    ColorSlots& slots_;
    PatternGallery& gallery_;
};

} // namespace tintlex
