#pragma once

// The settings file of the main window: loading it at start-up (or writing the defaults on a
// first start) and saving every key when the window closes.

#include "core/files/settings_record.h"

#include <QString>

namespace tintlex {

class ColorSlots;
class DataFiles;
class MainWindow;
class PaletteEditor;
class PaletteWindow;
class PatternGallery;
struct Session;

class SettingsStore {
public:
    SettingsStore(MainWindow& window, PaletteWindow& paletteWindow, Session& session,
                  ColorSlots& slots, PatternGallery& gallery, PaletteEditor& paletteEditor,
                  DataFiles& files);

    /// One key's value, read from the file now; empty when missing.
    QString readSettingsText(const QString& section, const QString& key);
    /// Writes one key into the file now.
    void writeSettingsText(const QString& section, const QString& key, const QString& value);
    /// Writes every key, then the palette file.
    void saveSettings();
    /// The settings step of start-up: applies the stored settings, or on a first start the
    /// defaults, which are saved at once.
    void loadOrCreate();

    /// Window edges in twips, 1440 to the inch.
    static double pixelsToTwips(int pixels, double dotsPerInch);
    static int twipsToPixels(double twips, double dotsPerInch);

private:
    SettingsText readFile();
    void writeFile(const SettingsText& settingsText);
    SettingsRecord current() const;
    void firstRun();
    void load(const SettingsRecord& record);

    MainWindow& window_;
    PaletteWindow& paletteWindow_;
    Session& session_;
    ColorSlots& slots_;
    PatternGallery& gallery_;
    PaletteEditor& paletteEditor_;
    DataFiles& files_;
};

} // namespace tintlex
