// The palette file: any bytes read as 64 colours; writing them back keeps the file.

#include "core/files/palette_file.h"
#include "fuzz_input.h"

using namespace tintlex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PaletteColors cells = PaletteFromBytes(bytes);
    const QByteArray saved = PaletteBytes(cells, bytes);
    fuzz::Check(saved.size() == std::max<qsizetype>(bytes.size(), 256));
    // Whole records and whatever lies beyond the 256th byte come back as they were.
    const qsizetype whole = std::min<qsizetype>(bytes.size() / 4 * 4, 256);
    fuzz::Check(saved.left(whole) == bytes.left(whole));
    if (bytes.size() > 256) {
        fuzz::Check(saved.mid(256) == bytes.mid(256));
    }
    fuzz::Check(PaletteFromBytes(saved) == cells);
    return 0;
}
