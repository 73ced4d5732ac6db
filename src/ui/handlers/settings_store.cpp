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

double SettingsStore::PixelsToTwips(int pixels, double dotsPerInch) {
    return static_cast<float>(pixels * (1440.0 / dotsPerInch));
}

int SettingsStore::TwipsToPixels(double twips, double dotsPerInch) {
    // Far beyond any screen either way; keeps the conversion defined for any stored number.
    constexpr double Limit = 1 << 24;
    const double pixels = std::round(twips * dotsPerInch / 1440.0);
    return static_cast<int>(std::clamp(std::isnan(pixels) ? 0.0 : pixels, -Limit, Limit));
}

ProfileText SettingsStore::ReadFile() {
    const QString& path = files_.paths().settings;
    if (!files_.Exists(path)) {
        return ProfileText();
    }
    return ProfileText(files_.Read(path));
}

void SettingsStore::WriteFile(const ProfileText& profile) {
    files_.Replace(files_.paths().settings, profile.bytes());
}

QString SettingsStore::ReadProfile(const QString& section, const QString& key) {
    return ReadFile().Read(section, key);
}

void SettingsStore::WriteProfile(const QString& section, const QString& key, const QString& value) {
    ProfileText profile = ReadFile();
    profile.Write(section, key, value);
    WriteFile(profile);
}

SettingsRecord SettingsStore::Current() const {
    const PaletteWindow& palette = paletteWindow_;
    const Session& session = session_;
    SettingsRecord record;
    record.version = VersionText();
    record.mainLeft = PixelsToTwips(window_.x(), DotsPerInchX(window_));
    record.mainTop = PixelsToTwips(window_.y(), DotsPerInchY(window_));
    record.text = window_.textEdit->text();
    record.focus = session.currentSlot;
    record.kind = window_.kind();
    record.patterns = session.patternByKind;
    for (std::size_t slot = 0; slot < record.colors.size(); ++slot) {
        record.colors[slot] = slots_.SlotColor(static_cast<int>(slot));
    }
    const auto checks = window_.checks();
    for (std::size_t i = 0; i < checks.size(); ++i) {
        record.checks[i] = checks[i]->isChecked() ? 1 : 0;
    }
    record.output = window_.outputRow->choice();
    record.space = window_.colorSpace();
    record.paletteLeft = PixelsToTwips(palette.x(), DotsPerInchX(palette));
    record.paletteTop = PixelsToTwips(palette.y(), DotsPerInchY(palette));
    return record;
}

void SettingsStore::SaveSettings() {
    // One read and one replacement for all the keys: the same bytes as writing them one by
    // one, and a failure part-way leaves the old file whole.
    ProfileText profile = ReadFile();
    WriteSettings(profile, Current());
    WriteFile(profile);
    paletteEditor_.Save();
}

void SettingsStore::LoadOrCreate() {
    if (files_.Exists(files_.paths().settings)) {
        Load(ReadSettings(ReadFile()));
    } else {
        FirstRun();
    }
}

void SettingsStore::FirstRun() {
    WriteFile(ProfileText()); // the empty file
    session_.patternByKind = {};
    for (std::size_t slot = 0; slot < DefaultSlotColors.size(); ++slot) {
        slots_.SetSlotColor(static_cast<int>(slot), DefaultSlotColors[slot]);
    }
    window_.previewArea->setBackground(ToQColor(DefaultSlotColors[SlotBackground]));
    slots_.SelectSlot(SlotMiddle);
    // The two-colour kind has no middle colour: choosing it moves the current slot.
    gallery_.SelectKind(TwoColor);
    SaveSettings();
}

void SettingsStore::Load(const SettingsRecord& record) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const double dpiX = DotsPerInchX(window_);
    const double dpiY = DotsPerInchY(window_);
    if (record.mainLeft < PixelsToTwips(screen.width(), dpiX)) {
        window_.move(TwipsToPixels(record.mainLeft, dpiX), window_.y());
    }
    if (record.mainTop < PixelsToTwips(screen.height(), dpiY)) {
        window_.move(window_.x(), TwipsToPixels(record.mainTop, dpiY));
    }
    PaletteWindow& palette = paletteWindow_;
    palette.move(TwipsToPixels(record.paletteLeft, DotsPerInchX(palette)),
                 TwipsToPixels(record.paletteTop, DotsPerInchY(palette)));

    session_.patternByKind = record.patterns;
    for (std::size_t slot = 0; slot < record.colors.size(); ++slot) {
        slots_.SetSlotColor(static_cast<int>(slot), record.colors[slot]);
    }
    window_.previewArea->setBackground(ToQColor(record.colors[SlotBackground]));
    slots_.SelectSlot(SlotMiddle);
    gallery_.SelectKind(record.kind);
    window_.kindButtons[static_cast<std::size_t>(record.kind)]->setFocusPolicy(Qt::ClickFocus);
    const auto checks = window_.checks();
    for (std::size_t i = 0; i < checks.size(); ++i) {
        checks[i]->setChecked(record.checks[i] == 1);
    }
    window_.outputRow->setChoice(record.output);
    window_.setColorSpace(record.space);
    window_.textEdit->setText(record.text);
    slots_.SelectSlot(record.focus);
}

} // namespace tintlex
