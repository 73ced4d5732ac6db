#include "core/files/palette_file.h"

#include "core/color/rounding.h"
#include "core/gradient/segment.h"

#include <QtEndian>

namespace tintlex {
namespace {

constexpr qsizetype RecordBytes = 4;
constexpr qsizetype FileBytes = PaletteCells * RecordBytes;
constexpr int HueCells = 56;
constexpr int Greys = 8;

} // namespace

PaletteColors DefaultPalette() {
    PaletteColors cells{};
    const float hueStep = SingleStep(360, HueCells);
    for (int i = 0; i < HueCells; ++i) {
        const auto hue = static_cast<std::int64_t>(RoundHalfUp(StepValue(i, hueStep, 0.0))) % 360;
        cells[static_cast<std::size_t>(i)] = HsvColor({static_cast<std::int16_t>(hue), 100, 100});
    }
    const float valueStep = SingleStep(100, Greys - 1);
    for (int j = 0; j < Greys; ++j) {
        const auto value = static_cast<std::int16_t>(RoundHalfUp(StepValue(j, valueStep, 0.0)));
        cells[static_cast<std::size_t>(HueCells) + static_cast<std::size_t>(j)] =
            HsvColor({0, 0, value});
    }
    return cells;
}

PaletteColors PaletteFromBytes(const QByteArray& bytes) {
    PaletteColors cells{};
    for (int i = 0; i < PaletteCells; ++i) {
        const qsizetype at = static_cast<qsizetype>(i) * RecordBytes;
        if (at + RecordBytes > bytes.size()) {
            break; // black from here on
        }
        cells[static_cast<std::size_t>(i)] =
            Color::fromBgrNumber(qFromLittleEndian<quint32>(bytes.constData() + at));
    }
    return cells;
}

QByteArray PaletteBytes(const PaletteColors& cells, const QByteArray& existing) {
    QByteArray bytes = existing;
    if (bytes.size() < FileBytes) {
        bytes.resize(FileBytes);
    }
    for (int i = 0; i < PaletteCells; ++i) {
        qToLittleEndian<quint32>(cells[static_cast<std::size_t>(i)].bgrNumber(),
                                 bytes.data() + i * RecordBytes);
    }
    return bytes;
}

} // namespace tintlex
