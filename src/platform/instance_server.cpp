#include "platform/instance_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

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

        auto received = std::make_shared<QByteArray>();
        const auto take = [this, client, received](bool atEnd) {
            if (client->bytesAvailable() > 0) {
                received->append(client->readAll());
            }
            qsizetype end = received->indexOf('\n');
            if (end < 0 && atEnd) {
                end = received->size(); // the last line may come without its line end
            }
            if (end < 0) {
                if (received->size() > MaxLineBytes) {
                    client->abort();
                }
                return;
            }
            QByteArray line = received->left(end);
            received->clear();
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            client->disconnectFromServer();
            if (!line.isEmpty() && line.size() <= MaxLineBytes) {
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
