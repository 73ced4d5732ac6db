// The palette window's hexadecimal field: any text names a colour; six hexadecimal digits
// name exactly the colour they spell.

#include "core/editing/palette_math.h"
#include "fuzz_input.h"

using namespace tintlex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const QString text = input.units(12);
    const Color color = HexFieldColor(text);
    fuzz::Check(color.bgrNumber() <= 0xFFFFFFu);
    const Rgb rgb = SplitRgb(color);
    fuzz::Check(HexFieldColor(HexRgb(rgb.red, rgb.green, rgb.blue)) == color);
    if (text.size() > 6) {
        fuzz::Check(color == Color());
    }
    return 0;
}
