#include "platform/instance_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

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
