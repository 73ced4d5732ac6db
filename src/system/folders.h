#pragma once

// Where the program finds its own files and keeps the user's.

#include <QString>

namespace tintlex {

/// The program folder as the paths use it: the executable's folder with exactly one "/" at
/// its end.
QString ProgramFolder(const QString& applicationDir);

/// The folder of the running executable, links resolved (what QCoreApplication's
/// applicationDirPath() gives, without needing the application object), as ProgramFolder.
QString RunningProgramFolder();

/// The user's configuration folder for the program: $XDG_CONFIG_HOME/tintlex/ (by default, and
/// when that is not an absolute path, ~/.config/tintlex/), ending in "/". The home is $HOME when
/// that is an absolute path, else the account's home from the user database.
QString UserConfigFolder();

/// Whether this user may create files in the folder (a read-only mount counts as no).
bool FolderWritable(const QString& folder);

/// Whether the folder belongs to this user.
bool FolderOwned(const QString& folder);

/// The folder's one name, whatever links it was named through: absolute, every link of the
/// part that exists resolved, ending in "/". Two spellings of one folder give the same text.
QString CanonicalFolder(const QString& folder);

/// Where the install puts the window module for a program in `programFolder`
/// (<prefix>/lib/tintlex/tintlex-window.so for <prefix>/bin/, or the libdir the build chose).
QString InstalledWindowModule(const QString& programFolder);

/// Whether the program folder is where the data files live: the user's own and writable, in
/// none of the system's folders (/usr, /opt, /bin, /sbin, /lib, /lib64, links resolved), and
/// a build, a portable copy (its window module beside it) or a copy of the program alone, or,
/// in the installed layout (InstalledWindowModule there), an install in the user's home folder
/// or one that scripts/install made (its list <prefix>/installed-files beside bin/).
bool ProgramFolderKeepsData(const QString& programFolder);

/// The folder that holds the three data files, ending in "/":
/// - `requested` (the --data-dir option) when given, made absolute;
/// - else the program folder, when ProgramFolderKeepsData: a build, a portable copy or an
///   install of the user's own keeps its files beside the program, as it always has;
/// - else the user's configuration folder (a system or package install).
QString ChooseDataFolder(const QString& programFolder, const QString& requested);

/// Makes sure the data folder exists, creating a missing one (and its parents) private to the
/// user (mode 700). False, with the reason in `error`, when it cannot be made, is no folder, or
/// belongs to another user.
bool PrepareDataFolder(const QString& folder, QString& error);

/// The help page: index.html beside the program (a build or a portable copy), else in the
/// installed documentation folder (<prefix>/share/doc/tintlex/ for <prefix>/bin/). The first
/// when neither exists, so that opening it fails with a path the user can recognise.
QString HelpPagePath(const QString& programFolder);

} // namespace tintlex
