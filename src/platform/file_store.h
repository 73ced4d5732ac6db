#pragma once

// Reading a data file whole and replacing it whole. A replacement is written to a temporary
// file beside the old one and takes its place only when complete, so a failure at any point
// leaves the old file as it was.

#include <QByteArray>
#include <QString>
#include <optional>

namespace tintlex {

/// The whole content of a file, or nothing with `error` set.
std::optional<QByteArray> ReadWholeFile(const QString& path, QString& error);

/// Replaces the file's content with `bytes`, creating it if needed. False with `error` set
/// when it could not: the file on disk is then exactly as it was before.
bool ReplaceWholeFile(const QString& path, const QByteArray& bytes, QString& error);

} // namespace tintlex
