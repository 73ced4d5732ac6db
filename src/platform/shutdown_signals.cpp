#include "platform/shutdown_signals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tintlex {
namespace {

// The handler may only write; the event loop reads the other end.
int signalPipe[2] = {-1, -1};
constexpr std::array<int, 3> ShutdownSignalNumbers = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnShutdownSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
        return; // the default action stays: the program ends without saving
    }
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        Q_EMIT shutdownRequested();
    });
    struct sigaction action = {};
    action.sa_handler = OnShutdownSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : ShutdownSignalNumbers) {
        ::sigaction(number, &action, nullptr);
    }
}

ShutdownSignals::~ShutdownSignals() {
    if (notifier_ == nullptr) {
        return;
    }
    for (const int number : ShutdownSignalNumbers) {
        std::signal(number, SIG_DFL);
    }
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

} // namespace tintlex
