#pragma once

// Names listed in a message: "a, b, c or d".

#include <QString>
#include <QStringList>

namespace tintlex {

/// The names joined as a sentence lists them: "a", "a or b", "a, b or c".
inline QString JoinedAsList(const QStringList& names) {
    if (names.size() < 2) {
        return names.join(QString());
    }
    return names.first(names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           names.last();
}

} // namespace tintlex
