#pragma once

// Characters made of several code units: emoji with a modifier, flags, a family joined by
// zero-width joiners, a kana and a letter with a combining mark.

#include <QString>

namespace tintlex {

inline const QString ThumbsUpMedium = QStringLiteral(u"\U0001F44D\U0001F3FD");
inline const QString FlagJapan = QStringLiteral(u"\U0001F1EF\U0001F1F5");
inline const QString FlagUs = QStringLiteral(u"\U0001F1FA\U0001F1F8");
inline const QString Grinning = QStringLiteral(u"\U0001F600");
inline const QString FamilyZwj = QStringLiteral(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");
inline const QString DecomposedGa = QStringLiteral(u"\u304B\u3099");
inline const QString EAcute = QStringLiteral(u"e\u0301");

} // namespace tintlex
