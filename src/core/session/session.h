#pragma once

// The state of one run of the program that is not held by a control: one object, owned by
// the application and handed by reference to whatever needs it.

#include "core/files/palette_file.h"
#include "core/files/scheme_table.h"
#include "core/gradient/gradient_settings.h"

#include <QRandomGenerator>
#include <QString>
#include <QUrl>
#include <array>
#include <cstdint>
#include <functional>

namespace tintlex {

struct Session {
    std::array<std::int16_t, KindCount> patternByKind{};
    std::int16_t currentSlot = SlotBackground;

    QString programFolder; // the executable's folder; ends in exactly one "/"
    QString dataFolder;    // the three data files' folder; ends in exactly one "/"
    QString settingsPath;
    QString schemePath;
    QString palettePath;
    QString versionText;

    SchemeTable schemes;           // the scheme file's records and how many are stored
    PaletteColors paletteColors{}; // the palette window's 64 colours

    QRandomGenerator random;

    /// Opens a document or web address. Empty: the desktop's own opener.
    std::function<bool(const QUrl& url)> openDocument;
};

} // namespace tintlex
