// Writes the code page 932 length table, as ICU's converter gives it, as the elements of a C++
// array initialiser: compiled into the program so that counting needs no conversions.

#include "core/text/codepage932.h"

#include <cstdio>

int main() {
    const tintlex::cp932::LengthTable table = tintlex::cp932::LengthTableFromConverter();
    std::puts("// Made by tools/cp932_length_table at build time. Do not edit.");
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::printf("%u,%c", static_cast<unsigned>(table[i]), i % 32 == 31 ? '\n' : ' ');
    }
    return std::ferror(stdout) != 0 ? 1 : 0;
}
