#pragma once

#include "app/command_line.h"

#include <QByteArray>
#include <QString>

namespace tintlex {

struct PrintResult {
    int status = 0;    // 0; 2 for a mistake in the request; 3 over the budget (printed all
                       // the same)
    QByteArray output; // the markup, UTF-8, exactly as the copy button copies it
    QString error;     // the mistake, for standard error
};

/// Builds the markup that --print asks for. `standardInput` is the text when none was given
/// (one line ending at its end is dropped); schemes come from `dataFolder`.
PrintResult RunPrint(const CommandLine::PrintRequest& request, const QString& dataFolder,
                     const QByteArray& standardInput);

} // namespace tintlex
