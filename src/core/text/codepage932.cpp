#include "core/text/codepage932.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/uset.h>
#include <vector>

namespace tintlex::cp932 {
namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

constexpr std::uint8_t LengthMask = LengthTableMask;
constexpr std::uint8_t RoundTrip = LengthTableRoundTrip;

// Writes one "?" for each code point the code page lacks. ICU's own substitution writes its
// 0xFC 0xFC, and writes nothing at all for default-ignorable characters such as U+200D.
void WriteQuestionMark(const void* /*context*/, UConverterFromUnicodeArgs* args,
                       const UChar* /*codeUnits*/, int32_t /*length*/, UChar32 /*codePoint*/,
                       UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR) {
        return; // reset, close or clone: nothing to write
    }
    *error = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, "?", 1, 0, error);
}

// Reads every byte sequence the code page does not define as one U+FFFD (ICU would give U+001A
// for some of them, a control character).
void WriteReplacementCharacter(const void* /*context*/, UConverterToUnicodeArgs* args,
                               const char* /*codeUnits*/, int32_t /*length*/,
                               UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR) {
        return;
    }
    *error = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

// ICU's Windows-31J table: 0x8160 is U+FF5E, 0x817C U+FF0D, 0x8161 U+2225, 0x5C the backslash.
ConverterPtr OpenConverter() {
    UErrorCode error = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open("windows-31j", &error));
    if (U_SUCCESS(error)) {
        ucnv_setFromUCallBack(converter.get(), WriteQuestionMark, nullptr, nullptr, nullptr,
                              &error);
        ucnv_setToUCallBack(converter.get(), WriteReplacementCharacter, nullptr, nullptr, nullptr,
                            &error);
    }
    if (U_FAILURE(error)) {
        throw std::runtime_error("code page 932 converter unavailable");
    }
    return converter;
}

// One converter per thread: ICU converters keep state and must not be shared.
UConverter* Converter() {
    thread_local ConverterPtr converter = OpenConverter();
    ucnv_reset(converter.get());
    return converter.get();
}

} // namespace

LengthTable LengthTableFromConverter() {
    UConverter* converter = Converter();
    UErrorCode error = U_ZERO_ERROR;
    USet* roundTrip = uset_openEmpty();
    ucnv_getUnicodeSet(converter, roundTrip, UCNV_ROUNDTRIP_SET, &error);

    LengthTable table{};
    std::array<char, 8> bytes{};
    for (char32_t unit = 0; unit < 0x10000 && U_SUCCESS(error); ++unit) {
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            table[unit] = 1; // a surrogate alone is one "?"
            continue;
        }
        const auto source = static_cast<UChar>(unit);
        const int32_t length = ucnv_fromUChars(
            converter, bytes.data(), static_cast<int32_t>(bytes.size()), &source, 1, &error);
        const bool same = uset_contains(roundTrip, static_cast<UChar32>(unit)) != 0;
        table[unit] = static_cast<std::uint8_t>((length & LengthMask) | (same ? RoundTrip : 0));
    }
    uset_close(roundTrip);
    if (U_FAILURE(error)) {
        throw std::runtime_error("code page 932 table could not be built");
    }
    return table;
}

namespace {

#ifdef TINTLEX_CP932_TABLE_FROM_CONVERTER
// The build's own table maker, before there is a table to compile in.
const LengthTable& Lengths() {
    static const LengthTable table = LengthTableFromConverter();
    return table;
}
#else
// Made when the program is built, from the same converter (LengthTableFromConverter): no
// sixty-five thousand conversions when a text is first counted at start-up.
constexpr LengthTable CompiledLengths = {
#include "cp932_lengths.inc"
};

const LengthTable& Lengths() {
    return CompiledLengths;
}
#endif

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Runs one ICU conversion into `out`, growing it once if the first guess was short.
template <typename Out, typename Convert> Out ConvertInto(qsizetype guess, Convert convert) {
    Out out(guess, Qt::Uninitialized);
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = convert(out, error);
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(length);
        error = U_ZERO_ERROR;
        length = convert(out, error);
    }
    if (U_FAILURE(error)) {
        throw std::runtime_error(std::string("code page 932 conversion failed: ") +
                                 u_errorName(error));
    }
    out.truncate(length);
    return out;
}

} // namespace

QByteArray Encode(QStringView text) {
    if (text.isEmpty()) {
        return {};
    }
    UConverter* converter = Converter();
    return ConvertInto<QByteArray>(ByteCount(text), [&](QByteArray& out, UErrorCode& error) {
        return ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                               reinterpret_cast<const UChar*>(text.utf16()),
                               static_cast<int32_t>(text.size()), &error);
    });
}

QString Decode(QByteArrayView bytes) {
    if (bytes.isEmpty()) {
        return {};
    }
    // Printable ASCII bytes are those characters themselves: no converter needed. (Some
    // control bytes are not: 0x1A reads as U+001C.)
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= ' ' && c <= '~'; })) {
        return QString::fromLatin1(bytes);
    }
    UConverter* converter = Converter();
    // The code page has nothing beyond the BMP: a byte never gives more than one unit.
    return ConvertInto<QString>(bytes.size(), [&](QString& out, UErrorCode& error) {
        return ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()),
                             static_cast<int32_t>(out.size()), bytes.data(),
                             static_cast<int32_t>(bytes.size()), &error);
    });
}

namespace {

qsizetype CountWith(const LengthTable& lengths, QStringView text) {
    qsizetype count = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (IsHighSurrogate(unit) && i + 1 < size && IsLowSurrogate(text[i + 1].unicode())) {
            ++i; // no code point beyond the BMP is in the code page: one "?"
            ++count;
            continue;
        }
        count += lengths[unit] & LengthMask;
    }
    return count;
}

} // namespace

qsizetype ByteCount(QStringView text) {
    return CountWith(Lengths(), text);
}

qsizetype ByteCountOverUnits(std::span<const QStringView> pieces) {
    const LengthTable& lengths = Lengths();
    qsizetype over = 0;
    for (const QStringView piece : pieces) {
        // Most pieces are one unit, which has no pair to look for: its own length, less one.
        if (piece.size() == 1) {
            over += (lengths[piece.front().unicode()] & LengthMask) - 1;
            continue;
        }
        over += CountWith(lengths, piece) - piece.size();
    }
    return over;
}

bool AllRepresentable(QStringView text) {
    const LengthTable& lengths = Lengths();
    return std::all_of(text.begin(), text.end(),
                       [&](QChar unit) { return (lengths[unit.unicode()] & RoundTrip) != 0; });
}

QByteArray CutBetweenCharacters(const QByteArray& bytes, qsizetype limit) {
    if (bytes.size() <= limit) {
        return bytes;
    }
    qsizetype end = 0;
    while (end < limit) {
        const qsizetype width = IsLeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
        if (end + width > limit) {
            break;
        }
        end += width;
    }
    return bytes.left(end);
}

const LengthTable& CompiledLengthTable() {
    return Lengths();
}

bool Representable(char16_t unit) {
    return (Lengths()[unit] & RoundTrip) != 0;
}

} // namespace tintlex::cp932
