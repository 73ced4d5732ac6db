#include "platform/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tintlex {
namespace {

QString WithSlash(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

} // namespace

QString UserConfigFolder() {
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QStringLiteral("/tintlex"));
}

bool FolderWritable(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString ChooseDataFolder(const QString& programFolder, const QString& requested) {
    if (!requested.isEmpty()) {
        return WithSlash(QDir(requested).absolutePath());
    }
    if (FolderWritable(programFolder)) {
        return WithSlash(programFolder);
    }
    return UserConfigFolder();
}

bool PrepareDataFolder(const QString& folder, QString& error) {
    const QString clean = QDir::cleanPath(folder);
    if (!QFileInfo::exists(clean)) {
        const QString parent = QFileInfo(clean).path();
        if (!QDir().mkpath(parent)) {
            error = QStringLiteral("%1: cannot be created").arg(parent);
            return false;
        }
        if (::mkdir(QFile::encodeName(clean).constData(), 0700) != 0 && errno != EEXIST) {
            error =
                QStringLiteral("%1: %2").arg(clean, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
    if (!QFileInfo(clean).isDir()) {
        error = QStringLiteral("%1: not a folder").arg(clean);
        return false;
    }
    return true;
}

QString HelpPagePath(const QString& programFolder) {
    QString beside = WithSlash(programFolder) + QStringLiteral("index.html");
    QString installed =
        QDir::cleanPath(programFolder + QStringLiteral("/../share/doc/tintlex/index.html"));
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed)) {
        return installed;
    }
    return beside;
}

} // namespace tintlex
