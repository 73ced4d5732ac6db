#pragma once

// The program's three data files as the windows use them. The first file that cannot be used
// is reported to the user and ends the program through the event loop with a failure status;
// from then on nothing is read or written, so every file stays as it was.

#include "core/files/data_paths.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

namespace tintlex {

class DataFiles {
public:
    /// Tells the user about the file that failed.
    using Reporter = std::function<void(const QString& path, const QString& description)>;

    /// Failures are shown in a message box over `dialogParent`.
    explicit DataFiles(QWidget& dialogParent);

    /// Replaces the message box, e.g. by a test that records the failure.
    void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }

    /// Whether a regular file (or a link to one) stands at `path`. Anything else there is a
    /// failure, and false.
    bool exists(const QString& path);
    /// The whole file; empty after a failure.
    QByteArray read(const QString& path);
    /// Replaces the whole file; false on a failure, the old file intact.
    bool replace(const QString& path, const QByteArray& bytes);

    /// Where the program and its data files are; set once as the program starts.
    const DataPaths& paths() const { return paths_; }
    void setPaths(DataPaths paths) { paths_ = std::move(paths); }

    /// A file has failed: the program is ending and touches no file any more.
    bool failed() const { return failed_; }

private:
    void fail(const QString& path, const QString& description);

    QWidget& dialogParent_;
    DataPaths paths_;
    Reporter reporter_;
    bool failed_ = false;
};

} // namespace tintlex
