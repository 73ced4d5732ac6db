#pragma once

// Lines written in a test with "\n" as a file on disk has them.

#include <QByteArray>

namespace tintlex {

/// `lines` with every LF made CR LF.
inline QByteArray Crlf(const QByteArray& lines) {
    QByteArray out = lines;
    out.replace("\n", "\r\n");
    return out;
}

} // namespace tintlex
