#pragma once

// The previous-instance test: one local server per program folder and user. The first copy of
// the program holds it; a second copy started from the same folder finds it and ends. The same
// server takes one line of text from other programs of the user: an external colour.

#include <QByteArrayView>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <optional>

namespace tintlex {

class InstanceServer : public QObject {
    Q_OBJECT

public:
    /// The longest line accepted, in bytes without its line end.
    static constexpr qsizetype MaxLineBytes = 64;
    /// How long a client may take to send its line.
    static constexpr int LineTimeoutMs = 1000;
    /// The line a second copy sends to ask the running one to come forward. It starts with
    /// the escape character, which no colour line holds.
    static constexpr QByteArrayView RaiseRequest = "\x1b[tintlex: come forward]";
    /// The most clients served at once. Each sends one line, so no turn of the event loop
    /// handles more lines than this, however fast clients connect: the rest wait in the
    /// server's queue and the system's, and the window's own events come between.
    static constexpr int MaxClients = 8;

    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

    /// The clients being served now (at most MaxClients).
    int clientCount() const { return clients_; }

    enum class ClaimResult {
        Claimed,         // this copy holds the folder's server
        AnotherInstance, // a running copy holds it
        Failed,          // no server could be set up: `error` says why
    };
    /// Claims the folder's server, at SocketPath(programFolder). A socket left behind by a crashed
    /// instance (nobody answers on it) is removed and claimed. A running copy that answers is asked
    /// to come forward.
    ClaimResult claim(const QString& programFolder, QString& error);

Q_SIGNALS:
    /// A client sent one line (without its line end) within the time and length allowed.
    void lineReceived(const QString& line);
    /// A second copy of the program was started: the window is to come forward.
    void raiseRequested();

private:
    void accept();

    QLocalServer server_;
    int clients_ = 0;
};

} // namespace tintlex
