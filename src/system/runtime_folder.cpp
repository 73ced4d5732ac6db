#include "system/runtime_folder.h"

#include "system/folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintlex {

std::optional<QString> NotPrivate(const QString& folder) {
    struct stat status {};
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    if (S_ISLNK(status.st_mode)) {
        return QStringLiteral("it is a symbolic link");
    }
    if (!S_ISDIR(status.st_mode)) {
        return QStringLiteral("it is not a folder");
    }
    if (status.st_uid != ::geteuid()) {
        return QStringLiteral("it belongs to another user");
    }
    if ((status.st_mode & 077) != 0) {
        return QStringLiteral("others may use it (its mode is %1, not 700)")
            .arg(status.st_mode & 0777, 3, 8, QChar(u'0'));
    }
    return std::nullopt;
}

std::optional<QString> PrivateRuntimeFolder(QString& error) {
    QStringList refused;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const std::optional<QString> why = NotPrivate(runtime);
        if (!why) {
            return QDir::cleanPath(runtime);
        }
        refused << QStringLiteral("%1: %2").arg(runtime, *why);
    }
    // Named after the user the program runs as, never after $USER, which anyone may set to
    // another user's name (the program would then make, or refuse, that user's folder).
    const passwd* account = ::getpwuid(::geteuid());
    const QString user =
        account != nullptr ? QFile::decodeName(account->pw_name) : QString::number(::geteuid());
    const QString fallback = QDir::tempPath() + QStringLiteral("/runtime-") + user;
    // Made private from the start; one that someone else made first is refused below.
    ::mkdir(QFile::encodeName(fallback).constData(), 0700);
    const std::optional<QString> why = NotPrivate(fallback);
    if (!why) {
        return fallback;
    }
    refused << QStringLiteral("%1: %2").arg(fallback, *why);
    error = QStringLiteral("No private folder for the program's socket. ") + refused.join(u"; ");
    return std::nullopt;
}

// The socket of a data folder inside a runtime folder: named after the folder's one name, so
// that two spellings of one folder (through a link) are one program.
QString SocketIn(const QString& runtime, const QString& programFolder) {
    QString canonical = CanonicalFolder(programFolder);
    if (canonical.size() > 1) {
        canonical.chop(1); // the name has always been taken without the final "/"
    }
    const QByteArray folder = canonical.toUtf8();
    const QByteArray digest =
        QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24);
    return runtime + QStringLiteral("/tintlex-") + QString::fromLatin1(digest) +
           QStringLiteral(".sock");
}

QString SocketPath(const QString& programFolder) {
    QString error;
    const std::optional<QString> runtime = PrivateRuntimeFolder(error);
    return runtime ? SocketIn(*runtime, programFolder) : QString();
}

} // namespace tintlex
