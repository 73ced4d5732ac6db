#include "core/markup/reading.h"

#include "core/color/css_color.h"
#include "core/color/palettes.h"
#include "core/color/rounding.h"
#include "core/markup/gradient_tag.h"
#include "core/text/sample_text.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tintlex {

QString ReadText::plainText() const {
    QString text;
    for (const ReadCharacter& character : characters) {
        text += character.text;
    }
    return text;
}

Color GradientTagColorWithPhase(std::span<const Color> stops, double phase, int index, int size) {
    if (phase == 0.0) {
        return GradientTagColor(stops, index, size);
    }
    // A negative phase runs the stops backwards, from 1 + phase.
    std::vector<Color> ordered(stops.begin(), stops.end());
    if (phase < 0.0) {
        std::reverse(ordered.begin(), ordered.end());
        phase += 1.0;
    }
    const int count = static_cast<int>(ordered.size());
    const double multiplier = size == 1 ? 0.0 : static_cast<double>(count - 1) / (size - 1);
    const double position = static_cast<double>(index) * multiplier + phase * (count - 1);
    const double lowWhole = Floor(position);
    const int low = static_cast<int>(lowWhole);
    const int high = lowWhole < position ? low + 1 : low;
    const float fraction = static_cast<float>(position) - static_cast<float>(low);
    const float t = std::min(1.0f, std::max(0.0f, fraction));
    const Rgb from = SplitRgb(ordered[static_cast<std::size_t>(low % count)]);
    const Rgb to = SplitRgb(ordered[static_cast<std::size_t>(high % count)]);
    const auto channel = [t](int a, int b) {
        const float level = static_cast<float>(a) + t * static_cast<float>(b - a);
        return static_cast<int>(RoundHalfUp(static_cast<double>(level)));
    };
    return Color::fromRgb(channel(from.red, to.red), channel(from.green, to.green),
                          channel(from.blue, to.blue));
}

Color RainbowTagColor(int index, int size, int phase, bool reversed) {
    const int colorIndex = reversed ? size - 1 - index : index;
    const float at = static_cast<float>(colorIndex) / static_cast<float>(size);
    const auto hue = static_cast<float>(std::fmod(static_cast<double>(at) + phase / 10.0, 1.0));
    // Hue, saturation 1 and value 1 to channels, each cut to an integer.
    const float sector = hue * 6.0f;
    const int whole = static_cast<int>(std::floor(sector));
    const float f = sector - static_cast<float>(whole);
    const float q = 1.0f - f;
    const float t = f;
    float r = 1.0f;
    float g = 0.0f;
    float b = 0.0f;
    switch (whole) {
    case 0:
        r = 1.0f, g = t, b = 0.0f;
        break;
    case 1:
        r = q, g = 1.0f, b = 0.0f;
        break;
    case 2:
        r = 0.0f, g = 1.0f, b = t;
        break;
    case 3:
        r = 0.0f, g = q, b = 1.0f;
        break;
    case 4:
        r = t, g = 0.0f, b = 1.0f;
        break;
    default:
        r = 1.0f, g = 0.0f, b = q;
        break;
    }
    const auto level = [](float x) { return std::clamp(static_cast<int>(x * 255.0f), 0, 255); };
    return Color::fromRgb(level(r), level(g), level(b));
}

namespace {

enum StyleFlag : std::uint8_t {
    HasColor = 1,
    Bold = 2,
    Italic = 4,
    Underline = 8,
    Strike = 16,
    EveryDecoration = Bold | Italic | Underline | Strike,
};

// What the markup has set at a place: a colour, or a tag that colours each code point itself
// (`changer`, an index into the reader's changers), and the decorations.
struct Style {
    Color color;
    std::uint8_t flags = 0;
    int changer = -1;
    void setColor(Color to) {
        color = to;
        flags |= HasColor;
        changer = -1;
    }
    void clearColor() {
        flags &= static_cast<std::uint8_t>(~HasColor);
        changer = -1;
    }
    void set(std::uint8_t flag, bool on) {
        flags =
            on ? static_cast<std::uint8_t>(flags | flag) : static_cast<std::uint8_t>(flags & ~flag);
    }
};

// A tag that colours each code point within it: a gradient or a rainbow, over the code points
// first .. end - 1 (end set when it closes, else at the end of the text).
struct Changer {
    bool rainbow = false;
    std::vector<Color> stops;
    double phase = 0.0;
    int rainbowPhase = 0;
    bool reversed = false;
    qsizetype first = 0;
    qsizetype end = -1;
    Color colorAt(qsizetype index) const {
        const auto size = static_cast<int>(std::clamp<qsizetype>(end - first, 1, 1 << 30));
        const auto at = static_cast<int>(std::clamp<qsizetype>(index, 0, size - 1));
        return rainbow ? RainbowTagColor(at, size, rainbowPhase, reversed)
                       : GradientTagColorWithPhase(stops, phase, at, size);
    }
};

ReadRefusal Refused(qsizetype offset, const char* expected) {
    return {offset, QString::fromUtf8(expected)};
}

// The text read so far, a style for each of its code units.
class Collector {
public:
    void push(QStringView units, const Style& style) {
        for (const QChar unit : units) {
            push(unit, style);
        }
    }
    void push(QChar unit, const Style& style) {
        const bool pairs =
            unit.isLowSurrogate() && !text_.isEmpty() && text_.back().isHighSurrogate();
        if (!pairs) {
            ++codePoints_;
        }
        text_ += unit;
        units_.push_back({style.color, style.flags, style.changer});
    }
    /// The code points read so far.
    qsizetype codePoints() const { return codePoints_; }
    std::vector<Changer>& changers() { return changers_; }

    ReadText finish() {
        // What a terminal or a file's last line adds: line ends, and blanks without a colour.
        while (!text_.isEmpty()) {
            const char16_t last = text_.back().unicode();
            const bool colored = (units_.back().flags & HasColor) != 0;
            if (last == u'\n' || last == u'\r' || ((last == u' ' || last == u'\t') && !colored)) {
                text_.chop(1);
                units_.pop_back();
                continue;
            }
            break;
        }
        for (Changer& changer : changers_) {
            if (changer.end < 0) {
                changer.end = codePoints_;
            }
        }
        // The colours of the tags that colour each code point.
        qsizetype codePoint = -1;
        for (qsizetype i = 0; i < text_.size(); ++i) {
            if (!(text_[i].isLowSurrogate() && i > 0 && text_[i - 1].isHighSurrogate())) {
                ++codePoint;
            }
            Unit& unit = units_[static_cast<std::size_t>(i)];
            if (unit.changer >= 0) {
                const Changer& changer = changers_[static_cast<std::size_t>(unit.changer)];
                unit.color = changer.colorAt(codePoint - changer.first);
            }
        }
        ReadText read;
        const std::vector<CharacterSpan> spans = SplitCharacters(text_, text_.size(), text_.size());
        read.characters.reserve(spans.size());
        for (const CharacterSpan& span : spans) {
            const Unit& unit = units_[static_cast<std::size_t>(span.start)];
            ReadCharacter character;
            character.text = text_.sliced(span.start, span.length);
            if ((unit.flags & HasColor) != 0) {
                character.color = unit.color;
            }
            character.decorations.bold = (unit.flags & Bold) != 0;
            character.decorations.italic = (unit.flags & Italic) != 0;
            character.decorations.underline = (unit.flags & Underline) != 0;
            character.decorations.strikethrough = (unit.flags & Strike) != 0;
            read.characters.push_back(std::move(character));
        }
        return read;
    }

private:
    struct Unit {
        Color color;
        std::uint8_t flags;
        int changer;
    };
    QString text_;
    std::vector<Unit> units_;
    std::vector<Changer> changers_;
    qsizetype codePoints_ = 0;
};

int HexDigit(QChar unit) {
    const char16_t c = unit.unicode();
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// Six hexadecimal digits at `at`.
std::optional<Color> SixHexDigits(QStringView input, qsizetype at) {
    if (at < 0 || at + 6 > input.size()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (qsizetype k = at; k < at + 6; ++k) {
        const int digit = HexDigit(input[k]);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return Color::fromRgb(static_cast<int>(value >> 16), static_cast<int>(value >> 8 & 0xFF),
                          static_cast<int>(value & 0xFF));
}

bool IsAsciiLetter(QChar unit) {
    const char16_t c = unit.unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The games' sixteen colours, by their legacy code and by their names.
struct GameColor {
    char16_t code;
    const char* name;
    std::uint32_t rgb;
};
constexpr std::array<GameColor, 16> GameColors = {{
    {u'0', "black", 0x000000},
    {u'1', "dark_blue", 0x0000AA},
    {u'2', "dark_green", 0x00AA00},
    {u'3', "dark_aqua", 0x00AAAA},
    {u'4', "dark_red", 0xAA0000},
    {u'5', "dark_purple", 0xAA00AA},
    {u'6', "gold", 0xFFAA00},
    {u'7', "gray", 0xAAAAAA},
    {u'8', "dark_gray", 0x555555},
    {u'9', "blue", 0x5555FF},
    {u'a', "green", 0x55FF55},
    {u'b', "aqua", 0x55FFFF},
    {u'c', "red", 0xFF5555},
    {u'd', "light_purple", 0xFF55FF},
    {u'e', "yellow", 0xFFFF55},
    {u'f', "white", 0xFFFFFF},
}};

Color RgbColor(std::uint32_t rgb) {
    return Color::fromRgb(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 0xFF),
                          static_cast<int>(rgb & 0xFF));
}

std::optional<Color> GameColorNamed(QStringView name) {
    for (const GameColor& color : GameColors) {
        if (name.compare(QLatin1String(color.name), Qt::CaseInsensitive) == 0) {
            return RgbColor(color.rgb);
        }
    }
    if (name.compare(u"grey", Qt::CaseInsensitive) == 0) {
        return RgbColor(0xAAAAAA);
    }
    if (name.compare(u"dark_grey", Qt::CaseInsensitive) == 0) {
        return RgbColor(0x555555);
    }
    return std::nullopt;
}

std::optional<Color> GameColorCoded(QChar code) {
    const char16_t c = code.toLower().unicode();
    for (const GameColor& color : GameColors) {
        if (color.code == c) {
            return RgbColor(color.rgb);
        }
    }
    return std::nullopt;
}

// A colour as the server reads it in a tag: a name, or "#" and up to six hexadecimal digits
// read as one number (so "#f00" is 0x000F00).
std::optional<Color> ServerColor(QStringView text) {
    if (text.startsWith(u'#')) {
        const QStringView digits = text.sliced(1);
        if (digits.isEmpty() || digits.size() > 6) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (const QChar unit : digits) {
            const int digit = HexDigit(unit);
            if (digit < 0) {
                return std::nullopt;
            }
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        return RgbColor(value);
    }
    return GameColorNamed(text);
}

// ---- the games' codes: & and § ----

ReadResult ReadGameCodes(QStringView input, bool bedrock) {
    Collector out;
    Style style;
    const auto marker = [](QChar unit) { return unit == u'&' || unit == u'\u00a7'; };
    for (qsizetype i = 0; i < input.size();) {
        const QChar unit = input[i];
        if (marker(unit) && i + 1 < input.size()) {
            const QChar code = input[i + 1];
            const char16_t lower = code.toLower().unicode();
            if (!bedrock) {
                if (code == u'#') {
                    if (const auto color = SixHexDigits(input, i + 2)) {
                        style = Style{};
                        style.setColor(*color);
                        i += 8;
                        continue;
                    }
                }
                if (lower == u'x' && i + 14 <= input.size()) {
                    std::uint32_t value = 0;
                    bool whole = true;
                    for (qsizetype k = i + 2; k < i + 14 && whole; k += 2) {
                        const int digit = HexDigit(input[k + 1]);
                        whole = marker(input[k]) && digit >= 0;
                        value = value << 4 | static_cast<std::uint32_t>(std::max(digit, 0));
                    }
                    if (whole) {
                        style = Style{};
                        style.setColor(RgbColor(value));
                        i += 14;
                        continue;
                    }
                }
                if (const auto color = GameColorCoded(code)) {
                    style = Style{};
                    style.setColor(*color);
                    i += 2;
                    continue;
                }
            } else if (const std::size_t at = BedrockCodes.find(lower);
                       at != std::u16string_view::npos) {
                style.setColor(ColorsOf(Palette::Bedrock)[at]); // the decorations stay
                i += 2;
                continue;
            }
            const std::uint8_t flag = lower == u'l'               ? Bold
                                      : lower == u'o'             ? Italic
                                      : lower == u'n' && !bedrock ? Underline
                                      : lower == u'm' && !bedrock ? Strike
                                                                  : 0;
            if (flag != 0) {
                style.set(flag, true);
                i += 2;
                continue;
            }
            if (lower == u'r') {
                style = Style{};
                i += 2;
                continue;
            }
            if (lower == u'k') {
                i += 2; // obfuscated: shown as it is here
                continue;
            }
        }
        out.push(unit, style);
        ++i;
    }
    return out.finish();
}

// ---- HTML: font and span ----

// An entity at `at` ("&" there): what it stands for and its length, or nothing.
std::optional<std::pair<QString, qsizetype>> HtmlEntity(QStringView input, qsizetype at) {
    qsizetype end = at + 1;
    while (end < input.size() && end - at <= 32 &&
           (IsAsciiLetter(input[end]) || input[end].isDigit() || input[end] == u'#')) {
        ++end;
    }
    if (end >= input.size() || input[end] != u';' || end == at + 1) {
        return std::nullopt;
    }
    const QStringView name = input.sliced(at + 1, end - at - 1);
    const qsizetype length = end - at + 1;
    static constexpr std::array<std::pair<const char*, char16_t>, 6> named = {{
        {"amp", u'&'},
        {"lt", u'<'},
        {"gt", u'>'},
        {"quot", u'"'},
        {"apos", u'\''},
        {"nbsp", u'\u00a0'},
    }};
    for (const auto& [entity, unit] : named) {
        if (name == QLatin1String(entity)) {
            return std::pair{QString(QChar(unit)), length};
        }
    }
    if (!name.startsWith(u'#') || name.size() < 2) {
        return std::nullopt;
    }
    const bool hex = name[1] == u'x' || name[1] == u'X';
    const QStringView digits = name.sliced(hex ? 2 : 1);
    if (digits.isEmpty() || digits.size() > 8) {
        return std::nullopt;
    }
    bool ok = false;
    const uint value = digits.toUInt(&ok, hex ? 16 : 10);
    if (!ok || digits.startsWith(u'+') || digits.startsWith(u'-')) {
        return std::nullopt;
    }
    // What a browser shows for no character: the replacement character.
    const bool valid = value != 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
    const char32_t codePoint = valid ? static_cast<char32_t>(value) : U'\uFFFD';
    return std::pair{QString::fromUcs4(&codePoint, 1), length};
}

QString HtmlDecoded(QStringView text) {
    QString decoded;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'&') {
            if (const auto entity = HtmlEntity(text, i)) {
                decoded += entity->first;
                i += entity->second;
                continue;
            }
        }
        decoded += text[i];
        ++i;
    }
    return decoded;
}

// The tags a reader keeps open, each with the style before it, and how many of each name are
// open, so that a closing tag with nothing to close costs no search.
class OpenTags {
public:
    /// `mark` is the reader's own: what it needs back when the tag closes.
    void open(const QString& name, const Style& before, std::size_t mark = 0) {
        open(idOf(name), before, mark);
    }
    /// The same for a name's number, from idOf.
    void open(int id, const Style& before, std::size_t mark = 0) {
        tags_.push_back({id, before, mark});
        ++counts_[static_cast<std::size_t>(id)];
    }
    struct Closed {
        Style before;
        std::size_t mark = 0;
    };
    /// Closes the innermost tag named `name` and every tag opened after it, giving the style
    /// before it and its mark. Nothing when none is open.
    std::optional<Closed> close(const QString& name) {
        const auto known = ids_.constFind(name);
        if (known == ids_.constEnd() || counts_[static_cast<std::size_t>(*known)] == 0) {
            return std::nullopt;
        }
        while (!tags_.empty()) {
            const Tag tag = tags_.back();
            tags_.pop_back();
            --counts_[static_cast<std::size_t>(tag.name)];
            if (tag.name == *known) {
                return Closed{tag.before, tag.mark};
            }
        }
        return std::nullopt;
    }
    void clear() {
        tags_.clear();
        std::fill(counts_.begin(), counts_.end(), 0);
    }

    /// A number for each name met, so that a tag open keeps no text.
    int idOf(const QString& name) {
        const auto known = ids_.constFind(name);
        if (known != ids_.constEnd()) {
            return *known;
        }
        const int id = static_cast<int>(counts_.size());
        ids_.insert(name, id);
        counts_.push_back(0);
        return id;
    }

private:
    struct Tag {
        int name;
        Style before;
        std::size_t mark;
    };
    std::vector<Tag> tags_;
    QHash<QString, int> ids_;
    std::vector<int> counts_; // the tags open of each name
};

bool IsHtmlBlank(QChar unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\f';
}

// The style a style attribute gives: its colour and decorations.
void ApplyStyleAttribute(QStringView declarations, Style& style) {
    for (QStringView declaration : declarations.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0) {
            continue;
        }
        const QString property = declaration.first(colon).trimmed().toString().toLower();
        const QString value = declaration.sliced(colon + 1).trimmed().toString().toLower();
        if (property == u"color") {
            QString error;
            if (const auto color = ParseCssColor(value, &error)) {
                style.setColor(*color);
            }
        } else if (property == u"font-weight") {
            bool number = false;
            const int weight = value.toInt(&number);
            style.set(Bold, value == u"bold" || value == u"bolder" || (number && weight >= 600));
        } else if (property == u"font-style") {
            style.set(Italic, value == u"italic" || value.startsWith(u"oblique"));
        } else if (property == u"text-decoration" || property == u"text-decoration-line") {
            style.set(Underline, value.contains(u"underline"));
            style.set(Strike, value.contains(u"line-through"));
        }
    }
}

ReadResult ReadHtml(QStringView input) {
    Collector out;
    Style style;
    OpenTags open;
    qsizetype textStart = 0;
    // The text since the last tag: a blank holding a line end between elements is layout.
    const auto flush = [&](qsizetype end) {
        const QStringView text = input.sliced(textStart, end - textStart);
        if (text.isEmpty()) {
            return;
        }
        const bool blank = std::all_of(text.begin(), text.end(), IsHtmlBlank);
        if (blank && (style.flags & HasColor) == 0 &&
            (text.contains(u'\n') || text.contains(u'\r'))) {
            return;
        }
        out.push(HtmlDecoded(text), style);
    };
    static constexpr std::array<const char*, 12> voidElements = {
        "br",  "img", "meta", "link", "hr",     "input",
        "wbr", "col", "area", "base", "source", "!doctype"};
    qsizetype i = 0;
    while (i < input.size()) {
        if (input[i] != u'<' || i + 1 >= input.size()) {
            ++i;
            continue;
        }
        const QChar next = input[i + 1];
        if (input.sliced(i).startsWith(u"<!--")) {
            flush(i);
            const qsizetype end = input.indexOf(u"-->", i + 4);
            if (end < 0) {
                return Refused(i, "\"-->\" ending the comment");
            }
            i = end + 3;
            textStart = i;
            continue;
        }
        const bool closing = next == u'/';
        const qsizetype nameAt = closing ? i + 2 : i + 1;
        if (nameAt >= input.size() || !(IsAsciiLetter(input[nameAt]) || input[nameAt] == u'!')) {
            ++i; // a "<" of the text
            continue;
        }
        // The tag's end, outside quoted values.
        qsizetype end = nameAt;
        QChar quote;
        for (; end < input.size(); ++end) {
            const QChar unit = input[end];
            if (!quote.isNull()) {
                if (unit == quote) {
                    quote = QChar();
                }
            } else if (unit == u'"' || unit == u'\'') {
                quote = unit;
            } else if (unit == u'>' || unit == u'<') {
                break;
            }
        }
        if (end >= input.size() || input[end] != u'>') {
            return Refused(i, "\">\" ending the tag");
        }
        flush(i);
        qsizetype at = nameAt;
        while (at < end && !IsHtmlBlank(input[at]) && input[at] != u'/' && input[at] != u'>') {
            ++at;
        }
        const QString name = input.sliced(nameAt, at - nameAt).toString().toLower();
        i = end + 1;
        textStart = i;
        if (closing) {
            if (const auto closed = open.close(name)) {
                style = closed->before;
            }
            continue;
        }
        if (name == u"style" || name == u"script") {
            // Their contents are no text.
            const QString close = QStringLiteral("</") + name;
            const qsizetype closeAt = input.indexOf(close, i, Qt::CaseInsensitive);
            const qsizetype after = closeAt < 0 ? -1 : input.indexOf(u'>', closeAt);
            i = after < 0 ? input.size() : after + 1;
            textStart = i;
            continue;
        }
        if (name == u"br") {
            out.push(u'\n', style);
            continue;
        }
        const bool isVoid =
            std::any_of(voidElements.begin(), voidElements.end(),
                        [&](const char* element) { return name == QLatin1String(element); }) ||
            input[end - 1] == u'/';
        if (isVoid) {
            continue;
        }
        const Style before = style;
        // The attributes: name, and a value quoted or not.
        while (at < end) {
            while (at < end && (IsHtmlBlank(input[at]) || input[at] == u'/')) {
                ++at;
            }
            const qsizetype attributeAt = at;
            while (at < end && !IsHtmlBlank(input[at]) && input[at] != u'=' && input[at] != u'/') {
                ++at;
            }
            const QString attribute =
                input.sliced(attributeAt, at - attributeAt).toString().toLower();
            while (at < end && IsHtmlBlank(input[at])) {
                ++at;
            }
            QString value;
            if (at < end && input[at] == u'=') {
                ++at;
                while (at < end && IsHtmlBlank(input[at])) {
                    ++at;
                }
                if (at < end && (input[at] == u'"' || input[at] == u'\'')) {
                    const QChar mark = input[at];
                    const qsizetype valueAt = ++at;
                    while (at < end && input[at] != mark) {
                        ++at;
                    }
                    value = HtmlDecoded(input.sliced(valueAt, at - valueAt));
                    ++at;
                } else {
                    const qsizetype valueAt = at;
                    while (at < end && !IsHtmlBlank(input[at])) {
                        ++at;
                    }
                    value = HtmlDecoded(input.sliced(valueAt, at - valueAt));
                }
            }
            if (attribute.isEmpty()) {
                if (at == attributeAt) {
                    ++at;
                }
                continue;
            }
            if (attribute == u"color" && name == u"font") {
                QString error;
                if (const auto color = ParseCssColor(value, &error)) {
                    style.setColor(*color);
                }
            } else if (attribute == u"style") {
                ApplyStyleAttribute(value, style);
            }
        }
        if (name == u"b" || name == u"strong") {
            style.set(Bold, true);
        } else if (name == u"i" || name == u"em") {
            style.set(Italic, true);
        } else if (name == u"u" || name == u"ins") {
            style.set(Underline, true);
        } else if (name == u"s" || name == u"strike" || name == u"del") {
            style.set(Strike, true);
        }
        open.open(name, before);
    }
    flush(input.size());
    return out.finish();
}

// ---- BBCode ----

ReadResult ReadBBCode(QStringView input) {
    Collector out;
    Style style;
    OpenTags open;
    static constexpr std::array<const char*, 12> passing = {"size", "font",  "url",   "center",
                                                            "left", "right", "quote", "highlight",
                                                            "sup",  "sub",   "code",  "spoiler"};
    for (qsizetype i = 0; i < input.size();) {
        if (input[i] != u'[') {
            out.push(input[i], style);
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < input.size() && input[end] != u']' && input[end] != u'[') {
            ++end;
        }
        if (end >= input.size() || input[end] != u']') {
            out.push(input[i], style);
            ++i;
            continue;
        }
        QStringView tag = input.sliced(i + 1, end - i - 1);
        const bool closing = tag.startsWith(u'/');
        if (closing) {
            tag = tag.sliced(1);
        }
        const qsizetype equals = tag.indexOf(u'=');
        QString name = (equals < 0 ? tag : tag.first(equals)).trimmed().toString().toLower();
        if (name == u"colour") {
            name = QStringLiteral("color");
        }
        const bool decoration = name == u"b" || name == u"i" || name == u"u" || name == u"s";
        const bool known = decoration || name == u"color" ||
                           std::any_of(passing.begin(), passing.end(), [&](const char* other) {
                               return name == QLatin1String(other);
                           });
        if (!known) {
            out.push(input[i], style); // a bracket of the text
            ++i;
            continue;
        }
        const qsizetype tagAt = i;
        i = end + 1;
        if (closing) {
            if (const auto closed = open.close(name)) {
                style = closed->before;
            }
            continue;
        }
        const Style before = style;
        if (name == u"color") {
            QStringView value = equals < 0 ? QStringView() : tag.sliced(equals + 1).trimmed();
            if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                value.back() == value.front()) {
                value = value.sliced(1, value.size() - 2);
            }
            QString error;
            const auto color = ParseCssColor(value, &error);
            if (!color) {
                return Refused(tagAt, "a colour in [color=...]");
            }
            style.setColor(*color);
        } else if (decoration) {
            style.set(name == u"b"   ? Bold
                      : name == u"i" ? Italic
                      : name == u"u" ? Underline
                                     : Strike,
                      true);
        }
        open.open(name, before);
    }
    return out.finish();
}

// ---- MiniMessage ----

// The name a closing tag closes a tag by.
QString MiniMessageTagName(QString name) {
    if (name.startsWith(u'#') || GameColorNamed(name) || name == u"colour" || name == u"c") {
        return QStringLiteral("color");
    }
    static constexpr std::array<std::pair<const char*, const char*>, 6> aliases = {{
        {"b", "bold"},
        {"i", "italic"},
        {"em", "italic"},
        {"u", "underlined"},
        {"st", "strikethrough"},
        {"obf", "obfuscated"},
    }};
    for (const auto& [alias, full] : aliases) {
        if (name == QLatin1String(alias)) {
            return QString::fromLatin1(full);
        }
    }
    return name;
}

// A tag's arguments: split at colons outside quotes, the quotes taken off.
std::vector<QString> MiniMessageArguments(QStringView content) {
    std::vector<QString> arguments(1);
    QChar quote;
    for (qsizetype k = 0; k < content.size(); ++k) {
        const QChar unit = content[k];
        if (!quote.isNull()) {
            if (unit == u'\\' && k + 1 < content.size() && content[k + 1] == quote) {
                arguments.back() += quote;
                ++k;
            } else if (unit == quote) {
                quote = QChar();
            } else {
                arguments.back() += unit;
            }
        } else if (unit == u'"' || unit == u'\'') {
            quote = unit;
        } else if (unit == u':') {
            arguments.emplace_back();
        } else {
            arguments.back() += unit;
        }
    }
    return arguments;
}

// A phase: a number within -1 to 1.
std::optional<double> Phase(const QString& text) {
    bool ok = false;
    const double phase = text.toDouble(&ok);
    if (!ok || !(phase >= -1.0 && phase <= 1.0)) {
        return std::nullopt;
    }
    return phase;
}

// The stops and phase of a gradient or a transition: colours, the last argument a phase when it
// reads as a number.
std::optional<std::pair<std::vector<Color>, double>>
StopsAndPhase(std::span<const QString> arguments) {
    std::vector<Color> stops;
    double phase = 0.0;
    for (std::size_t a = 0; a < arguments.size(); ++a) {
        if (a + 1 == arguments.size()) {
            bool number = false;
            arguments[a].toDouble(&number);
            if (number) {
                const auto read = Phase(arguments[a]);
                if (!read) {
                    return std::nullopt;
                }
                phase = *read;
                break;
            }
        }
        const auto color = ServerColor(arguments[a]);
        if (!color) {
            return std::nullopt;
        }
        stops.push_back(*color);
    }
    if (stops.empty()) {
        stops = {RgbColor(0xFFFFFF), RgbColor(0x000000)};
    }
    return std::pair{std::move(stops), phase};
}

// The one colour of <transition:...:phase> over its whole text.
Color TransitionColor(std::span<const Color> stops, double phase) {
    if (stops.size() == 1) {
        return stops.front();
    }
    const bool negative = phase < 0.0;
    std::vector<Color> ordered(stops.begin(), stops.end());
    if (negative) {
        std::reverse(ordered.begin(), ordered.end());
        phase += 1.0;
    }
    const auto count = static_cast<float>(ordered.size() - 1);
    const float steps = 1.0f / count;
    const auto lerp = [](float t, Color a, Color b) {
        const float clamped = std::min(1.0f, std::max(0.0f, t));
        const Rgb from = SplitRgb(a);
        const Rgb to = SplitRgb(b);
        const auto channel = [clamped](int x, int y) {
            const float level = static_cast<float>(x) + clamped * static_cast<float>(y - x);
            return static_cast<int>(RoundHalfUp(static_cast<double>(level)));
        };
        return Color::fromRgb(channel(from.red, to.red), channel(from.green, to.green),
                              channel(from.blue, to.blue));
    };
    for (std::size_t index = 1; index < ordered.size(); ++index) {
        const float value = static_cast<float>(index) * steps;
        if (value >= static_cast<float>(phase)) {
            const float factor = 1.0f + (static_cast<float>(phase) - value) * count;
            return negative ? lerp(1.0f - factor, ordered[index], ordered[index - 1])
                            : lerp(factor, ordered[index - 1], ordered[index]);
        }
    }
    return ordered.front();
}

ReadResult ReadMiniMessage(QStringView input) {
    Collector out;
    Style style;
    OpenTags open;
    std::vector<Changer>& changers = out.changers();
    // The gradients and rainbows not closed yet, in the order they opened: a closing tag ends
    // every one opened since the tag it closes opened.
    std::vector<std::size_t> unended;
    const auto endFrom = [&](std::size_t mark) {
        while (!unended.empty() && unended.back() >= mark) {
            changers[unended.back()].end = out.codePoints();
            unended.pop_back();
        }
    };
    const auto begin = [&](Changer changer) {
        changer.first = out.codePoints();
        changers.push_back(std::move(changer));
        unended.push_back(changers.size() - 1);
        style.flags |= HasColor;
        style.changer = static_cast<int>(changers.size() - 1);
    };
    const int colorTag = open.idOf(QStringLiteral("color"));
    static constexpr std::array<const char*, 6> passing = {"hover", "click",  "insert",
                                                           "font",  "shadow", "obfuscated"};
    for (qsizetype i = 0; i < input.size();) {
        const QChar unit = input[i];
        if (unit == u'\\' && i + 1 < input.size() &&
            (input[i + 1] == u'<' || input[i + 1] == u'\\')) {
            out.push(input[i + 1], style);
            i += 2;
            continue;
        }
        const bool starts = unit == u'<' && i + 1 < input.size() &&
                            (IsAsciiLetter(input[i + 1]) || input[i + 1] == u'#' ||
                             input[i + 1] == u'/' || input[i + 1] == u'!');
        if (!starts) {
            out.push(unit, style);
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        QChar quote;
        for (; end < input.size(); ++end) {
            const QChar at = input[end];
            if (!quote.isNull()) {
                if (at == u'\\' && end + 1 < input.size()) {
                    ++end;
                } else if (at == quote) {
                    quote = QChar();
                }
            } else if (at == u'"' || at == u'\'') {
                quote = at;
            } else if (at == u'>' || at == u'<') {
                break;
            }
        }
        if (end >= input.size() || input[end] != u'>') {
            return Refused(i, "\">\" ending the tag");
        }
        const qsizetype tagAt = i;
        const QStringView content = input.sliced(i + 1, end - i - 1);
        i = end + 1;
        // The colour tag every character of the per-character form has, read at once.
        if (content.size() == 7 && content.front() == u'#') {
            if (const auto color = SixHexDigits(content, 1)) {
                const Style before = style;
                style.setColor(*color);
                open.open(colorTag, before, changers.size());
                continue;
            }
        }
        if (content.startsWith(u'/')) {
            const std::vector<QString> arguments = MiniMessageArguments(content.sliced(1));
            const QString name = MiniMessageTagName(arguments.front().toLower());
            if (const auto closed = open.close(name)) {
                endFrom(closed->mark);
                style = closed->before;
            }
            continue;
        }
        const bool negated = content.startsWith(u'!');
        const std::vector<QString> arguments =
            MiniMessageArguments(negated ? content.sliced(1) : content);
        const QString written = arguments.front().toLower();
        const QString name = MiniMessageTagName(written);
        const std::span<const QString> values = std::span(arguments).subspan(1);
        const Style before = style;
        const std::size_t mark = changers.size();
        if (name == u"bold" || name == u"italic" || name == u"underlined" ||
            name == u"strikethrough") {
            style.set(name == u"bold"         ? Bold
                      : name == u"italic"     ? Italic
                      : name == u"underlined" ? Underline
                                              : Strike,
                      !negated && (values.empty() || values.front() != u"false"));
            open.open(name, before, mark);
            continue;
        }
        if (negated) {
            return Refused(tagAt, "a decoration after \"!\"");
        }
        if (name == u"reset") {
            endFrom(0);
            open.clear();
            style = Style{};
            continue;
        }
        if (name == u"newline" || name == u"br") {
            out.push(u'\n', style);
            continue;
        }
        if (name == u"color") {
            const QString colorText = written.startsWith(u'#') || GameColorNamed(written) ? written
                                      : values.empty() ? QString()
                                                       : values.front().toLower();
            const auto color = ServerColor(colorText);
            if (!color) {
                return Refused(tagAt, "a colour: #RRGGBB or a name");
            }
            style.setColor(*color);
            open.open(name, before, mark);
            continue;
        }
        if (name == u"gradient" || name == u"transition") {
            const auto read = StopsAndPhase(values);
            if (!read || (name == u"gradient" && read->first.size() < 2)) {
                return Refused(tagAt, name == u"gradient"
                                          ? "two colours or more, then a phase within -1 and 1"
                                          : "colours, then a phase within -1 and 1");
            }
            if (name == u"transition") {
                style.setColor(TransitionColor(read->first, read->second));
            } else {
                Changer changer;
                changer.stops = read->first;
                changer.phase = read->second;
                begin(std::move(changer));
            }
            open.open(name, before, mark);
            continue;
        }
        if (name == u"rainbow") {
            Changer changer;
            changer.rainbow = true;
            QString argument = values.empty() ? QString() : values.front();
            if (argument.startsWith(u'!')) {
                changer.reversed = true;
                argument.remove(0, 1);
            }
            if (!argument.isEmpty()) {
                bool ok = false;
                changer.rainbowPhase = argument.toInt(&ok);
                if (!ok || changer.rainbowPhase < 0 || changer.rainbowPhase > 1000000 ||
                    !argument.front().isDigit()) {
                    return Refused(tagAt, "a rainbow's phase, a whole number");
                }
            }
            begin(std::move(changer));
            open.open(name, before, mark);
            continue;
        }
        if (std::any_of(passing.begin(), passing.end(),
                        [&](const char* other) { return name == QLatin1String(other); })) {
            open.open(name, before, mark);
            continue;
        }
        return Refused(tagAt, "a MiniMessage tag");
    }
    return out.finish();
}

// ---- tellraw JSON ----

struct JsonValue {
    enum Kind : std::uint8_t { String, Number, True, False, Null, Array, Object } kind = Null;
    qsizetype at = 0; // where it starts in the input
    QString text;     // a string's
    std::vector<int> items;
    std::vector<QString> keys; // an object's, one for each item
};

// Parses JSON into values, the first the whole; no recursion on the nesting.
std::variant<std::vector<JsonValue>, ReadRefusal> ParseJson(QStringView input, qsizetype from) {
    std::vector<JsonValue> values;
    std::vector<int> containers;
    QString key;
    qsizetype i = from;
    const auto blanks = [&] {
        while (i < input.size() &&
               (input[i] == u' ' || input[i] == u'\t' || input[i] == u'\n' || input[i] == u'\r')) {
            ++i;
        }
    };
    // A string at i ('"' there), its text to `text`.
    const auto string = [&](QString& text) -> std::optional<ReadRefusal> {
        ++i;
        while (true) {
            if (i >= input.size()) {
                return Refused(i, "'\"' ending the string");
            }
            const QChar unit = input[i];
            if (unit == u'"') {
                ++i;
                return std::nullopt;
            }
            if (unit.unicode() < 0x20) {
                return Refused(i, "a character of a string (a control escaped)");
            }
            if (unit != u'\\') {
                text += unit;
                ++i;
                continue;
            }
            if (i + 1 >= input.size()) {
                return Refused(i + 1, "an escape");
            }
            const QChar escaped = input[i + 1];
            static constexpr std::u16string_view from = u"\"\\/bfnrt";
            static constexpr std::u16string_view to = u"\"\\/\b\f\n\r\t";
            if (const std::size_t k = from.find(escaped.unicode());
                k != std::u16string_view::npos) {
                text += QChar(to[k]);
                i += 2;
                continue;
            }
            if (escaped != u'u') {
                return Refused(i + 1, "an escape: \\\" \\\\ \\/ \\b \\f \\n \\r \\t or \\u");
            }
            char16_t code = 0;
            for (qsizetype k = i + 2; k < i + 6; ++k) {
                const int digit = k < input.size() ? HexDigit(input[k]) : -1;
                if (digit < 0) {
                    return Refused(k, "four hexadecimal digits after \\u");
                }
                code = static_cast<char16_t>(code << 4 | digit);
            }
            text += QChar(code);
            i += 6;
        }
    };
    bool wantKey = false;
    while (true) {
        blanks();
        if (wantKey) {
            if (i >= input.size() || input[i] != u'"') {
                return Refused(i, "a key in quotes");
            }
            key.clear();
            if (auto refusal = string(key)) {
                return *refusal;
            }
            blanks();
            if (i >= input.size() || input[i] != u':') {
                return Refused(i, "':' after the key");
            }
            ++i;
            blanks();
            wantKey = false;
        }
        // A value.
        if (i >= input.size()) {
            return Refused(i, "a JSON value");
        }
        JsonValue value;
        value.at = i;
        const QChar unit = input[i];
        bool opened = false;
        if (unit == u'"') {
            value.kind = JsonValue::String;
            if (auto refusal = string(value.text)) {
                return *refusal;
            }
        } else if (unit == u'[' || unit == u'{') {
            value.kind = unit == u'[' ? JsonValue::Array : JsonValue::Object;
            ++i;
            opened = true;
        } else if (input.sliced(i).startsWith(u"true")) {
            value.kind = JsonValue::True;
            i += 4;
        } else if (input.sliced(i).startsWith(u"false")) {
            value.kind = JsonValue::False;
            i += 5;
        } else if (input.sliced(i).startsWith(u"null")) {
            value.kind = JsonValue::Null;
            i += 4;
        } else if (unit == u'-' || unit.isDigit()) {
            value.kind = JsonValue::Number;
            const qsizetype start = i;
            while (i < input.size() &&
                   (input[i].isDigit() || input[i] == u'-' || input[i] == u'+' ||
                    input[i] == u'.' || input[i] == u'e' || input[i] == u'E')) {
                ++i;
            }
            value.text = input.sliced(start, i - start).toString();
        } else {
            return Refused(i, "a JSON value");
        }
        const int index = static_cast<int>(values.size());
        if (!containers.empty()) {
            JsonValue& parent = values[static_cast<std::size_t>(containers.back())];
            parent.items.push_back(index);
            if (parent.kind == JsonValue::Object) {
                parent.keys.push_back(key);
            }
        }
        values.push_back(std::move(value));
        if (opened) {
            containers.push_back(index);
            blanks();
            const QChar closer = values.back().kind == JsonValue::Array ? u']' : u'}';
            if (i < input.size() && input[i] == closer) {
                ++i;
                containers.pop_back();
            } else {
                wantKey = values.back().kind == JsonValue::Object;
                continue;
            }
        }
        // After a value: a comma, or the end of containers.
        while (true) {
            blanks();
            if (containers.empty()) {
                if (i < input.size()) {
                    return Refused(i, "the end of the text");
                }
                return values;
            }
            const bool object =
                values[static_cast<std::size_t>(containers.back())].kind == JsonValue::Object;
            if (i < input.size() && input[i] == u',') {
                ++i;
                wantKey = object;
                break;
            }
            if (i < input.size() && input[i] == (object ? u'}' : u']')) {
                ++i;
                containers.pop_back();
                continue;
            }
            return Refused(i, object ? "',' or '}'" : "',' or ']'");
        }
    }
}

ReadResult ReadTellraw(QStringView input) {
    qsizetype from = 0;
    while (from < input.size() && input[from].isSpace()) {
        ++from;
    }
    // The command before the JSON, as the chat box holds it: /tellraw and its target.
    if (input.sliced(from).startsWith(u"/tellraw")) {
        from += 8;
        while (from < input.size() && input[from].isSpace()) {
            ++from;
        }
        if (from < input.size() && input[from] == u'@') {
            from = std::min(input.size(), from + 2);
            if (from < input.size() && input[from] == u'[') {
                const qsizetype close = input.indexOf(u']', from);
                from = close < 0 ? input.size() : close + 1;
            }
        } else {
            while (from < input.size() && !input[from].isSpace()) {
                ++from;
            }
        }
    }
    auto parsed = ParseJson(input, from);
    if (auto* refusal = std::get_if<ReadRefusal>(&parsed)) {
        return *refusal;
    }
    const std::vector<JsonValue>& values = std::get<std::vector<JsonValue>>(parsed);
    Collector out;
    // A component's own style over the one it inherits.
    const auto styled = [&](const JsonValue& component,
                            Style style) -> std::variant<Style, ReadRefusal> {
        for (std::size_t k = 0; k < component.keys.size(); ++k) {
            const QString& key = component.keys[k];
            const JsonValue& value = values[static_cast<std::size_t>(component.items[k])];
            if (key == u"color") {
                const auto color =
                    value.kind == JsonValue::String ? ServerColor(value.text) : std::nullopt;
                if (!color) {
                    return Refused(value.at, "a colour: \"#RRGGBB\" or a name");
                }
                style.setColor(*color);
                continue;
            }
            const std::uint8_t flag = key == u"bold"            ? Bold
                                      : key == u"italic"        ? Italic
                                      : key == u"underlined"    ? Underline
                                      : key == u"strikethrough" ? Strike
                                                                : 0;
            if (flag != 0) {
                if (value.kind != JsonValue::True && value.kind != JsonValue::False) {
                    return Refused(value.at, "true or false");
                }
                style.set(flag, value.kind == JsonValue::True);
            }
        }
        return style;
    };
    // The component whose style an array passes on: its first member's, down to one that is
    // not an array. Members come after their container, so one pass from the end finds them.
    std::vector<int> heads(values.size());
    for (std::size_t v = values.size(); v-- > 0;) {
        const JsonValue& value = values[v];
        heads[v] = value.kind == JsonValue::Array && !value.items.empty()
                       ? heads[static_cast<std::size_t>(value.items.front())]
                       : static_cast<int>(v);
    }
    struct Visit {
        int value;
        Style inherited;
    };
    std::vector<Visit> pending{{0, Style{}}};
    while (!pending.empty()) {
        const Visit visit = pending.back();
        pending.pop_back();
        const JsonValue& value = values[static_cast<std::size_t>(visit.value)];
        switch (value.kind) {
        case JsonValue::String:
            out.push(value.text, visit.inherited);
            break;
        case JsonValue::Array: {
            if (value.items.empty()) {
                return Refused(value.at, "a text component in the array");
            }
            // The first member's style passes to the others.
            const int* first = &value.items.front();
            Style base = visit.inherited;
            const JsonValue* head =
                &values[static_cast<std::size_t>(heads[static_cast<std::size_t>(*first)])];
            if (head->kind == JsonValue::Object) {
                auto style = styled(*head, visit.inherited);
                if (auto* refusal = std::get_if<ReadRefusal>(&style)) {
                    return *refusal;
                }
                base = std::get<Style>(style);
            }
            for (std::size_t k = value.items.size(); k-- > 1;) {
                pending.push_back({value.items[k], base});
            }
            pending.push_back({*first, visit.inherited});
            break;
        }
        case JsonValue::Object: {
            auto read = styled(value, visit.inherited);
            if (auto* refusal = std::get_if<ReadRefusal>(&read)) {
                return *refusal;
            }
            const Style style = std::get<Style>(read);
            int extra = -1;
            for (std::size_t k = 0; k < value.keys.size(); ++k) {
                const JsonValue& member = values[static_cast<std::size_t>(value.items[k])];
                if (value.keys[k] == u"text") {
                    if (member.kind != JsonValue::String) {
                        return Refused(member.at, "a string");
                    }
                    out.push(member.text, style);
                } else if (value.keys[k] == u"extra") {
                    if (member.kind != JsonValue::Array) {
                        return Refused(member.at, "an array of text components");
                    }
                    extra = value.items[k];
                }
            }
            if (extra >= 0) {
                const JsonValue& children = values[static_cast<std::size_t>(extra)];
                for (std::size_t k = children.items.size(); k-- > 0;) {
                    pending.push_back({children.items[k], style});
                }
            }
            break;
        }
        default:
            return Refused(value.at, "a text component: a string, an object or an array");
        }
    }
    return out.finish();
}

// ---- ANSI and Discord ----

// Reads `input` from `from` to `end` as SGR-coloured text into `out`; 30-37 in `eight` when
// given (Discord's), else xterm's.
std::optional<ReadRefusal> ReadSgr(QStringView input, qsizetype from, qsizetype end,
                                   std::span<const Color> eight, Collector& out, Style& style) {
    const std::array<Color, 256>& xterm = palette_colors::Xterm256;
    for (qsizetype i = from; i < end;) {
        const QChar unit = input[i];
        if (unit != u'\x1b') {
            out.push(unit, style);
            ++i;
            continue;
        }
        if (i + 1 >= end || input[i + 1] != u'[') {
            i = std::min(end, i + 2); // another escape, shown as nothing
            continue;
        }
        qsizetype last = i + 2;
        while (last < end && input[last].unicode() >= 0x30 && input[last].unicode() <= 0x3F) {
            ++last;
        }
        while (last < end && input[last].unicode() >= 0x20 && input[last].unicode() <= 0x2F) {
            ++last;
        }
        if (last >= end || input[last].unicode() < 0x40 || input[last].unicode() > 0x7E) {
            return Refused(last, "the end of an escape sequence");
        }
        if (input[last] != u'm') {
            i = last + 1; // a sequence that colours nothing
            continue;
        }
        std::vector<int> numbers;
        int number = 0;
        for (qsizetype k = i + 2; k <= last; ++k) {
            const QChar at = input[k];
            if (at.isDigit()) {
                number = std::min(number * 10 + at.digitValue(), 100000);
            } else {
                numbers.push_back(number);
                number = 0;
            }
        }
        i = last + 1;
        for (std::size_t p = 0; p < numbers.size(); ++p) {
            const int code = numbers[p];
            const auto arguments = [&](std::size_t count) { return p + count < numbers.size(); };
            if (code == 38 || code == 48) {
                if (arguments(2) && numbers[p + 1] == 5) {
                    if (code == 38) {
                        style.setColor(
                            xterm[static_cast<std::size_t>(std::min(numbers[p + 2], 255))]);
                    }
                    p += 2;
                } else if (arguments(4) && numbers[p + 1] == 2) {
                    if (code == 38) {
                        style.setColor(Color::fromRgb(std::min(numbers[p + 2], 255),
                                                      std::min(numbers[p + 3], 255),
                                                      std::min(numbers[p + 4], 255)));
                    }
                    p += 4;
                } else {
                    p = numbers.size();
                }
            } else if (code == 0) {
                style = Style{};
            } else if (code >= 30 && code <= 37) {
                style.setColor(eight.empty() ? xterm[static_cast<std::size_t>(code - 30)]
                                             : eight[static_cast<std::size_t>(code - 30)]);
            } else if (code >= 90 && code <= 97) {
                style.setColor(xterm[static_cast<std::size_t>(code - 90) + 8]);
            } else if (code == 39) {
                style.clearColor();
            } else if (code == 1 || code == 3 || code == 4 || code == 9) {
                style.set(code == 1   ? Bold
                          : code == 3 ? Italic
                          : code == 4 ? Underline
                                      : Strike,
                          true);
            } else if (code == 22 || code == 23 || code == 24 || code == 29) {
                style.set(code == 22   ? Bold
                          : code == 23 ? Italic
                          : code == 24 ? Underline
                                       : Strike,
                          false);
            }
        }
    }
    return std::nullopt;
}

ReadResult ReadAnsi(QStringView input) {
    Collector out;
    Style style;
    if (auto refusal = ReadSgr(input, 0, input.size(), {}, out, style)) {
        return *refusal;
    }
    return out.finish();
}

ReadResult ReadDiscord(QStringView input) {
    Collector out;
    Style style;
    const std::span<const Color> eight = ColorsOf(Palette::Discord);
    qsizetype from = 0;
    while (from < input.size() && input[from].isSpace()) {
        ++from;
    }
    if (!input.sliced(from).startsWith(u"```ansi", Qt::CaseInsensitive)) {
        // The block's text alone.
        if (auto refusal = ReadSgr(input, 0, input.size(), eight, out, style)) {
            return *refusal;
        }
        return out.finish();
    }
    from += 7;
    if (input.sliced(from).startsWith(u"\r\n")) {
        from += 2;
    } else if (input.sliced(from).startsWith(u"\n")) {
        from += 1;
    }
    const qsizetype fence = input.indexOf(u"```", from);
    qsizetype end = fence < 0 ? input.size() : fence;
    // The line end before the closing fence is the block's, not the text's.
    if (fence >= 0 && end > from && input[end - 1] == u'\n') {
        --end;
        if (end > from && input[end - 1] == u'\r') {
            --end;
        }
    }
    if (auto refusal = ReadSgr(input, from, end, eight, out, style)) {
        return *refusal;
    }
    if (fence >= 0) {
        // After the block, text without colour.
        out.push(input.sliced(fence + 3), Style{});
    }
    return out.finish();
}

// ---- IRC ----

ReadResult ReadIrc(QStringView input) {
    Collector out;
    Style style;
    const std::span<const Color> colors = ColorsOf(Palette::Irc);
    const auto digits = [&](qsizetype& i) {
        int number = -1;
        for (int taken = 0; taken < 2 && i < input.size() && input[i] >= u'0' && input[i] <= u'9';
             ++taken, ++i) {
            number = (number < 0 ? 0 : number * 10) + (input[i].unicode() - u'0');
        }
        return number;
    };
    for (qsizetype i = 0; i < input.size();) {
        const char16_t unit = input[i].unicode();
        if (unit == u'\n' || (unit == u'\r' && i + 1 < input.size() && input[i + 1] == u'\n')) {
            // A message of its own follows, with nothing set.
            style = Style{};
            out.push(input[i], style);
            ++i;
            continue;
        }
        const std::uint8_t flag = unit == 0x02   ? Bold
                                  : unit == 0x1D ? Italic
                                  : unit == 0x1F ? Underline
                                  : unit == 0x1E ? Strike
                                                 : 0;
        if (flag != 0) {
            style.set(flag, (style.flags & flag) == 0);
            ++i;
            continue;
        }
        if (unit == 0x0F) {
            style = Style{};
            ++i;
            continue;
        }
        if (unit == 0x16 || unit == 0x11) {
            ++i; // reverse and monospace: not kept
            continue;
        }
        if (unit == 0x03) {
            ++i;
            const int foreground = digits(i);
            if (foreground < 0) {
                style.clearColor();
                continue;
            }
            if (i + 1 < input.size() && input[i] == u',' && input[i + 1].isDigit()) {
                ++i;
                digits(i); // a background
            }
            if (foreground < static_cast<int>(colors.size())) {
                style.setColor(colors[static_cast<std::size_t>(foreground)]);
            } else {
                style.clearColor(); // 99: the client's own colour
            }
            continue;
        }
        if (unit == 0x04) {
            ++i;
            const auto color = SixHexDigits(input, i);
            if (!color) {
                style.clearColor();
                continue;
            }
            style.setColor(*color);
            i += 6;
            if (i + 6 < input.size() + 1 && i < input.size() && input[i] == u',' &&
                SixHexDigits(input, i + 1)) {
                i += 7;
            }
            continue;
        }
        out.push(input[i], style);
        ++i;
    }
    return out.finish();
}

// The first lone surrogate of the input, refused.
std::optional<ReadRefusal> LoneSurrogate(QStringView input) {
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar unit = input[i];
        if (unit.isHighSurrogate()) {
            if (i + 1 < input.size() && input[i + 1].isLowSurrogate()) {
                ++i;
                continue;
            }
            return Refused(i, "a low surrogate after the high one");
        }
        if (unit.isLowSurrogate()) {
            return Refused(i, "a high surrogate before the low one");
        }
    }
    return std::nullopt;
}

} // namespace

ReadResult ReadAs(OutputFormat format, QStringView input) {
    if (auto refusal = LoneSurrogate(input)) {
        return *refusal;
    }
    switch (format) {
    case OutputFormat::HtmlFont:
    case OutputFormat::HtmlSpan:
        return ReadHtml(input);
    case OutputFormat::BBCode:
        return ReadBBCode(input);
    case OutputFormat::Ampersand:
    case OutputFormat::AmpersandX:
    case OutputFormat::SectionX:
        return ReadGameCodes(input, false);
    case OutputFormat::Bedrock:
        return ReadGameCodes(input, true);
    case OutputFormat::MiniMessage:
    case OutputFormat::MiniMessageGradient:
        return ReadMiniMessage(input);
    case OutputFormat::Tellraw:
        return ReadTellraw(input);
    case OutputFormat::Ansi:
    case OutputFormat::Ansi256:
    case OutputFormat::Ansi16:
        return ReadAnsi(input);
    case OutputFormat::Discord:
        return ReadDiscord(input);
    case OutputFormat::Irc:
        return ReadIrc(input);
    }
    return Refused(0, "a format the program writes");
}

} // namespace tintlex
