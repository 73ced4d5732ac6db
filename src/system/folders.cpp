#include "system/folders.h"

#include "core/files/file_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintlex {
namespace {

QString WithSlash(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

// The user's home: HOME when it is an absolute path, else the account's own (a relative HOME
// would name a different folder from every working folder); "/" when neither says.
QString HomeFolder() {
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home)) {
        return home;
    }
    if (const passwd* account = ::getpwuid(::geteuid());
        account != nullptr && account->pw_dir != nullptr) {
        const QString own = QFile::decodeName(account->pw_dir);
        if (QDir::isAbsolutePath(own)) {
            return own;
        }
    }
    return QDir::rootPath();
}

} // namespace

QString UserConfigFolder() {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say:
    // taken as it is, it would name a different folder from every working folder.
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString base = !configured.isEmpty() && QDir::isAbsolutePath(configured)
                             ? configured
                             : HomeFolder() + QStringLiteral("/.config");
    return WithSlash(base + QStringLiteral("/tintlex"));
}

bool FolderWritable(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

bool FolderOwned(const QString& folder) {
    struct stat status {};
    return ::stat(QFile::encodeName(folder).constData(), &status) == 0 &&
           status.st_uid == ::geteuid();
}

QString InstalledWindowModule(const QString& programFolder) {
    return QDir::cleanPath(WithSlash(programFolder) +
                           QStringLiteral(TINTLEX_WINDOW_MODULE_FROM_PROGRAM));
}

bool ProgramFolderKeepsData(const QString& programFolder) {
    // A program folder that another user lets everyone write to is not the user's own place.
    if (!FolderWritable(programFolder) || !FolderOwned(programFolder)) {
        return false;
    }
    // The system's programs: root owns and may write to /usr/bin, yet it is no place for data.
    const QString canonical = CanonicalFolder(programFolder);
    for (const QLatin1String system :
         {QLatin1String("/usr/"), QLatin1String("/opt/"), QLatin1String("/bin/"),
          QLatin1String("/sbin/"), QLatin1String("/lib/"), QLatin1String("/lib64/")}) {
        if (canonical.startsWith(system)) {
            return false;
        }
    }
    // A build or a portable copy has its window module beside it, a copy of the program alone
    // has none anywhere: both keep their data beside them. Installed in the standard layout,
    // <prefix>/bin/ with the module in <prefix>/lib/tintlex/ (or the libdir the build chose),
    // it is the user's own install only in the user's home or where scripts/install put it
    // (which leaves its list in the prefix).
    const QDir folder(canonical);
    if (folder.exists(QStringLiteral(TINTLEX_WINDOW_MODULE_NAME)) ||
        !QFileInfo::exists(InstalledWindowModule(canonical))) {
        return true;
    }
    const QString home = CanonicalFolder(QDir::homePath());
    return (home != u"/" && canonical.startsWith(home)) ||
           folder.exists(QStringLiteral("../installed-files"));
}

QString ChooseDataFolder(const QString& programFolder, const QString& requested) {
    if (!requested.isEmpty()) {
        return WithSlash(QDir(requested).absolutePath());
    }
    if (ProgramFolderKeepsData(programFolder)) {
        return WithSlash(programFolder);
    }
    return UserConfigFolder();
}

QString CanonicalFolder(const QString& folder) {
    // The longest part that exists, with its links resolved; the rest as written.
    QString existing = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList rest;
    QString canonical;
    while ((canonical = QFileInfo(existing).canonicalFilePath()).isEmpty()) {
        const QFileInfo info(existing);
        if (info.path() == existing) {
            return WithSlash(QDir::cleanPath(QDir(folder).absolutePath()));
        }
        rest.prepend(info.fileName());
        existing = info.path();
    }
    for (const QString& part : rest) {
        canonical += u'/' + part;
    }
    return WithSlash(canonical);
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
    return DataFolderUsable(clean, error);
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

QString ProgramFolder(const QString& applicationDir) {
    QString folder = applicationDir;
    while (folder.endsWith(u'/') && folder.size() > 1) {
        folder.chop(1);
    }
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString RunningProgramFolder() {
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return ProgramFolder(QFileInfo(executable).path());
}

} // namespace tintlex
