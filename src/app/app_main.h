#pragma once

#include "core/session/session.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

namespace tintlex {

class MainWindow;
class MainController;
class PaletteWindow;
class InstanceServer;

/// The window: refuses a second instance, creates the windows, runs StartSession with the data
/// folder the front end chose and shows the windows. Returns the process's exit code.
int WindowMain(int argc, char** argv, const QString& dataFolder);

/// A translation the program carries, besides Japanese, the language it is written in.
struct TranslationRow {
    QStringView language; // the start of a user language it serves: "en" serves "en-GB"
    QStringView file;     // its compiled texts, in the program's resources
};
inline constexpr std::array<TranslationRow, 1> Translations = {{
    {u"en", u":/i18n/tintlex_en.qm"},
}};
/// The translation for a user whose languages have none: English reads better than Japanese
/// to more of them.
inline constexpr const TranslationRow& FallbackTranslation = Translations[0];

/// The translation for the user's languages, most wanted first: the first language that has
/// one; none when Japanese comes first or no language is set (the C locale); the fallback when
/// languages are set but none has a translation.
const TranslationRow* TranslationFor(const QStringList& uiLanguages);

/// Installs the texts of the user's language; false when Japanese, the texts the program is
/// written in, stays.
bool LoadTranslation(QCoreApplication& app);

/// The designed places: the main window in the middle of the screen, the palette window at its
/// right. A stored position replaces them.
void PlaceBesideEachOther(MainWindow& form, PaletteWindow& palette);

/// Fixes the folders and paths, the version and caption, creates the preview labels, and loads
/// the palette, schemes and settings, in that order. The data files live in `dataFolder`, an
/// existing folder, or in the program folder when it is empty. False when a data file failed:
/// the user was told, and the program is to end.
bool StartSession(MainWindow& form, MainController& controller, const QString& applicationDir,
                  const QString& dataFolder = {});

/// Hands the lines that other programs send to the external colour field: only the newest line
/// that names a colour, once the window's own events are handled, so that a flood of lines
/// never keeps the window from its clicks and keys. A line that names no colour changes
/// nothing, so it never displaces one waiting.
void ConnectExternalColor(InstanceServer& server, MainWindow& form);

/// A second start brings the main window forward: restored if minimised, raised, activated.
void ConnectRaiseRequest(InstanceServer& server, MainWindow& form);

} // namespace tintlex
