#pragma once

// The previous-instance test: one local server per program folder and user. The first copy of
// the program holds it; a second copy started from the same folder finds it and ends. The same
// server takes one line of text from other programs of the user: an external colour.

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace tintlex {

class InstanceServer : public QObject {
    Q_OBJECT

public:
    /// The longest line accepted, in bytes without its line end.
    static constexpr qsizetype MaxLineBytes = 64;
    /// How long a client may take to send its line.
    static constexpr int LineTimeoutMs = 1000;

    explicit InstanceServer(QObject* parent = nullptr);

    /// The server's socket path for a program folder: in the user's runtime folder, named
    /// after the folder, so that copies in two folders are two programs.
    static QString ServerName(const QString& programFolder);

    /// Claims the folder's server. False when another running instance holds it. A socket left
    /// behind by a crashed instance (nobody answers on it) is removed and claimed. When the
    /// server cannot be set up at all the program runs unguarded rather than not at all.
    bool Claim(const QString& programFolder);

Q_SIGNALS:
    /// A client sent one line (without its line end) within the time and length allowed.
    void lineReceived(const QString& line);

private:
    void Accept();

    QLocalServer server_;
};

} // namespace tintlex
