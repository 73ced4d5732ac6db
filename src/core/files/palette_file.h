#pragma once

// The palette file: the 64 colours of the palette window as 64 records of 4 bytes.

#include "core/color/color.h"

#include <QByteArray>
#include <array>

namespace tintlex {

inline constexpr int PaletteCells = 64;
using PaletteColors = std::array<Color, PaletteCells>;

/// The palette a new file gets: a hue sweep over 56 cells, then eight greys, black to white.
PaletteColors DefaultPalette();

/// The cells a file holds; a cell whose record is missing or incomplete is black.
PaletteColors PaletteFromBytes(const QByteArray& bytes);

/// The file after writing the cells over `existing`: the first 256 bytes replaced, anything
/// beyond them kept.
QByteArray PaletteBytes(const PaletteColors& cells, const QByteArray& existing = {});

} // namespace tintlex
