#include "platform/instance_server.h"

#include "system/runtime_folder.h"

#include <QLocalSocket>
#include <QTimer>
#include <memory>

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

InstanceServer::ClaimResult InstanceServer::claim(const QString& programFolder, QString& error) {
    // The folder is verified once, and the socket named in the folder verified.
    const std::optional<QString> runtime = PrivateRuntimeFolder(error);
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
