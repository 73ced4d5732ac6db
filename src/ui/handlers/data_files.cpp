#include "ui/handlers/data_files.h"

#include "core/files/file_store.h"
#include "core/session/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdlib>

namespace tintlex {

DataFiles::DataFiles(QWidget& dialogParent) : dialogParent_(dialogParent) {}

bool DataFiles::exists(const QString& path) {
    if (failed_) {
        return false;
    }
    QString error;
    switch (DataFileAt(path, error)) {
    case DataFileState::Missing:
        return false;
    case DataFileState::Regular:
        return true;
    case DataFileState::NotRegular:
        break;
    }
    fail(path, error);
    return false;
}

QByteArray DataFiles::read(const QString& path) {
    if (failed_) {
        return {};
    }
    QString error;
    std::optional<QByteArray> bytes = ReadWholeFile(path, error);
    if (!bytes) {
        fail(path, error);
        return {};
    }
    return *std::move(bytes);
}

bool DataFiles::replace(const QString& path, const QByteArray& bytes) {
    if (failed_) {
        return false;
    }
    QString error;
    if (!ReplaceWholeFile(path, bytes, error)) {
        fail(path, error);
        return false;
    }
    return true;
}

void DataFiles::fail(const QString& path, const QString& description) {
    failed_ = true;
    if (reporter_) {
        reporter_(path, description);
    } else {
        QMessageBox::critical(
            &dialogParent_, ProgramTitle.toString(),
            QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(path), description));
    }
    // Ends a running event loop; at start-up, before the loop, the caller sees failed().
    QCoreApplication::exit(EXIT_FAILURE);
}

} // namespace tintlex
