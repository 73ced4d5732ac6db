#include "platform/instance_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace tintlex {
namespace {

// How long a running instance has to answer before its socket is taken for a stale one.
constexpr int AnswerMilliseconds = 1000;

bool SomeoneAnswers(const QString& name) {
    QLocalSocket probe;
    probe.connectToServer(name);
    return probe.waitForConnected(AnswerMilliseconds);
}

} // namespace

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

void InstanceServer::Accept() {
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        // A client that sends nothing, or too slowly, is dropped with nothing applied.
        auto* timeout = new QTimer(client);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, client, &QLocalSocket::abort);
        timeout->start(LineTimeoutMs);
        const auto take = [this, client](bool closing) {
            const QByteArray pending = client->peek(MaxLineBytes + 2);
            qsizetype end = pending.indexOf('\n');
            if (end < 0 && closing) {
                end = pending.size(); // the last line may come without its line end
            }
            if (end < 0) {
                if (pending.size() > MaxLineBytes) {
                    client->abort();
                }
                return;
            }
            QByteArray line = pending.left(end);
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            client->readAll();
            client->disconnectFromServer();
            if (line.size() <= MaxLineBytes && !line.isEmpty()) {
                Q_EMIT lineReceived(QString::fromUtf8(line));
            }
        };
        connect(client, &QLocalSocket::readyRead, this, [take] { take(false); });
        connect(client, &QLocalSocket::readChannelFinished, this, [take] { take(true); });
    }
}

QString InstanceServer::ServerName(const QString& programFolder) {
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        runtime = QDir::tempPath();
    }
    const QByteArray folder = QDir::cleanPath(QDir(programFolder).absolutePath()).toUtf8();
    const QByteArray digest =
        QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24);
    return runtime + QStringLiteral("/tintlex-") + QString::fromLatin1(digest) +
           QStringLiteral(".sock");
}

bool InstanceServer::Claim(const QString& programFolder) {
    const QString name = ServerName(programFolder);
    // Ask first: listening with access options replaces whatever socket file is there, even a
    // live one.
    if (SomeoneAnswers(name)) {
        return false;
    }
    QLocalServer::removeServer(name); // left by an instance that crashed
    server_.listen(name);
    return true;
}

} // namespace tintlex
