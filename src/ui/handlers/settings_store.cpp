#include "ui/handlers/settings_store.h"

#include "core/session/session.h"
#include "core/session/version.h"
#include "platform/qt_color.h"
#include "ui/handlers/color_slots.h"
#include "ui/handlers/data_files.h"
#include "ui/handlers/palette_editor.h"
#include "ui/handlers/pattern_gallery.h"
#include "ui/windows/main_window.h"
#include "ui/windows/palette_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace tintlex {
namespace {

const QString System = QStringLiteral("system");
const QString Palette = QStringLiteral("palette");

double DotsPerInchX(const QWidget& widget) {
    return widget.logicalDpiX();
}
double DotsPerInchY(const QWidget& widget) {
    return widget.logicalDpiY();
}

} // namespace

SettingsStore::SettingsStore(MainWindow& window, PaletteWindow& paletteWindow, Session& session,
                             ColorSlots& slots, PatternGallery& gallery,
                             PaletteEditor& paletteEditor, DataFiles& files)
    : window_(window), paletteWindow_(paletteWindow), session_(session), slots_(slots),
      gallery_(gallery), paletteEditor_(paletteEditor), files_(files) {}

double SettingsStore::pixelsToTwips(int pixels, double dotsPerInch) {
    return static_cast<float>(pixels * (1440.0 / dotsPerInch));
}

int SettingsStore::twipsToPixels(double twips, double dotsPerInch) {
    // Far beyond any screen either way; keeps the conversion defined for any stored number.
    constexpr double limit = 1 << 24;
    const double pixels = std::round(twips * dotsPerInch / 1440.0);
    return static_cast<int>(std::clamp(std::isnan(pixels) ? 0.0 : pixels, -limit, limit));
}

SettingsText SettingsStore::readFile() {
    const QString& path = files_.paths().settings;
    if (!files_.exists(path)) {
        return SettingsText();
    }
    return SettingsText(files_.read(path));
}

void SettingsStore::writeFile(const SettingsText& settingsText) {
    files_.replace(files_.paths().settings, settingsText.bytes());
}

QString SettingsStore::readSettingsText(const QString& section, const QString& key) {
    return readFile().read(section, key);
}

void SettingsStore::writeSettingsText(const QString& section, const QString& key,
                                      const QString& value) {
    SettingsText settingsText = readFile();
    settingsText.write(section, key, value);
    writeFile(settingsText);
}

SettingsRecord SettingsStore::current() const {
    const PaletteWindow& palette = paletteWindow_;
    const Session& session = session_;
    SettingsRecord record;
    record.version = VersionText();
    record.mainLeft = pixelsToTwips(window_.x(), DotsPerInchX(window_));
    record.mainTop = pixelsToTwips(window_.y(), DotsPerInchY(window_));
    record.text = window_.textEdit->text();
    record.focus = session.currentSlot;
    const GradientKind kind = window_.kind();
    record.kind = session.keptKind(kind);
    std::copy_n(session.patternByKind.begin(), record.patterns.size(), record.patterns.begin());
    if (session.stopsUsed) {
        record.stops =
            StopsRecord{kind == Stops, window_.stopBar->stops(), session.patternByKind[Stops]};
    }
    for (std::size_t slot = 0; slot < record.colors.size(); ++slot) {
        record.colors[slot] = slots_.slotColor(static_cast<int>(slot));
    }
    const auto checks = window_.checks();
    for (std::size_t i = 0; i < checks.size(); ++i) {
        record.checks[i] = checks[i]->isChecked() ? 1 : 0;
    }
    record.output = window_.outputRow->choice();
    record.space = window_.colorSpace();
    record.darkPalette = window_.darkPaletteAction->isChecked();
    record.paletteLeft = pixelsToTwips(palette.x(), DotsPerInchX(palette));
    record.paletteTop = pixelsToTwips(palette.y(), DotsPerInchY(palette));
    return record;
}

void SettingsStore::saveSettings() {
    // One read and one replacement for all the keys: the same bytes as writing them one by
    // one, and a failure part-way leaves the old file whole.
    SettingsText settingsText = readFile();
    WriteSettings(settingsText, current());
    writeFile(settingsText);
    paletteEditor_.save();
}

void SettingsStore::loadOrCreate() {
    if (files_.exists(files_.paths().settings)) {
        load(ReadSettings(readFile()));
    } else {
        firstRun();
    }
}

void SettingsStore::firstRun() {
    writeFile(SettingsText()); // the empty file
    session_.patternByKind = {};
    for (std::size_t slot = 0; slot < DefaultSlotColors.size(); ++slot) {
        slots_.setSlotColor(static_cast<int>(slot), DefaultSlotColors[slot]);
    }
    window_.previewArea->setBackground(ToQColor(DefaultSlotColors[SlotBackground]));
    slots_.selectSlot(SlotMiddle);
    // The two-colour kind has no middle colour: choosing it moves the current slot.
    gallery_.selectKind(TwoColor);
    saveSettings();
}

void SettingsStore::load(const SettingsRecord& record) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const double dpiX = DotsPerInchX(window_);
    const double dpiY = DotsPerInchY(window_);
    if (record.mainLeft < pixelsToTwips(screen.width(), dpiX)) {
        window_.move(twipsToPixels(record.mainLeft, dpiX), window_.y());
    }
    if (record.mainTop < pixelsToTwips(screen.height(), dpiY)) {
        window_.move(window_.x(), twipsToPixels(record.mainTop, dpiY));
    }
    PaletteWindow& palette = paletteWindow_;
    palette.move(twipsToPixels(record.paletteLeft, DotsPerInchX(palette)),
                 twipsToPixels(record.paletteTop, DotsPerInchY(palette)));

    session_.patternByKind = {};
    std::copy(record.patterns.begin(), record.patterns.end(), session_.patternByKind.begin());
    if (record.stops) {
        session_.stopsUsed = true;
        window_.stopBar->setStops(record.stops->stops);
        session_.patternByKind[Stops] = record.stops->pattern;
    }
    for (std::size_t slot = 0; slot < record.colors.size(); ++slot) {
        slots_.setSlotColor(static_cast<int>(slot), record.colors[slot]);
    }
    window_.previewArea->setBackground(ToQColor(record.colors[SlotBackground]));
    slots_.selectSlot(SlotMiddle);
    gallery_.selectKind(record.kind);
    const bool stopsChosen = record.stops && record.stops->chosen;
    if (stopsChosen) {
        gallery_.selectKind(Stops);
    }
    const auto checks = window_.checks();
    for (std::size_t i = 0; i < checks.size(); ++i) {
        checks[i]->setChecked(record.checks[i] == 1);
    }
    window_.outputRow->setChoice(record.output);
    window_.setColorSpace(record.space);
    window_.darkPaletteAction->setChecked(record.darkPalette);
    window_.textEdit->setText(record.text);
    slots_.selectSlot(record.focus);
    if (stopsChosen) {
        slots_.selectStop(window_.stopBar->selected());
    }
}

} // namespace tintlex
