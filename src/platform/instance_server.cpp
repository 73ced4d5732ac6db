#include "platform/instance_server.h"

#include "platform/folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintlex {
namespace {

// How long a running instance has to answer before its socket is taken for a stale one.
constexpr int AnswerMilliseconds = 1000;

// Whether a running copy answers on the socket; if one does, it is asked to come forward.
bool SomeoneAnswers(const QString& name) {
    QLocalSocket probe;
    probe.connectToServer(name);
    if (!probe.waitForConnected(AnswerMilliseconds)) {
        return false;
    }
    probe.write(InstanceServer::RaiseRequest.toByteArray() + '\n');
    probe.waitForBytesWritten(AnswerMilliseconds);
    probe.disconnectFromServer();
    return true;
}

} // namespace

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::accept);
}

InstanceServer::~InstanceServer() {
    // The clients go first, while their count and the server are still whole.
    qDeleteAll(server_.findChildren<QLocalSocket*>());
}

void InstanceServer::accept() {
    while (clients_ < MaxClients) {
        QLocalSocket* client = server_.nextPendingConnection();
        if (client == nullptr) {
            return;
        }
        ++clients_;
        // A client served makes room for the next waiting one, on a later turn.
        connect(client, &QObject::destroyed, this, [this] {
            --clients_;
            QTimer::singleShot(0, this, &InstanceServer::accept);
        });
        // Each way a client ends frees its place: it hangs up, it is dropped, its line is taken.
        const auto drop = [client] {
            client->abort();
            client->deleteLater();
        };
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        // A client that sends nothing, or too slowly, is dropped with nothing applied.
        auto* timeout = new QTimer(client);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, client, drop);
        timeout->start(LineTimeoutMs);

        auto received = std::make_shared<QByteArray>();
        const auto take = [this, client, received, drop](bool atEnd) {
            if (client->bytesAvailable() > 0) {
                received->append(client->readAll());
            }
            qsizetype end = received->indexOf('\n');
            if (end < 0 && atEnd) {
                end = received->size(); // the last line may come without its line end
            }
            if (end < 0) {
                if (received->size() > MaxLineBytes) {
                    drop();
                }
                return;
            }
            QByteArray line = received->left(end);
            received->clear();
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            client->disconnectFromServer();
            client->deleteLater();
            if (line == RaiseRequest) {
                Q_EMIT raiseRequested();
            } else if (!line.isEmpty() && line.size() <= MaxLineBytes) {
                Q_EMIT lineReceived(QString::fromUtf8(line));
            }
        };
        connect(client, &QLocalSocket::readyRead, this, [take] { take(false); });
        connect(client, &QLocalSocket::readChannelFinished, this, [take] { take(true); });
    }
}

std::optional<QString> InstanceServer::notPrivate(const QString& folder) {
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

std::optional<QString> InstanceServer::privateRuntimeFolder(QString& error) {
    QStringList refused;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const std::optional<QString> why = notPrivate(runtime);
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
    const std::optional<QString> why = notPrivate(fallback);
    if (!why) {
        return fallback;
    }
    refused << QStringLiteral("%1: %2").arg(fallback, *why);
    error = QStringLiteral("No private folder for the program's socket. ") + refused.join(u"; ");
    return std::nullopt;
}

namespace {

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

} // namespace

QString InstanceServer::serverName(const QString& programFolder) {
    QString error;
    const std::optional<QString> runtime = privateRuntimeFolder(error);
    return runtime ? SocketIn(*runtime, programFolder) : QString();
}

InstanceServer::ClaimResult InstanceServer::claim(const QString& programFolder, QString& error) {
    // The folder is verified once, and the socket named in the folder verified.
    const std::optional<QString> runtime = privateRuntimeFolder(error);
    if (!runtime) {
        return ClaimResult::Failed;
    }
    const QString name = SocketIn(*runtime, programFolder);
    // Ask first: listening replaces whatever socket file is there, even a live one. Only the
    // user can listen in the private folder, so whoever answers is this program.
    if (SomeoneAnswers(name)) {
        return ClaimResult::AnotherInstance;
    }
    QLocalServer::removeServer(name); // left by an instance that crashed
    if (!server_.listen(name)) {
        error = QStringLiteral("%1: %2").arg(name, server_.errorString());
        return ClaimResult::Failed;
    }
    return ClaimResult::Claimed;
}

} // namespace tintlex
