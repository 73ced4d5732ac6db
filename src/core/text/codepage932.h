#pragma once

// Code page 932 (Shift-JIS as Windows has it) for the byte count and the three data files.
// A character the code page cannot represent is written as one "?".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <span>

namespace tintlex::cp932 {

/// The text in code page 932, one "?" for each code point the code page has no bytes for.
QByteArray Encode(QStringView text);

/// The text of bytes in code page 932; a byte sequence the code page does not define gives
/// U+FFFD.
QString Decode(QByteArrayView bytes);

/// The length of Encode(text), without building it.
qsizetype ByteCount(QStringView text);

/// The length of the pieces encoded one after another less their code units: what the code
/// page adds to their UTF-16 length (a pair of surrogates, one "?", takes one away). The code
/// page keeps no state between characters, so the pieces add up to their concatenation.
qsizetype ByteCountOverUnits(std::span<const QStringView> pieces);

/// Whether every code unit of the text is a character of the code page (see Representable).
bool AllRepresentable(QStringView text);

/// The bytes cut to at most `limit`, never inside a double-byte character.
QByteArray CutBetweenCharacters(const QByteArray& bytes, qsizetype limit);

/// Whether a UTF-16 code unit is a character of the code page: its bytes read back as the same
/// character. Surrogates never are, nor characters only approximated (U+3099 as 0x814A).
bool Representable(char16_t unit);

/// Byte length of every BMP code unit in the low bits (LengthTableMask); LengthTableRoundTrip
/// where the bytes read back as the same character (a fallback such as U+3099 -> 0x814A does
/// not).
using LengthTable = std::array<std::uint8_t, 65536>;
inline constexpr std::uint8_t LengthTableMask = 0x3;
inline constexpr std::uint8_t LengthTableRoundTrip = 0x4;

/// The table as ICU's converter gives it, one conversion per code unit. The build writes it
/// into the program (tools/cp932_length_table); the counts above use that copy.
LengthTable LengthTableFromConverter();

/// The copy the build wrote into the program.
const LengthTable& CompiledLengthTable();

} // namespace tintlex::cp932
