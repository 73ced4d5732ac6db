#pragma once

// The built program run as a child process, without a display, to its end. The test target
// defines TINTLEX_EXECUTABLE as the program's path.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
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

/// A copy of the program in a folder of its own, which is then its program folder: the
/// executable and, beside it, the window module it loads. Its path; empty when a copy failed.
inline QString CopyProgram(const QString& folder) {
    const QFileInfo built(QStringLiteral(TINTLEX_EXECUTABLE));
    QString program = folder + QStringLiteral("/tintlex");
    const QString module = QStringLiteral("/tintlex-window.so");
    if (!QFile::copy(built.filePath(), program) ||
        !QFile::copy(built.path() + module, folder + module)) {
        return {};
    }
    return program;
}

} // namespace tintlex
