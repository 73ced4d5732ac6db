#pragma once

// Code page 932 (Shift-JIS as Windows has it) for the byte count and the three data files.
// A character the code page cannot represent is written as one "?".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <span>

namespace tintlex::cp932 {

/// The text in code page 932, one "?" for each code point the code page has no bytes for.
QByteArray Encode(QStringView text);

/// The text of bytes in code page 932; a byte sequence the code page does not define gives
/// U+FFFD.
QString Decode(QByteArrayView bytes);

/// The length of Encode(text), without building it.
qsizetype ByteCount(QStringView text);

/// The length of the pieces encoded one after another (the code page keeps no state between
/// characters, so this is the length of their concatenation).
qsizetype ByteCount(std::span<const QStringView> pieces);

/// Whether every code unit of the text is a character of the code page (see Representable).
bool AllRepresentable(QStringView text);

/// The bytes cut to at most `limit`, never inside a double-byte character.
QByteArray CutBetweenCharacters(const QByteArray& bytes, qsizetype limit);

/// Whether a UTF-16 code unit is a character of the code page: its bytes read back as the same
/// character. Surrogates never are, nor characters only approximated (U+3099 as 0x814A).
bool Representable(char16_t unit);

} // namespace tintlex::cp932
