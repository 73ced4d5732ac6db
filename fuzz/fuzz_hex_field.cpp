// The palette window's hexadecimal field: any text names a colour; six hexadecimal digits
// name exactly the colour they spell.

#include "core/editing/palette_math.h"
#include "fuzz_input.h"

using namespace tintlex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const QString text = input.Units(12);
    const ColorRef colour = HexFieldColour(text);
    fuzz::Check(colour <= 0xFFFFFFu);
    const Rgb rgb = SplitRgb(colour);
    fuzz::Check(HexFieldColour(HexRgb(rgb.red, rgb.green, rgb.blue)) == colour);
    if (text.size() > 6) {
        fuzz::Check(colour == 0);
    }
    return 0;
}
