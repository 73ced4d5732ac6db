#pragma once

// Reading a data file whole and replacing it whole. A replacement is written to a temporary
// file beside the old one, forced to the disk, and takes its place only when every byte is
// there, so a failure at any point (no space, a file-size limit, an I/O error) leaves the old
// file as it was.
//
// A data file may be a symbolic link to a regular file: it is read and replaced through the
// link, which survives. Anything else standing at its path (a directory, a FIFO, a socket, a
// device, a link to one of those or to nothing) is refused, and nothing is written.

#include <QByteArray>
#include <QString>
#include <optional>

namespace tintlex {

enum class DataFileState {
    Missing,    // nothing at the path: the file may be created
    Regular,    // a regular file, or a link to one
    NotRegular, // anything else: never read, written or replaced
};

/// Whether a folder may hold the user's data files: the user's own (or not there yet). False,
/// with a message naming the folder in `error`, for another user's folder or anything else
/// that is not a folder.
bool DataFolderUsable(const QString& folder, QString& error);

/// What stands at a data file's path; `error` says why when it is NotRegular. In a folder that
/// other users may write to, a link or a file of another user counts as NotRegular.
DataFileState DataFileAt(const QString& path, QString& error);

/// The whole content of a regular file, or nothing with `error` set.
std::optional<QByteArray> ReadWholeFile(const QString& path, QString& error);

/// Replaces the file's content with `bytes`, creating it if needed (through a link to a
/// regular file, the link's target). False with `error` set when it could not: the file on
/// disk is then exactly as it was before, and no temporary file is left.
bool ReplaceWholeFile(const QString& path, const QByteArray& bytes, QString& error);

/// Removes the temporary files that an interrupted replacement of `path` left beside it: the
/// user's own regular files named "." + the data file's name + ".tintlex-partial-" + six
/// letters or digits, a form no one types; nothing else is touched.
void RemoveLeftoverTemporaries(const QString& path);

} // namespace tintlex
