#pragma once

// The previous-instance test: one local server per program folder and user. The first copy of
// the program holds it; a second copy started from the same folder finds it and ends.

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace tintlex {

class InstanceServer : public QObject {
    Q_OBJECT

public:
    explicit InstanceServer(QObject* parent = nullptr);

    /// The server's socket path for a program folder: in the user's runtime folder, named
    /// after the folder, so that copies in two folders are two programs.
    static QString ServerName(const QString& programFolder);

    /// Claims the folder's server. False when another running instance holds it. A socket left
    /// behind by a crashed instance (nobody answers on it) is removed and claimed. When the
    /// server cannot be set up at all the program runs unguarded rather than not at all.
    bool Claim(const QString& programFolder);

    /// The listening server, for messages from other programs of the same user.
    QLocalServer& server() { return server_; }

private:
    QLocalServer server_;
};

} // namespace tintlex
