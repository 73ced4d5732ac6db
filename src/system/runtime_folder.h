#pragma once

// The private folder of the user's running programs, and the socket in it that one running
// copy of the program holds for each data folder.

#include <QString>
#include <optional>

namespace tintlex {

/// The folder for the program's socket: the user's runtime folder ($XDG_RUNTIME_DIR), else
/// "runtime-<user>" in the temporary folder, made if missing; only one that is verified
/// private (a real folder, not a link, the user's own, open to nobody else). Nothing, with
/// `error` set, when there is none: the program then does not run.
std::optional<QString> PrivateRuntimeFolder(QString& error);

/// Why a folder is not private enough for the socket, or nothing when it is.
std::optional<QString> NotPrivate(const QString& folder);

/// The socket of a data folder inside a runtime folder: named after the folder's one name, so
/// that two spellings of one folder (through a link) are one program, and copies in two
/// folders are two programs.
QString SocketIn(const QString& runtime, const QString& programFolder);

/// The socket for a data folder in the private runtime folder; empty when there is none.
QString SocketPath(const QString& programFolder);

} // namespace tintlex
