// CSS colours and gradients over any text: stops read are 2 to 16 or none with a reason, their
// positions numbers that fill within 0 to 100 in order, the gradient written back reads back
// as the same stops and mixing, and a colour read is the colour its #RRGGBB reads as.

#include "core/color/css_color.h"
#include "core/gradient/color_stops.h"
#include "fuzz_input.h"

#include <array>
#include <cmath>
#include <utility>

using namespace tintlex;

namespace {

// The words CSS colours and gradients are made of, for text that reads some way in.
constexpr std::array<const char*, 64> CssWords = {
    "linear-gradient(",
    "repeating-linear-gradient(",
    "radial-gradient(",
    "to right",
    "to left",
    "90deg",
    "0.25turn",
    "100grad",
    "1.5708rad",
    "deg",
    "turn",
    "rad",
    "grad",
    " in ",
    "srgb",
    "oklab",
    "oklch",
    "hsl",
    "lab",
    " increasing hue",
    " decreasing hue",
    " shorter hue",
    " longer hue",
    "rgb(",
    "rgba(",
    "hsl(",
    "hsla(",
    "oklab(",
    "oklch(",
    "calc(",
    ")",
    ", ",
    " / ",
    "%",
    "none",
    "e",
    "E+",
    "e-",
    "-",
    "+",
    ".",
    "0",
    "1",
    "50%",
    "100%",
    "255",
    "360",
    "1e308",
    "1e-320",
    "0.5",
    "#",
    "#abc",
    "#ff7e5f",
    "ff",
    "red",
    "blue",
    "rebeccapurple",
    "transparent",
    "LightGoldenRodYellow",
    " ",
    "\t",
    "\xa0", // a no-break space, which trimming passes over as it does a space
    "px",
    "em",
};

// The text with the letters of ASCII in the other case.
QString OtherCase(const QString& text) {
    QString swapped = text;
    for (QChar& c : swapped) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - 32);
        } else if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + 32);
        }
    }
    return swapped;
}

// A colour read, and whether a failure said why.
std::optional<Color> Read(std::optional<Color> (*reader)(QStringView, QString*), QStringView text) {
    QString error;
    const std::optional<Color> color = reader(text, &error);
    fuzz::Check(color ? color->bgrNumber() <= 0xFFFFFFu : !error.isEmpty());
    return color;
}

// What a colour read from `text` must keep: #RRGGBB, with or without the "#", reads back as
// it; spaces around the text and the case of its letters change nothing.
void CheckColor(const QString& text) {
    const std::optional<Color> css = Read(ParseCssColor, text);
    const std::optional<Color> typed = Read(TypedColor, text);
    // What CSS reads is what a typed colour reads.
    fuzz::Check(!css || typed == css);
    fuzz::Check(
        Read(ParseCssColor, QString(QStringLiteral(" \t") + text + QStringLiteral("\n "))) == css);
    fuzz::Check(Read(ParseCssColor, OtherCase(text)) == css);
    for (const std::optional<Color>& color : {css, typed}) {
        if (color) {
            const QString hex = HashHexRgb(*color);
            fuzz::Check(Read(ParseCssColor, hex) == color);
            fuzz::Check(Read(TypedColor, hex) == color);
            fuzz::Check(Read(TypedColor, hex.mid(1)) == color);
        }
    }
}

// Stops read from `text` (and whether a failure said why), with their mixing.
std::vector<CssStop> ReadStops(QStringView text, CssMixing* mixing) {
    QString error;
    std::vector<CssStop> stops = ParseCssStops(text, &error, mixing);
    fuzz::Check(stops.empty()
                    ? !error.isEmpty()
                    : stops.size() >= 2 && std::cmp_less_equal(stops.size(), MostCssStops));
    return stops;
}

// The positions filled as CSS fills them: in order within 0 to 100, a given one raised to the
// highest before it and then held, the first at 0 and the last at 100 unless given, and the
// missing ones between their neighbours.
void CheckFilled(const std::vector<CssStop>& read, const std::vector<ColorStop>& filled) {
    fuzz::Check(filled.size() == read.size());
    double highest = read.front().position.value_or(0.0);
    for (std::size_t i = 0; i < read.size(); ++i) {
        const double position = filled[i].position;
        fuzz::Check(filled[i].color == read[i].color);
        fuzz::Check(position >= 0.0 && position <= 100.0);
        fuzz::Check(i == 0 || position >= filled[i - 1].position);
        if (read[i].position) {
            highest = std::max(highest, *read[i].position);
            fuzz::Check(position == std::clamp(highest, 0.0, 100.0));
        } else if (i == 0) {
            fuzz::Check(position == 0.0);
        } else if (i + 1 == read.size()) {
            fuzz::Check(position == 100.0);
        }
    }
}

void CheckStops(const QString& text) {
    CssMixing mixing = CssMixing::Oklab;
    const std::vector<CssStop> stops = ReadStops(text, &mixing);
    QString unused;
    fuzz::Check(ParseCssStops(text, &unused) == stops);
    if (stops.empty()) {
        return;
    }
    // Only a gradient has a clause to choose the mixing.
    const bool gradient =
        text.trimmed().startsWith(QLatin1String("linear-gradient("), Qt::CaseInsensitive);
    fuzz::Check(gradient || mixing == CssMixing::Srgb);
    std::vector<Color> colors;
    std::vector<std::optional<double>> positions;
    for (const CssStop& stop : stops) {
        fuzz::Check(stop.color.bgrNumber() <= 0xFFFFFFu);
        fuzz::Check(!stop.position || std::isfinite(*stop.position));
        colors.push_back(stop.color);
        positions.push_back(stop.position);
    }
    const std::vector<ColorStop> filled = FilledStops(colors, positions);
    CheckFilled(stops, filled);

    // Written back, the gradient reads as the same stops mixed the same way.
    const QString written = WriteCssGradient(stops, mixing);
    CssMixing again = CssMixing::Srgb;
    fuzz::Check(ReadStops(written, &again) == stops);
    fuzz::Check(again == mixing);

    // As --css takes a clause: a fill of ours that shows it, or a reason; a fill that shows it
    // is shown by it.
    QString why;
    const std::optional<StopsFill> fill = StopsFillOf(filled, mixing, &why);
    fuzz::Check(fill || !why.isEmpty());
    if (fill) {
        QString unlike;
        fuzz::Check(CssMixingOf(filled, *fill, &unlike) == mixing);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    // Text made of CSS's words, or any UTF-16 at all.
    const QString text = input.byte() % 2 == 0 ? input.tokens(200, CssWords) : input.units(400);
    CheckColor(text);
    CheckStops(text);
    return 0;
}
