#include "core/color/css_color.h"

#include "core/color/oklab.h"
#include "core/color/rounding.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <string_view>

namespace tintlex {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb; // 0xRRGGBB
};

// The named colours of CSS Color 4, in the order of their names.
constexpr std::array<NamedColor, 148> NamedColors = {{
    {"aliceblue", 0xf0f8ff},
    {"antiquewhite", 0xfaebd7},
    {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff},
    {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},
    {"black", 0x000000},
    {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},
    {"blueviolet", 0x8a2be2},
    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},
    {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},
    {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c},
    {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc},
    {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},
    {"goldenrod", 0xdaa520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xadff2f},
    {"grey", 0x808080},
    {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},
    {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},
    {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3},
    {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00},
    {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a},
    {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},
    {"navajowhite", 0xffdead},
    {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},
    {"olive", 0x808000},
    {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},
    {"orangered", 0xff4500},
    {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},
    {"pink", 0xffc0cb},
    {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f},
    {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c},
    {"teal", 0x008080},
    {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},
    {"wheat", 0xf5deb3},
    {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},
    {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
}};

constexpr bool NameBefore(const NamedColor& first, const NamedColor& second) {
    return first.name < second.name;
}
static_assert(std::is_sorted(NamedColors.begin(), NamedColors.end(), NameBefore),
              "the names are looked up by halving");

QString Quoted(QStringView text) {
    return u'\'' + text.toString() + u'\'';
}

bool IsWord(QStringView text, std::string_view word) {
    return text.compare(QLatin1String(word.data(), static_cast<qsizetype>(word.size())),
                        Qt::CaseInsensitive) == 0;
}

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(QStringView text, qsizetype i) {
    return i < text.size() && text[i] >= u'0' && text[i] <= u'9';
}

std::optional<Color> NamedColorOf(QStringView name) {
    std::string lower;
    for (const QChar c : name) {
        if (!IsAsciiLetter(c)) {
            return std::nullopt;
        }
        lower += static_cast<char>(c.toLower().unicode());
    }
    const NamedColor key{lower, 0};
    const auto* found = std::lower_bound(NamedColors.begin(), NamedColors.end(), key, NameBefore);
    if (found == NamedColors.end() || found->name != lower) {
        return std::nullopt;
    }
    return Color::fromRgb(static_cast<int>(found->rgb >> 16),
                          static_cast<int>(found->rgb >> 8) & 0xFF,
                          static_cast<int>(found->rgb & 0xFF));
}

// A CSS number and what follows it: nothing, "%", or a unit's letters.
struct Value {
    double number = 0.0;
    QStringView unit;
    bool is(std::string_view word) const { return IsWord(unit, word); }
};

std::optional<Value> ReadValue(QStringView token) {
    qsizetype i = 0;
    if (i < token.size() && (token[i] == u'+' || token[i] == u'-')) {
        ++i;
    }
    bool digits = false;
    while (IsDigit(token, i)) {
        ++i;
        digits = true;
    }
    if (i < token.size() && token[i] == u'.' && IsDigit(token, i + 1)) {
        ++i;
        while (IsDigit(token, i)) {
            ++i;
        }
        digits = true;
    }
    if (!digits) {
        return std::nullopt;
    }
    if (i < token.size() && (token[i] == u'e' || token[i] == u'E')) {
        qsizetype exponent = i + 1;
        if (exponent < token.size() && (token[exponent] == u'+' || token[exponent] == u'-')) {
            ++exponent;
        }
        if (IsDigit(token, exponent)) {
            i = exponent;
            while (IsDigit(token, i)) {
                ++i;
            }
        }
    }
    bool ok = false;
    const double number = token.first(i).toDouble(&ok);
    const QStringView unit = token.sliced(i);
    if (!ok || !std::isfinite(number)) {
        return std::nullopt;
    }
    if (unit != u"%" && !std::all_of(unit.begin(), unit.end(), IsAsciiLetter)) {
        return std::nullopt;
    }
    return Value{number, unit};
}

// An angle in degrees: a bare number or deg, grad, rad or turn.
// The angle is first taken round its whole turns in its own unit (exact, and within the turn),
// so that a huge angle names the direction it ends at rather than overflowing on the way to
// degrees.
std::optional<double> Degrees(const Value& value) {
    if (value.unit.isEmpty() || value.is("deg")) {
        return std::fmod(value.number, 360.0);
    }
    if (value.is("grad")) {
        return std::fmod(value.number, 400.0) * 0.9;
    }
    if (value.is("rad")) {
        return std::fmod(value.number, 2.0 * std::numbers::pi) * 180.0 / std::numbers::pi;
    }
    if (value.is("turn")) {
        return std::fmod(value.number, 1.0) * 360.0;
    }
    return std::nullopt;
}

double Clamped(double value, double low, double high) {
    return std::min(std::max(value, low), high);
}

int Channel(double level255) {
    return static_cast<int>(RoundHalfUp(Clamped(level255, 0.0, 255.0)));
}

// The colour of a hue in degrees (0 to 360) and saturation and lightness (0 to 1).
Color HslColor(double hue, double saturation, double lightness) {
    const auto level = [&](double n) {
        const double k = std::fmod(n + hue / 30.0, 12.0);
        const double a = saturation * std::min(lightness, 1.0 - lightness);
        return lightness - a * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
    };
    return Color::fromRgb(Channel(level(0) * 255.0), Channel(level(8) * 255.0),
                          Channel(level(4) * 255.0));
}

// Splits `text` where `separates` holds outside parentheses: nothing when the parentheses do
// not pair up.
template <class Separates>
std::optional<std::vector<QStringView>> SplitOutside(QStringView text, Separates separates,
                                                     bool keepEmpty) {
    std::vector<QStringView> parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size()) {
            if (text[i] == u'(') {
                ++depth;
                continue;
            }
            if (text[i] == u')') {
                if (--depth < 0) {
                    return std::nullopt;
                }
                continue;
            }
            if (depth > 0 || !separates(text[i])) {
                continue;
            }
        }
        if (keepEmpty || i > start) {
            parts.push_back(text.sliced(start, i - start));
        }
        start = i + 1;
    }
    if (depth != 0) {
        return std::nullopt;
    }
    return parts;
}

std::vector<QStringView> Words(QStringView text) {
    return SplitOutside(
               text, [](QChar c) { return c.isSpace(); }, false)
        .value_or(std::vector<QStringView>{});
}

std::optional<Color> HexColor(QStringView text, QString* error) {
    const QStringView digits = text.sliced(1);
    const auto length = digits.size();
    if ((length != 3 && length != 4 && length != 6 && length != 8) ||
        !std::all_of(digits.begin(), digits.end(), IsHexDigit)) {
        *error = QStringLiteral("%1 is not a color: # takes 3, 4, 6 or 8 hexadecimal digits")
                     .arg(Quoted(text));
        return std::nullopt;
    }
    const bool shortForm = length <= 4;
    const auto digit = [&digits](qsizetype i) { return HexDigitValue(digits[i].unicode()); };
    const auto channel = [&](qsizetype index) {
        return shortForm ? digit(index) * 17 : digit(2 * index) * 16 + digit(2 * index + 1);
    };
    if ((length == 4 || length == 8) && channel(3) != 255) {
        *error =
            QStringLiteral("%1 is not opaque: only opaque colors can be used").arg(Quoted(text));
        return std::nullopt;
    }
    return Color::fromRgb(channel(0), channel(1), channel(2));
}

enum class Model { Rgb, Hsl, OkLab, OkLch };

// The kinds of value a colour function takes at a place.
enum ValueKind { Number = 1, Percent = 2, Angle = 4 };

// The values of a colour function: three, and the alpha if given, each one token.
struct Arguments {
    std::array<QStringView, 3> values;
    std::optional<QStringView> alpha;
    bool commas = false;
};

std::optional<Arguments> SplitArguments(QStringView whole, QStringView body, bool commasAllowed,
                                        QString* error) {
    Arguments arguments;
    const qsizetype slash = body.indexOf(u'/');
    const QStringView main = slash < 0 ? body : body.first(slash);
    std::vector<QStringView> parts;
    arguments.commas = main.contains(u',');
    if (arguments.commas) {
        if (!commasAllowed || slash >= 0) {
            *error = QStringLiteral("%1 is not a color: its values are separated by spaces, "
                                    "with / before the alpha")
                         .arg(Quoted(whole));
            return std::nullopt;
        }
        for (const QStringView part : main.split(u',')) {
            parts.push_back(part.trimmed());
        }
    } else {
        parts = Words(main);
    }
    if (slash >= 0) {
        const QStringView alpha = body.sliced(slash + 1).trimmed();
        if (alpha.isEmpty() || std::any_of(alpha.begin(), alpha.end(),
                                           [](QChar c) { return c.isSpace() || c == u'/'; })) {
            *error = QStringLiteral("%1 is not a color: one alpha value follows the /")
                         .arg(Quoted(whole));
            return std::nullopt;
        }
        arguments.alpha = alpha;
    } else if (arguments.commas && parts.size() == 4) {
        arguments.alpha = parts.back();
        parts.pop_back();
    }
    if (parts.size() != 3 ||
        std::any_of(parts.begin(), parts.end(), [](QStringView p) { return p.isEmpty(); })) {
        *error = QStringLiteral("%1 is not a color: it takes three values and an optional alpha")
                     .arg(Quoted(whole));
        return std::nullopt;
    }
    std::copy(parts.begin(), parts.end(), arguments.values.begin());
    return arguments;
}

std::optional<Color> FunctionColor(QStringView text, QString* error) {
    const qsizetype open = text.indexOf(u'(');
    const QStringView name = text.first(open);
    const QStringView body = text.sliced(open + 1, text.size() - open - 2);
    std::optional<Model> model;
    if (IsWord(name, "rgb") || IsWord(name, "rgba")) {
        model = Model::Rgb;
    } else if (IsWord(name, "hsl") || IsWord(name, "hsla")) {
        model = Model::Hsl;
    } else if (IsWord(name, "oklab")) {
        model = Model::OkLab;
    } else if (IsWord(name, "oklch")) {
        model = Model::OkLch;
    }
    if (!model) {
        *error = QStringLiteral("%1 is not a color that can be read: rgb(), hsl(), oklab() and "
                                "oklch() can")
                     .arg(Quoted(text));
        return std::nullopt;
    }
    if (body.contains(u'(') || body.contains(u')')) {
        *error =
            QStringLiteral("%1 is not a color: its values are plain numbers").arg(Quoted(text));
        return std::nullopt;
    }
    const auto arguments =
        SplitArguments(text, body, *model == Model::Rgb || *model == Model::Hsl, error);
    if (!arguments) {
        return std::nullopt;
    }
    const bool legacy = arguments->commas;
    // Each value as a number (a percentage times `whole` / 100), `none` (without commas) as 0;
    // the first value of a kind the function does not take is kept to be named.
    std::optional<QStringView> wrong;
    const auto read = [&](QStringView token, int kinds, double whole) -> double {
        if (!legacy && IsWord(token, "none")) {
            return 0.0;
        }
        if (const auto value = ReadValue(token)) {
            if ((kinds & Percent) != 0 && value->unit == u"%") {
                return value->number * whole / 100.0;
            }
            if ((kinds & Number) != 0 && value->unit.isEmpty()) {
                return value->number;
            }
            if ((kinds & Angle) != 0) {
                if (const auto degrees = Degrees(*value)) {
                    return *degrees;
                }
            }
        }
        if (!wrong) {
            wrong = token;
        }
        return 0.0;
    };
    const auto hueOf = [&](QStringView token) {
        const double hue = std::fmod(read(token, Angle, 0.0), 360.0);
        return hue < 0 ? hue + 360.0 : hue;
    };
    const auto& v = arguments->values;
    Color color;
    switch (*model) {
    case Model::Rgb: {
        // With commas the three are all numbers or all percentages.
        const int kinds = !legacy ? Number | Percent : v[0].endsWith(u'%') ? Percent : Number;
        color = Color::fromRgb(Channel(read(v[0], kinds, 255.0)), Channel(read(v[1], kinds, 255.0)),
                               Channel(read(v[2], kinds, 255.0)));
        break;
    }
    case Model::Hsl: {
        const double hue = hueOf(v[0]);
        // With commas saturation and lightness are percentages; without, numbers too.
        const int kinds = legacy ? Percent : Number | Percent;
        const double saturation = Clamped(read(v[1], kinds, 100.0), 0.0, 100.0) / 100.0;
        const double lightness = Clamped(read(v[2], kinds, 100.0), 0.0, 100.0) / 100.0;
        color = HslColor(hue, saturation, lightness);
        break;
    }
    case Model::OkLab: {
        const double lightness = Clamped(read(v[0], Number | Percent, 1.0), 0.0, 1.0);
        double a = read(v[1], Number | Percent, 0.4);
        double b = read(v[2], Number | Percent, 0.4);
        // A chroma far beyond every colour shows as the largest at its hue: brought down to
        // 1 (beyond sRGB at every hue) before the conversion, whose cubes would overflow.
        if (const double chroma = std::hypot(a, b); chroma > 1.0) {
            a /= chroma;
            b /= chroma;
        }
        color = FromOkLab({lightness, a, b});
        break;
    }
    case Model::OkLch: {
        const double lightness = Clamped(read(v[0], Number | Percent, 1.0), 0.0, 1.0);
        const double chroma = Clamped(read(v[1], Number | Percent, 0.4), 0.0, 1.0);
        const double hue = hueOf(v[2]);
        const double radians = hue * std::numbers::pi / 180.0;
        color = FromOkLch(lightness, chroma, hue, std::cos(radians), std::sin(radians));
        break;
    }
    }
    const double alpha = arguments->alpha ? read(*arguments->alpha, Number | Percent, 1.0) : 1.0;
    if (wrong) {
        *error = QStringLiteral("%1 is not a color: %2 is not a value it takes")
                     .arg(Quoted(text), Quoted(*wrong));
        return std::nullopt;
    }
    if (alpha < 1.0) {
        *error =
            QStringLiteral("%1 is not opaque: only opaque colors can be used").arg(Quoted(text));
        return std::nullopt;
    }
    return color;
}

enum class Direction { None, AlongTheText, Refused };

// The mixings a clause can name: its space and the way its hue runs.
struct MixingName {
    CssMixing mixing;
    std::string_view space;
    std::string_view hue; // empty: no hue
};
constexpr std::array<MixingName, 6> MixingNames = {{
    {CssMixing::Srgb, "srgb", ""},
    {CssMixing::Oklab, "oklab", ""},
    {CssMixing::HslIncreasingHue, "hsl", "increasing"},
    {CssMixing::HslDecreasingHue, "hsl", "decreasing"},
    {CssMixing::OklchIncreasingHue, "oklch", "increasing"},
    {CssMixing::OklchDecreasingHue, "oklch", "decreasing"},
}};

// The mixing of an `in` clause's words after "in" (the space, then "<way> hue" for a hue
// space); what follows it is left in `*rest`. A refusal sets `*error`.
std::optional<CssMixing> MixingOf(std::span<const QStringView> words, QStringView part,
                                  std::span<const QStringView>* rest, QString* error) {
    const auto refuse = [&](const QString& why) {
        *error = QStringLiteral("%1: %2").arg(Quoted(part.trimmed()), why);
        return std::nullopt;
    };
    if (words.empty()) {
        return refuse(QStringLiteral("'in' names no color space"));
    }
    const QStringView space = words[0];
    const bool polar = IsWord(space, "hsl") || IsWord(space, "oklch");
    if (!polar && !IsWord(space, "srgb") && !IsWord(space, "oklab")) {
        return refuse(QStringLiteral("mixing in %1 is not read: give in srgb, in oklab, in hsl "
                                     "or in oklch")
                          .arg(Quoted(space)));
    }
    std::string_view way;
    std::size_t used = 1;
    if (words.size() >= 3 && IsWord(words[2], "hue")) {
        for (const std::string_view known : {"shorter", "longer", "increasing", "decreasing"}) {
            if (IsWord(words[1], known)) {
                way = known;
            }
        }
        if (way.empty()) {
            return refuse(
                QStringLiteral("%1 hue is no way for a hue to run").arg(Quoted(words[1])));
        }
        used = 3;
    }
    if (!polar && !way.empty()) {
        return refuse(QStringLiteral("%1 has no hue to run").arg(Quoted(space)));
    }
    if (polar && (way.empty() || way == "shorter" || way == "longer")) {
        return refuse(QStringLiteral("the hue runs the same way along every stretch here: "
                                     "give increasing hue or decreasing hue"));
    }
    *rest = words.subspan(used);
    for (const MixingName& name : MixingNames) {
        if (IsWord(space, name.space) && way == name.hue) {
            return name.mixing;
        }
    }
    return refuse(QStringLiteral("this mixing is not read"));
}

// What the first part of a linear-gradient() says of its direction, and of its mixing (into
// `*mixing`); a refusal sets `*error`.
Direction DirectionOf(QStringView part, CssMixing* mixing, QString* error) {
    std::vector<QStringView> words = Words(part);
    // The mixing may stand before or after the direction.
    const auto in =
        std::find_if(words.begin(), words.end(), [](QStringView w) { return IsWord(w, "in"); });
    const bool clause = in != words.end();
    if (clause) {
        const auto at = static_cast<std::size_t>(in - words.begin());
        std::span<const QStringView> rest;
        const std::optional<CssMixing> named =
            MixingOf(std::span<const QStringView>(words).subspan(at + 1), part, &rest, error);
        if (!named) {
            return Direction::Refused;
        }
        *mixing = *named;
        std::vector<QStringView> direction(words.begin(), in);
        direction.insert(direction.end(), rest.begin(), rest.end());
        words = direction;
        if (words.empty()) {
            // The clause alone: no direction, read as a gradient without one is.
            return Direction::AlongTheText;
        }
    }
    if (words.empty()) {
        return Direction::None;
    }
    const auto across = [&] {
        *error = QStringLiteral("%1 does not run along the text: the text runs left to right, "
                                "as 90deg or 'to right' does")
                     .arg(Quoted(part.trimmed()));
        return Direction::Refused;
    };
    if (IsWord(words[0], "to")) {
        return words.size() == 2 && IsWord(words[1], "right") ? Direction::AlongTheText : across();
    }
    const auto value = words.size() == 1 ? ReadValue(words[0]) : std::nullopt;
    // A bare number is a stop's position or nothing; only 0 stands for an angle.
    if (!value || (value->unit.isEmpty() && value->number != 0.0)) {
        return clause ? across() : Direction::None;
    }
    const auto degrees = Degrees(*value);
    if (!degrees) {
        return clause ? across() : Direction::None;
    }
    // A hundredth of a degree off is no tilt anyone sees (1.5708rad is 90.0002deg).
    return std::abs(std::remainder(*degrees - 90.0, 360.0)) < 0.01 ? Direction::AlongTheText
                                                                   : across();
}

// HSL of a colour: hue in degrees (none for a grey), saturation and lightness 0 to 1.
struct HslValues {
    std::optional<double> hue;
    double saturation = 0.0;
    double lightness = 0.0;
};

HslValues HslOf(Color color) {
    const Rgb rgb = SplitRgb(color);
    const double r = rgb.red / 255.0;
    const double g = rgb.green / 255.0;
    const double b = rgb.blue / 255.0;
    const double most = std::max({r, g, b});
    const double least = std::min({r, g, b});
    const double lightness = (most + least) / 2.0;
    const double range = most - least;
    if (range == 0.0) {
        return {std::nullopt, 0.0, lightness};
    }
    const double saturation = range / (1.0 - std::abs(2.0 * lightness - 1.0));
    double hue = most == r   ? (g - b) / range
                 : most == g ? (b - r) / range + 2.0
                             : (r - g) / range + 4.0;
    hue *= 60.0;
    if (hue < 0.0) {
        hue += 360.0;
    }
    return {hue, saturation, lightness};
}

// The hue `fraction` of the way from `from` to `to` running up or down; a missing one takes
// the other's.
double HueBetween(std::optional<double> from, std::optional<double> to, double fraction,
                  bool increasing) {
    double start = from.value_or(to.value_or(0.0));
    double end = to.value_or(start);
    if (increasing && end < start) {
        end += 360.0;
    } else if (!increasing && start < end) {
        start += 360.0;
    }
    const double hue = std::fmod(start + (end - start) * fraction, 360.0);
    return hue < 0.0 ? hue + 360.0 : hue;
}

// An OKLab colour clipped into sRGB channel by channel.
Color ClippedOkLab(const OkLab& lab) {
    const LinearRgb light = LinearFromOkLab(lab);
    return Color::fromRgb(ChannelFromLinear(light.red), ChannelFromLinear(light.green),
                          ChannelFromLinear(light.blue));
}

} // namespace

std::optional<Color> ParseCssColor(QStringView text, QString* error) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        *error = QStringLiteral("no color given");
        return std::nullopt;
    }
    if (trimmed.startsWith(u'#')) {
        return HexColor(trimmed, error);
    }
    const qsizetype open = trimmed.indexOf(u'(');
    if (open > 0 && trimmed.endsWith(u')') &&
        std::all_of(trimmed.begin(), trimmed.begin() + open, IsAsciiLetter)) {
        return FunctionColor(trimmed, error);
    }
    if (IsWord(trimmed, "transparent")) {
        *error =
            QStringLiteral("%1 is not opaque: only opaque colors can be used").arg(Quoted(trimmed));
        return std::nullopt;
    }
    if (const auto named = NamedColorOf(trimmed)) {
        return named;
    }
    *error = QStringLiteral("%1 is not a CSS color").arg(Quoted(trimmed));
    return std::nullopt;
}

QString CssMixingClause(CssMixing mixing) {
    for (const MixingName& name : MixingNames) {
        if (name.mixing == mixing && mixing != CssMixing::Srgb) {
            QString clause = QStringLiteral("in ") + QLatin1String(name.space.data());
            if (!name.hue.empty()) {
                clause += u' ' + QLatin1String(name.hue.data()) + QStringLiteral(" hue");
            }
            return clause;
        }
    }
    return {};
}

Color CssMixedColor(Color from, Color to, double fraction, CssMixing mixing) {
    switch (mixing) {
    case CssMixing::Srgb:
        break;
    case CssMixing::Oklab: {
        const OkLab a = ToOkLab(from);
        const OkLab b = ToOkLab(to);
        return ClippedOkLab({a.lightness + (b.lightness - a.lightness) * fraction,
                             a.a + (b.a - a.a) * fraction, a.b + (b.b - a.b) * fraction});
    }
    case CssMixing::HslIncreasingHue:
    case CssMixing::HslDecreasingHue: {
        const HslValues a = HslOf(from);
        const HslValues b = HslOf(to);
        return HslColor(HueBetween(a.hue, b.hue, fraction, mixing == CssMixing::HslIncreasingHue),
                        a.saturation + (b.saturation - a.saturation) * fraction,
                        a.lightness + (b.lightness - a.lightness) * fraction);
    }
    case CssMixing::OklchIncreasingHue:
    case CssMixing::OklchDecreasingHue: {
        const OkLch a = ToOkLch(ToOkLab(from));
        const OkLch b = ToOkLch(ToOkLab(to));
        return ClippedOkLab(FromOkLch(
            {a.lightness + (b.lightness - a.lightness) * fraction,
             a.chroma + (b.chroma - a.chroma) * fraction,
             HueBetween(a.hue, b.hue, fraction, mixing == CssMixing::OklchIncreasingHue)}));
    }
    }
    const Rgb a = SplitRgb(from);
    const Rgb b = SplitRgb(to);
    const auto channel = [fraction](int start, int end) {
        return Channel(start + (end - start) * fraction);
    };
    return Color::fromRgb(channel(a.red, b.red), channel(a.green, b.green),
                          channel(a.blue, b.blue));
}

std::vector<CssStop> ParseCssStops(QStringView text, QString* error, CssMixing* mixing) {
    CssMixing read = CssMixing::Srgb;
    if (mixing != nullptr) {
        *mixing = read;
    }
    const QStringView trimmed = text.trimmed();
    const auto refuse = [&](const QString& message) {
        *error = message;
        return std::vector<CssStop>{};
    };
    if (trimmed.isEmpty()) {
        return refuse(QStringLiteral("no colors given"));
    }
    QStringView list = trimmed;
    bool gradient = false;
    const qsizetype open = trimmed.indexOf(u'(');
    if (open > 0 && std::all_of(trimmed.begin(), trimmed.begin() + open,
                                [](QChar c) { return IsAsciiLetter(c) || c == u'-'; })) {
        const QStringView name = trimmed.first(open);
        if (IsWord(name, "linear-gradient")) {
            int depth = 0;
            qsizetype close = open;
            for (; close < trimmed.size(); ++close) {
                depth += trimmed[close] == u'(' ? 1 : trimmed[close] == u')' ? -1 : 0;
                if (depth == 0) {
                    break;
                }
            }
            if (close >= trimmed.size()) {
                return refuse(QStringLiteral("%1 has a ( without its )").arg(Quoted(trimmed)));
            }
            if (close != trimmed.size() - 1) {
                return refuse(QStringLiteral("%1 follows the gradient: give the gradient alone")
                                  .arg(Quoted(trimmed.sliced(close + 1).trimmed())));
            }
            list = trimmed.sliced(open + 1, close - open - 1);
            gradient = true;
        } else if (name.endsWith(QLatin1String("gradient"), Qt::CaseInsensitive)) {
            return refuse(QStringLiteral("%1() is not read: give a linear-gradient() or a list "
                                         "of colors")
                              .arg(name));
        }
    }
    const auto parts = SplitOutside(
        list, [](QChar c) { return c == u','; }, true);
    if (!parts) {
        return refuse(QStringLiteral("%1 has a ( or ) without its pair").arg(Quoted(trimmed)));
    }
    auto part = parts->begin();
    if (gradient) {
        switch (DirectionOf(*part, &read, error)) {
        case Direction::Refused:
            return {};
        case Direction::AlongTheText:
            ++part;
            break;
        case Direction::None:
            break;
        }
    }
    std::vector<CssStop> stops;
    for (; part != parts->end(); ++part) {
        const std::vector<QStringView> words = Words(*part);
        if (words.empty()) {
            return refuse(QStringLiteral("%1 has an empty stop").arg(Quoted(trimmed)));
        }
        if (words.size() == 1) {
            const auto value = ReadValue(words[0]);
            if (value && value->unit == u"%") {
                return refuse(QStringLiteral("%1 alone between two stops is a color hint, "
                                             "which is not read: give each stop a color")
                                  .arg(Quoted(words[0])));
            }
        }
        const auto color = ParseCssColor(words[0], error);
        if (!color) {
            return {};
        }
        if (words.size() > 3) {
            return refuse(QStringLiteral("%1 is not a stop: a stop is a color and up to two "
                                         "positions")
                              .arg(Quoted(part->trimmed())));
        }
        if (words.size() == 1) {
            stops.push_back({*color, std::nullopt});
        }
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto value = ReadValue(words[i]);
            if (!value || !(value->unit == u"%" || (value->unit.isEmpty() && value->number == 0))) {
                return refuse(QStringLiteral("%1 is not a percentage: positions along the text "
                                             "are given in %")
                                  .arg(Quoted(words[i])));
            }
            stops.push_back({*color, value->number});
        }
    }
    if (stops.size() < 2) {
        return refuse(
            QStringLiteral("%1 gives fewer than two color stops: a gradient takes at least two")
                .arg(Quoted(trimmed)));
    }
    if (std::cmp_greater(stops.size(), MostCssStops)) {
        return refuse(QStringLiteral("%1 color stops given: a gradient takes at most %2")
                          .arg(stops.size())
                          .arg(MostCssStops));
    }
    if (mixing != nullptr) {
        *mixing = read;
    }
    return stops;
}

QString WriteCssGradient(std::span<const CssStop> stops, CssMixing mixing) {
    QString text = QStringLiteral("linear-gradient(90deg");
    if (mixing != CssMixing::Srgb) {
        text += u' ' + CssMixingClause(mixing);
    }
    for (const CssStop& stop : stops) {
        text += QStringLiteral(", ") + HashHexRgb(stop.color).toLower();
        if (stop.position) {
            text +=
                u' ' + QString::number(*stop.position, 'g', QLocale::FloatingPointShortest) + u'%';
        }
    }
    text += u')';
    return text;
}

std::optional<Color> TypedColor(QStringView text, QString* error) {
    const QStringView trimmed = text.trimmed();
    // Hexadecimal digits alone are taken as written after "#": no colour name is made of them.
    const bool bareDigits =
        (trimmed.size() == 6 || trimmed.size() == 3) &&
        std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return IsHexDigit(c); });
    if (bareDigits) {
        return ParseCssColor(QString(u'#' + trimmed.toString()), error);
    }
    return ParseCssColor(trimmed, error);
}

} // namespace tintlex
