// Code page 932 both ways: the byte count is the encoding's length, a character the code page
// holds comes back as itself, and decoding never fails.

#include "core/text/codepage932.h"
#include "fuzz_input.h"

#include <algorithm>

using namespace tintlex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const bool asText = input.byte() % 2 == 0;
    if (asText) {
        const QString text = input.units(4096);
        const QByteArray bytes = cp932::Encode(text);
        fuzz::Check(cp932::ByteCount(text) == bytes.size());
        fuzz::Check(bytes.size() <= 2 * text.size());
        const bool representable = std::all_of(
            text.begin(), text.end(), [](QChar c) { return cp932::Representable(c.unicode()); });
        if (representable) {
            fuzz::Check(cp932::Decode(bytes) == text);
        }
    } else {
        const QByteArray bytes = input.rest();
        const QString text = cp932::Decode(bytes);
        fuzz::Check(text.size() <= bytes.size());
        fuzz::Check(cp932::ByteCount(text) == cp932::Encode(text).size());
    }
    return 0;
}
