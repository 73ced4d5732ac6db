// The channel fields' number reader: any text reads as a number, and the text the program
// writes for a number reads back as that number.

#include "core/editing/channel_math.h"
#include "fuzz_input.h"

#include <cmath>

using namespace tintlex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const QString text = input.units(64);
    const double number = FieldNumber(text);
    fuzz::Check(!std::isnan(number));
    if (std::isfinite(number)) {
        const QString written = DecimalText(number);
        fuzz::Check(FieldNumber(written) == number || (number == 0 && FieldNumber(written) == 0));
        fuzz::Check(DecimalText(FieldNumber(written)) == written);
    }
    return 0;
}
