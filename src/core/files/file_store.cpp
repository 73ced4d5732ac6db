#include "core/files/file_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintlex {
namespace {

constexpr int TemporarySuffixLength = 6;

QString SystemError(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

// Whether users other than the owner may create, rename or remove files in the folder.
bool OthersMayWrite(const struct stat& folder) {
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// The regular file that reading or replacing `path` acts on: the path itself, or the final
// target of a link. Nothing, with `error` set, when that is not a regular file; an empty
// text when nothing stands at the path.
//
// In a folder that others may write to, anything at the path may have been put there by
// another user: only a regular file of the user's own is taken, never a link (one planted to
// a file of the user's would have it overwritten with settings).
std::optional<QString> ResolveDataFile(const QString& path, QString& error) {
    const QByteArray local = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(local.constData(), &status) != 0) {
        if (errno == ENOENT) {
            return QString();
        }
        error = SystemError(errno);
        return std::nullopt;
    }
    struct stat folder {};
    if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) == 0 &&
        OthersMayWrite(folder)) {
        if (S_ISLNK(status.st_mode)) {
            error = QStringLiteral("a symbolic link in a folder that other users may write to; "
                                   "it is left untouched");
            return std::nullopt;
        }
        if (status.st_uid != ::geteuid()) {
            error = QStringLiteral("belongs to another user, in a folder that other users may "
                                   "write to; it is left untouched");
            return std::nullopt;
        }
    }
    QString target = path;
    if (S_ISLNK(status.st_mode)) {
        char* resolved = ::realpath(local.constData(), nullptr);
        if (resolved == nullptr) {
            error = errno == ENOENT
                        ? QStringLiteral("a symbolic link to a file that does not exist")
                        : SystemError(errno);
            return std::nullopt;
        }
        target = QFile::decodeName(resolved);
        std::free(resolved); // NOLINT(cppcoreguidelines-no-malloc): realpath's own buffer
        if (::stat(local.constData(), &status) != 0) {
            error = SystemError(errno);
            return std::nullopt;
        }
    }
    if (!S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? QStringLiteral("a folder, not a data file")
                                        : QStringLiteral("not a regular file (a device, a FIFO "
                                                         "or a socket); it is left untouched");
        return std::nullopt;
    }
    return target;
}

// A replacement is written beside its file under a hidden name that carries our marker, so
// that the rename stays within one folder (and atomic) and the clean-up after an interrupted
// save can never take a file of the user's for one of ours: ".tintlex.dat.tintlex-partial-" and
// six letters or digits.
const QLatin1StringView TemporaryMarker(".tintlex-partial-");

QString TemporaryPrefix(const QString& fileName) {
    return u'.' + fileName + TemporaryMarker;
}

QString TemporaryName(const QString& target) {
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QFileInfo info(target);
    QString name = info.absoluteDir().filePath(TemporaryPrefix(info.fileName()));
    for (int i = 0; i < TemporarySuffixLength; ++i) {
        name += QChar::fromLatin1(
            alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    }
    return name;
}

bool IsTemporarySuffix(QStringView suffix) {
    if (suffix.size() != TemporarySuffixLength) {
        return false;
    }
    for (QChar c : suffix) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) {
            return false;
        }
    }
    return true;
}

// Writes every byte, carrying on after short writes and interruptions; errno is set on
// failure.
bool WriteAll(int descriptor, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, at, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// Makes the rename of a file in `folder` durable; a folder that cannot be opened or synced
// leaves the rename done, only not yet forced to the disk.
void SyncFolder(const QString& folder) {
    const int descriptor =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

bool DataFolderUsable(const QString& folder, QString& error) {
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0) {
        if (errno == ENOENT) {
            return true; // made private to the user when it is needed
        }
        error = QStringLiteral("%1: %2").arg(folder, SystemError(errno));
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        error = QStringLiteral("%1: not a folder").arg(folder);
        return false;
    }
    if (status.st_uid != ::geteuid()) {
        error = QStringLiteral("%1: the data folder belongs to another user, who could read and "
                               "replace the files kept there; choose a folder of your own "
                               "(--data-dir)")
                    .arg(folder);
        return false;
    }
    return true;
}

DataFileState DataFileAt(const QString& path, QString& error) {
    const std::optional<QString> target = ResolveDataFile(path, error);
    if (!target) {
        return DataFileState::NotRegular;
    }
    return target->isEmpty() ? DataFileState::Missing : DataFileState::Regular;
}

std::optional<QByteArray> ReadWholeFile(const QString& path, QString& error) {
    const std::optional<QString> target = ResolveDataFile(path, error);
    if (!target) {
        return std::nullopt;
    }
    if (target->isEmpty()) {
        error = SystemError(ENOENT);
        return std::nullopt;
    }
    // Opened without waiting and checked again once open: what stands at the path may have
    // changed since it was looked at, and opening a FIFO would wait for a writer for ever.
    const int descriptor = ::open(QFile::encodeName(*target).constData(),
                                  O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        error = SystemError(errno);
        return std::nullopt;
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        error = QStringLiteral("not a regular file (a device, a FIFO or a socket); it is left "
                               "untouched");
        return std::nullopt;
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

bool ReplaceWholeFile(const QString& path, const QByteArray& bytes, QString& error) {
    std::optional<QString> target = ResolveDataFile(path, error);
    if (!target) {
        return false;
    }
    const bool existed = !target->isEmpty();
    if (!existed) {
        *target = path;
    }
    const QByteArray targetName = QFile::encodeName(*target);

    QString temporary;
    int descriptor = -1;
    constexpr int attempts = 100; // names already taken, one after another
    for (int attempt = 0; attempt < attempts && descriptor < 0; ++attempt) {
        temporary = TemporaryName(*target);
        // 0666 less the umask, as any new file of the user's gets.
        descriptor = ::open(QFile::encodeName(temporary).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor < 0 && errno != EEXIST) {
            break;
        }
    }
    if (descriptor < 0) {
        error = SystemError(errno);
        return false;
    }
    const QByteArray temporaryName = QFile::encodeName(temporary);
    const auto fail = [&](int number) {
        ::close(descriptor);
        ::unlink(temporaryName.constData());
        error = SystemError(number);
        return false;
    };

    if (existed) {
        // The replacement keeps the old file's permissions.
        struct stat status {};
        if (::stat(targetName.constData(), &status) == 0) {
            ::fchmod(descriptor, status.st_mode & 07777);
        }
    }
    // A write cut short (no space, a file-size limit, an I/O error) is found here or, with
    // delayed allocation, at the sync or the close; the old file is still untouched then.
    if (!WriteAll(descriptor, bytes) || ::fsync(descriptor) != 0) {
        return fail(errno);
    }
    if (::close(descriptor) != 0) {
        const int number = errno;
        ::unlink(temporaryName.constData());
        error = SystemError(number);
        return false;
    }
    if (::rename(temporaryName.constData(), targetName.constData()) != 0) {
        const int number = errno;
        ::unlink(temporaryName.constData());
        error = SystemError(number);
        return false;
    }
    SyncFolder(QFileInfo(*target).absolutePath());
    return true;
}

void RemoveLeftoverTemporaries(const QString& path) {
    QString error;
    const std::optional<QString> target = ResolveDataFile(path, error);
    // Beside the file that replacements write: the link's target when it is a link.
    const QString file = target && !target->isEmpty() ? *target : path;
    const QFileInfo info(file);
    const QString prefix = TemporaryPrefix(info.fileName());
    const QDir folder = info.absoluteDir();
    const QStringList candidates =
        folder.entryList({prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        if (!IsTemporarySuffix(QStringView(name).mid(prefix.size()))) {
            continue;
        }
        const QByteArray local = QFile::encodeName(folder.filePath(name));
        struct stat status {};
        // Only a regular file of our own: never a link, nor a neighbour's file.
        if (::lstat(local.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid()) {
            ::unlink(local.constData());
        }
    }
}

} // namespace tintlex
