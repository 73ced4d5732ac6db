#pragma once

// A test's files as bytes: what is on disk, and putting bytes there.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace tintlex {

/// The file's bytes; empty when it cannot be read.
inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Replaces the file's content with `bytes`; a failure fails the test.
inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace tintlex
