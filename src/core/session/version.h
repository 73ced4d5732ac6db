#pragma once

#include <QString>

namespace tintlex {

inline constexpr QStringView ProgramTitle = u"Tintlex";

/// The version as shown to the user: 1.3.0 gives "1.03", 1.3.200 "1.032", 1.3.205 "1.032β5",
/// 1.3.5 "1.03β5".
QString FormatVersion(int major, int minor, int revision);

/// This program's version as shown to the user, from the one version the build gives (the
/// project's in CMakeLists.txt); the package takes its version from this text.
QString VersionText();

/// The main window's caption for a version text: "Tintlex Ver 1.03".
QString MainCaption(const QString& versionText);

} // namespace tintlex
