#pragma once

// The built program run as a child process, without a display, to its end. The test target
// defines TINTLEX_EXECUTABLE as the program's path.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tintlex {

struct Run {
    int status = -1;
    QByteArray output, error;
};

/// Runs the program (or a shell command line around it, as "$0") to its end.
inline Run RunProgram(const QStringList& arguments, const QByteArray& input = {},
                      const QString& shellCommand = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    if (shellCommand.isEmpty()) {
        process.start(QStringLiteral(TINTLEX_EXECUTABLE), arguments);
    } else {
        process.start(QStringLiteral("bash"),
                      QStringList{"-c", shellCommand, QStringLiteral(TINTLEX_EXECUTABLE)} +
                          arguments);
    }
    if (!process.waitForStarted()) {
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    Run run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        run.error = "did not end";
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.error += process.readAllStandardError();
    return run;
}

} // namespace tintlex
