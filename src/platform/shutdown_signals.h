#pragma once

#include <QObject>

class QSocketNotifier;

namespace tintlex {

/// Turns SIGTERM, SIGINT and SIGHUP (a logout, a Ctrl+C in the terminal, `kill`) into a Qt
/// signal on the event thread, so the program closes as if the user had closed the window and
/// nothing is lost. One object at a time.
class ShutdownSignals : public QObject {
    Q_OBJECT

public:
    explicit ShutdownSignals(QObject* parent = nullptr);
    ~ShutdownSignals() override;
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

Q_SIGNALS:
    void shutdownRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace tintlex
