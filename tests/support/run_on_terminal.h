#pragma once

// The built program run with its standard output on a terminal of its own (a pseudo-terminal
// in raw mode, so its bytes arrive as written), standard input from `input` and standard error
// on a pipe. The test target defines TINTLEX_EXECUTABLE as the program's path.

#include "support/run_program.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tintlex {

/// An environment change for the run: a name and its value (perhaps empty), or a null value to
/// unset it.
using EnvironmentChange = std::pair<QByteArray, QByteArray>;

inline Run RunOnTerminal(const QStringList& arguments, const QByteArray& input = {},
                         const std::vector<EnvironmentChange>& environment = {}) {
    Run run;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        return run;
    }
    const QByteArray slaveName = ::ptsname(master);
    int in[2];
    int err[2];
    if (::pipe(in) != 0 || ::pipe(err) != 0) {
        return run;
    }
    std::vector<QByteArray> argumentBytes{QByteArray(TINTLEX_EXECUTABLE)};
    for (const QString& argument : arguments) {
        argumentBytes.push_back(argument.toUtf8());
    }
    std::vector<char*> argv;
    for (QByteArray& argument : argumentBytes) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        const int slave = ::open(slaveName.constData(), O_RDWR);
        termios mode{};
        ::tcgetattr(slave, &mode);
        ::cfmakeraw(&mode);
        ::tcsetattr(slave, TCSANOW, &mode);
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(slave, STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        for (const int unused : {slave, master, in[0], in[1], err[0], err[1]}) {
            ::close(unused);
        }
        ::unsetenv("DISPLAY");
        for (const auto& [name, value] : environment) {
            if (value.isNull()) {
                ::unsetenv(name.constData());
            } else {
                ::setenv(name.constData(), value.constData(), 1);
            }
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(err[1]);
    std::signal(SIGPIPE, SIG_IGN);
    if (!input.isEmpty()) {
        [[maybe_unused]] const ssize_t written = ::write(in[1], input.constData(), input.size());
    }
    ::close(in[1]);
    // Read both until the program has ended, its error pipe is closed and its terminal has
    // nothing more. Before the child opens its side (and after it closed it) the terminal reads
    // as hung up at once: then wait a little rather than spin.
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    const auto drain = [&run, master] {
        char chunk[4096];
        for (ssize_t n; (n = ::read(master, chunk, sizeof chunk)) > 0;) {
            run.output.append(chunk, n);
        }
    };
    bool errorOpen = true;
    bool ended = false;
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        pollfd waiting[2] = {{master, POLLIN, 0},
                             {err[0], static_cast<short>(errorOpen ? POLLIN : 0), 0}};
        ::poll(waiting, 2, 50);
        drain();
        if (errorOpen && (waiting[1].revents & (POLLIN | POLLHUP)) != 0) {
            char chunk[4096];
            const ssize_t n = ::read(err[0], chunk, sizeof chunk);
            if (n > 0) {
                run.error.append(chunk, n);
            } else {
                errorOpen = false;
            }
        }
        int status = 0;
        if (!ended && ::waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        }
        if (ended && !errorOpen) {
            drain();
            break;
        }
        if ((waiting[0].revents & POLLIN) == 0 && (waiting[0].revents & POLLHUP) != 0) {
            ::usleep(5000);
        }
    }
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        run.status = -1;
        run.error += "did not end";
    }
    ::close(err[0]);
    ::close(master);
    return run;
}

} // namespace tintlex
