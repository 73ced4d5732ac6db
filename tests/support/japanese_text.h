#pragma once

// Whether a text holds Japanese: kana, CJK ideographs, the CJK symbols and the full- and
// half-width forms, which no English text of the program uses.

#include <QChar>
#include <QString>
#include <algorithm>

namespace tintlex {

inline bool IsJapanese(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
           (u >= 0xFF00 && u <= 0xFFEF);
}

inline bool HasJapanese(const QString& text) {
    return std::any_of(text.begin(), text.end(), IsJapanese);
}

} // namespace tintlex
