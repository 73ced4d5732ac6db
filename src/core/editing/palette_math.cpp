#include "core/editing/palette_math.h"

#include "core/color/rounding.h"
#include "core/editing/modifier_keys.h"

namespace tintlex {
namespace {

constexpr int CellPitch = 16;
constexpr int GridPixels = 127;
constexpr QChar Backspace = u'\b';

// A pair of the field read as a hexadecimal number, stopping at the first other character.
int PairValue(QStringView pair) {
    return *LeadingHexNumber(pair, 0xFF);
}

} // namespace

std::optional<int> PaletteCellAt(QPointF position) {
    // The pointer's position has always been taken in single precision.
    const double column = RoundHalfEven(static_cast<float>(position.x()));
    const double row = RoundHalfEven(static_cast<float>(position.y()));
    if (column < 0 || row < 0 || column >= GridPixels || row >= GridPixels) {
        return std::nullopt;
    }
    return static_cast<int>(row) / CellPitch * 8 + static_cast<int>(column) / CellPitch;
}

bool PressTakes(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    return (button == Qt::LeftButton) != (HeldModifierKeys(modifiers) == Qt::ShiftModifier);
}

QString ReadoutText(int value) {
    return QString::number(value);
}

bool HexKeyAccepted(QChar character, qsizetype textLength, qsizetype selectionLength) {
    if (character == Backspace) {
        return true;
    }
    return IsHexDigit(character) && textLength - selectionLength != 6;
}

Color HexFieldColor(const QString& text) {
    QString six;
    switch (text.size()) {
    case 0:
    case 1:
        six = QStringLiteral("000000");
        break;
    case 2:
    case 3:
        six = text.left(2) + QStringLiteral("0000");
        break;
    case 4:
    case 5:
        six = text.left(4) + QStringLiteral("00");
        break;
    case 6:
        six = text;
        break;
    default:
        break; // too long: every pair reads as 0
    }
    const QStringView pairs = six;
    return Color::fromRgb(PairValue(pairs.mid(0, 2)), PairValue(pairs.mid(2, 2)),
                          PairValue(pairs.mid(4, 2)));
}

} // namespace tintlex
