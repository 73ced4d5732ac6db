#pragma once

// The built program run with its standard output on a terminal of its own (a pseudo-terminal
// in raw mode, so its bytes arrive as written), standard input from `input` and standard error
// on a pipe. The test target defines TINTLEX_EXECUTABLE as the program's path.

#include "support/run_program.h"

#include <QByteArray>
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
    // Read both until the program has ended and its terminal has nothing more.
    bool errorOpen = true;
    for (int idle = 0; idle < 200;) {
        pollfd waiting[2] = {{master, POLLIN, 0},
                             {err[0], static_cast<short>(errorOpen ? POLLIN : 0), 0}};
        const int ready = ::poll(waiting, 2, 100);
        char chunk[4096];
        bool got = false;
        if (ready > 0 && (waiting[0].revents & POLLIN) != 0) {
            const ssize_t n = ::read(master, chunk, sizeof chunk);
            if (n > 0) {
                run.output.append(chunk, n);
                got = true;
            }
        }
        if (ready > 0 && errorOpen && (waiting[1].revents & (POLLIN | POLLHUP)) != 0) {
            const ssize_t n = ::read(err[0], chunk, sizeof chunk);
            if (n > 0) {
                run.error.append(chunk, n);
                got = true;
            } else {
                errorOpen = false;
            }
        }
        int status = 0;
        if (!got && run.status == -1 && ::waitpid(child, &status, WNOHANG) == child) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (run.status == -1) {
                run.status = -2;
            }
        }
        if (!got && run.status != -1 && !errorOpen) {
            break; // ended, and the terminal has been read to its end
        }
        idle = got ? 0 : idle + 1;
    }
    if (run.status == -1) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        run.error += "did not end";
    }
    ::close(err[0]);
    ::close(master);
    return run;
}

} // namespace tintlex
