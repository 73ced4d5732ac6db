#pragma once

// Colours and gradients as style sheets write them: one CSS colour in any of its common forms,
// a linear-gradient() or a list of colour stops, and the stops written back as a gradient.

#include "core/color/color.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tintlex {

/// A colour stop read from CSS: its colour and, if given, its position in percent along the
/// gradient (CSS allows any number; the caller clamps and fills missing ones).
struct CssStop {
    Color color;
    std::optional<double> position;
    friend bool operator==(const CssStop&, const CssStop&) = default;
};

/// One CSS colour as CSS Color 4 reads it, mapped into sRGB (8-bit channels, rounded): the 148
/// named colours (transparent is refused: there is no alpha here), #rgb, #rrggbb (#rgba and
/// #rrggbbaa when the alpha is opaque), rgb()/rgba() (numbers or percentages, comma and space
/// syntaxes, opaque alpha only), hsl()/hsla() (hue in deg/turn/rad/grad or a bare number),
/// oklab(L a b) (L as number or %, a and b numbers or %: 100% = 0.4) and oklch(L C H) (C 100% =
/// 0.4). Case-insensitive; whitespace around the colour and its values is passed over. A
/// colour outside sRGB is mapped as FromOkLab maps it. On failure nothing, and `*error` says
/// what was wrong, quoting the text.
std::optional<Color> ParseCssColor(QStringView text, QString* error);

/// A colour as a person types, pastes or drops it: six or three hexadecimal digits with or
/// without "#", or any colour CSS reads (rgb(), hsl(), a name, ...). On failure nothing, and
/// `*error` says why.
std::optional<Color> TypedColor(QStringView text, QString* error);

/// How a gradient mixes its colours between stops, as the `in ...` clause of a CSS gradient
/// says: in sRGB (no clause, as for colours written in hexadecimal), straight through OKLab, or
/// with the hue running one way (increasing or decreasing) in HSL or OKLCH.
enum class CssMixing : std::int16_t {
    Srgb,
    Oklab,
    HslIncreasingHue,
    HslDecreasingHue,
    OklchIncreasingHue,
    OklchDecreasingHue,
};

/// The clause that chooses the mixing ("in oklch increasing hue"); empty for sRGB.
QString CssMixingClause(CssMixing mixing);

/// The colour a browser shows `fraction` (0 to 1) of the way from `from` to `to` mixed as
/// `mixing` says: a hue running one way turns up or down to the other end's, a colour without
/// a hue (a grey in HSL) takes the other end's, and a colour beyond sRGB is clipped channel by
/// channel, as browsers paint it.
Color CssMixedColor(Color from, Color to, double fraction, CssMixing mixing);

/// The stops of CSS text: a `linear-gradient(...)` whose direction, if given, runs along the
/// text (90deg, 0.25turn, 100grad, `to right`), or a plain comma-separated list of colours,
/// each with up to two positions in % (`red 10% 30%` gives two stops). 2 to 16 stops after
/// that. On failure an empty list, and `*error` says what was wrong: another direction, a
/// length or a colour hint, another kind of gradient, too few or too many stops. A gradient's
/// `in srgb`, `in oklab`, `in hsl` or `in oklch` with `increasing hue` or `decreasing hue` goes
/// to `*mixing` (when given; sRGB without a clause); another space, or a hue taking the shorter
/// or longer way, is refused.
std::vector<CssStop> ParseCssStops(QStringView text, QString* error, CssMixing* mixing = nullptr);

/// The stops written as CSS: `linear-gradient(90deg, #rrggbb 0%, #rrggbb 40%, ...)`, each
/// position as given in the fewest digits that read back the same (40%, 12.5%), none where a
/// stop has none; the mixing's clause after the direction (`90deg in oklab`) unless sRGB.
QString WriteCssGradient(std::span<const CssStop> stops, CssMixing mixing = CssMixing::Srgb);

/// The most stops a gradient read from CSS may have.
inline constexpr int MostCssStops = 16;

} // namespace tintlex
