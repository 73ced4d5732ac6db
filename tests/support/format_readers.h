#pragma once

// Small readers for the non-HTML formats, written from their published grammars, to read an
// output back into what each character shows: its text, colour and decorations.
//   BBCode: [tag] / [tag=value] / [/tag], tags nest; colour values #RGB or #RRGGBB.
//   Ampersand codes: &#RRGGBB sets the colour and resets the formats; &l bold, &o italic,
//     &n underline, &m strike-through.
//   MiniMessage: <#RRGGBB> colour, <b> <i> <u> <st> and their closing tags; \< and \\ escape;
//     <gradient:#RRGGBB:...> colours the text up to the next tag as the server's gradient tag
//     does (GradientTagServerColor), </gradient> after it. Tags nest, as the strict parser
//     reads them: a closing tag closes the innermost tag open, or the text is refused (a
//     lenient parser reads nothing there), and the end of the text closes every tag.
//   ANSI: ESC [ params m; 38;2;R;G;B the colour, 1 3 4 9 the decorations, 0 resets. Any other
//     control character (C0 but TAB and a line end, DEL, C1) or escape sequence would act on
//     the terminal: the text is refused.
//   tellraw: a JSON array of text components, read by Qt's JSON parser; each component's
//     "text" in its "color", "bold", "italic", "underlined", "strikethrough".
//   Discord: one ```ansi code block (no ``` inside it) holding SGR 0, 1, 4 and 30-37 only.
//   IRC (modern.ircdocs.horse, "Formatting"): ^B ^] ^_ ^^ toggle bold, italic, underline and
//     strike-through, ^O resets all; ^C with one or two digits sets the colour, and a comma
//     with one or two digits after them the background (a comma right after the digits is
//     refused: clients differ on it); a line is a message of its own, and a CR not before a
//     line feed ends one as well, so it is refused, as is any other control character.
//   Bedrock: § and a colour code (0-9, a-v but k l o r) sets the colour and, as the Java
//     edition reads codes, resets the decorations; §l bold, §o italic.
// The palette formats' numbers and codes are read into colours through the palettes' tables,
// whose values tst_palettes checks against their sources.

#include "core/color/color.h"
#include "core/color/palettes.h"
#include "core/markup/output_formats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tintlex::test {

struct Shown {
    QString text; // one code unit, or a surrogate pair
    Color color;
    bool bold = false, italic = false, underline = false, strike = false;
    friend bool operator==(const Shown&, const Shown&) = default;
};

struct Style {
    std::optional<Color> color;
    bool bold = false, italic = false, underline = false, strike = false;
};

inline std::optional<Color> ParseHexColor(QStringView digits) {
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok) {
        return std::nullopt;
    }
    if (digits.size() == 3) {
        const auto expand = [&](int shift) {
            return static_cast<int>((value >> shift) & 0xF) * 0x11;
        };
        return Color::fromRgb(expand(8), expand(4), expand(0));
    }
    if (digits.size() == 6) {
        return Color::fromRgb(static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF),
                              static_cast<int>(value & 0xFF));
    }
    return std::nullopt;
}

inline void Show(std::vector<Shown>& shown, const QString& text, qsizetype& i, const Style& style,
                 bool& ok) {
    if (!style.color) {
        ok = false; // text outside any colour
    }
    const qsizetype length = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    shown.push_back({text.mid(i, length), style.color.value_or(Color()), style.bold, style.italic,
                     style.underline, style.strike});
    i += length;
}

/// Reads BBCode; nullopt when the nesting is broken or a tag is unknown.
inline std::optional<std::vector<Shown>> ReadBBCode(const QString& text) {
    std::vector<Shown> shown;
    std::vector<std::pair<QString, Style>> stack{{QString(), Style{}}};
    bool ok = true;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            ++i;
            continue;
        }
        if (text[i] == u'[') {
            // A tag is [name], [name=value] or [/name]; any other bracket is text.
            static const QRegularExpression tagPattern(
                QStringLiteral("\\[(/?[a-z]+)(=[^\\[\\]]*)?\\]"));
            const QRegularExpressionMatch match =
                tagPattern.match(text, i, QRegularExpression::NormalMatch,
                                 QRegularExpression::AnchorAtOffsetMatchOption);
            if (!match.hasMatch()) {
                Show(shown, text, i, stack.back().second, ok);
                continue;
            }
            const QString tag = match.captured(1) + match.captured(2);
            i += match.capturedLength(0);
            if (tag.startsWith(u'/')) {
                if (stack.size() < 2 || stack.back().first != tag.mid(1)) {
                    return std::nullopt;
                }
                stack.pop_back();
                continue;
            }
            Style style = stack.back().second;
            QString name = tag;
            if (tag.startsWith(QLatin1String("color=#"))) {
                name = QStringLiteral("color");
                style.color = ParseHexColor(QStringView(tag).sliced(7));
                if (!style.color) {
                    return std::nullopt;
                }
            } else if (tag == u"b") {
                style.bold = true;
            } else if (tag == u"i") {
                style.italic = true;
            } else if (tag == u"u") {
                style.underline = true;
            } else if (tag == u"s") {
                style.strike = true;
            } else {
                return std::nullopt;
            }
            stack.emplace_back(name, style);
            continue;
        }
        Show(shown, text, i, stack.back().second, ok);
    }
    if (!ok || stack.size() != 1) {
        return std::nullopt;
    }
    return shown;
}

/// Reads ampersand colour codes; with `bedrock`, Bedrock's § codes, whose colour codes run
/// from 0 to v (n and m among them, colours there).
inline std::optional<std::vector<Shown>> ReadAmpersand(const QString& text, QChar marker = u'&',
                                                       bool bedrock = false) {
    std::vector<Shown> shown;
    Style style;
    bool ok = true;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'\n') {
            ++i;
            continue;
        }
        if (text[i] == marker && i + 1 < text.size()) {
            const QChar code = text[i + 1];
            if (bedrock) {
                const std::size_t at = BedrockCodes.find(code.unicode());
                if (at != std::u16string_view::npos) {
                    style = Style{ColorsOf(Palette::Bedrock)[at]};
                    i += 2;
                    continue;
                }
                if (code == u'x' || code == u'k') {
                    return std::nullopt; // Bedrock has no hexadecimal colours; never written
                }
            }
            if (code == u'#' && marker == u'&' && i + 8 <= text.size()) {
                const auto color = ParseHexColor(QStringView(text).sliced(i + 2, 6));
                if (color) {
                    style = Style{color};
                    i += 8;
                    continue;
                }
            }
            // x, then six codes of one hexadecimal digit each: a colour, as the games' chat
            // plugins read it.
            if ((code == u'x' || code == u'X') && i + 14 <= text.size()) {
                QString digits;
                for (qsizetype k = i + 2; k < i + 14; k += 2) {
                    if (text[k] == marker) {
                        digits += text[k + 1];
                    }
                }
                const auto color = digits.size() == 6 ? ParseHexColor(digits) : std::nullopt;
                if (color) {
                    style = Style{color};
                    i += 14;
                    continue;
                }
            }
            bool Style::*flag = code == u'l'   ? &Style::bold
                                : code == u'o' ? &Style::italic
                                : code == u'n' ? &Style::underline
                                : code == u'm' ? &Style::strike
                                               : nullptr;
            if (flag != nullptr) {
                style.*flag = true;
                i += 2;
                continue;
            }
        }
        Show(shown, text, i, style, ok);
    }
    return ok ? std::optional(shown) : std::nullopt;
}

/// The server's colour for code point i of `size` under a gradient tag, written again from the
/// server's arithmetic (adventure's GradientTag and TextColor.lerp): an even spread of the
/// stops, the blend's fraction and each channel in single precision, rounded half up.
inline Color GradientTagServerColor(const std::vector<Color>& stops, int i, int size) {
    const int n = static_cast<int>(stops.size());
    const double multiplier = size == 1 ? 0.0 : static_cast<double>(n - 1) / (size - 1);
    const double position = i * multiplier;
    const int low = static_cast<int>(std::floor(position));
    const int high = static_cast<int>(std::ceil(position)) % n;
    const float t = static_cast<float>(position) - static_cast<float>(low);
    const float clamped = std::min(1.0f, std::max(0.0f, t));
    const Rgb a = SplitRgb(stops[static_cast<std::size_t>(low % n)]);
    const Rgb b = SplitRgb(stops[static_cast<std::size_t>(high)]);
    const auto channel = [clamped](int from, int to) {
        const float x = static_cast<float>(from) + clamped * static_cast<float>(to - from);
        return static_cast<int>(std::floor(static_cast<double>(x) + 0.5));
    };
    return Color::fromRgb(channel(a.red, b.red), channel(a.green, b.green),
                          channel(a.blue, b.blue));
}

/// Reads MiniMessage.
inline std::optional<std::vector<Shown>> ReadMiniMessage(const QString& text) {
    std::vector<Shown> shown;
    Style style;
    bool ok = true;
    // The tags open, innermost last, each with the style before it.
    std::vector<std::pair<QString, Style>> open;
    // Inside a gradient: its stops, and where its characters start among `shown`.
    std::vector<Color> gradient;
    std::size_t gradientFrom = 0;
    // The characters of the gradient so far take its colours, by code point.
    const auto endGradient = [&] {
        if (gradient.empty()) {
            return;
        }
        const auto size = static_cast<int>(shown.size() - gradientFrom); // a Shown a code point
        for (std::size_t c = gradientFrom; c < shown.size(); ++c) {
            shown[c].color =
                GradientTagServerColor(gradient, static_cast<int>(c - gradientFrom), size);
        }
        gradient.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'\n' && gradient.empty()) {
            ++i; // between elements; inside a gradient, a character of its text
            continue;
        }
        if (text[i] == u'\\' && i + 1 < text.size() &&
            (text[i + 1] == u'<' || text[i + 1] == u'\\')) {
            ++i;
            Show(shown, text, i, style, ok);
            continue;
        }
        if (text[i] == u'<') {
            const qsizetype end = text.indexOf(u'>', i);
            if (end < 0) {
                return std::nullopt;
            }
            const QString tag = text.mid(i + 1, end - i - 1);
            i = end + 1;
            const bool closing = tag.startsWith(u'/');
            const QString name = closing ? tag.mid(1) : tag;
            if (closing) {
                // Only the innermost tag closes; a gradient is named without its stops.
                const QString innermost =
                    open.empty() ? QString() : open.back().first.section(u':', 0, 0);
                if (innermost != name) {
                    return std::nullopt;
                }
                if (name == u"gradient") {
                    endGradient();
                }
                style = open.back().second;
                open.pop_back();
                continue;
            }
            if (!gradient.empty()) {
                // The server would count what follows among the gradient's characters (the
                // gradient left open around the new tag): never written.
                return std::nullopt;
            }
            open.emplace_back(name, style);
            if (name.startsWith(u"gradient:")) {
                for (const QString& stop : name.mid(9).split(u':')) {
                    const auto color = stop.size() == 7 && stop.startsWith(u'#')
                                           ? ParseHexColor(QStringView(stop).sliced(1))
                                           : std::nullopt;
                    if (!color) {
                        return std::nullopt;
                    }
                    gradient.push_back(*color);
                }
                if (gradient.size() < 2) {
                    return std::nullopt;
                }
                gradientFrom = shown.size();
                style.color = gradient.front(); // each character's colour is set at its end
                continue;
            }
            if (name.startsWith(u'#')) {
                if (name.size() != 7) {
                    return std::nullopt; // the short form reads as a number, not #RGB
                }
                style.color = ParseHexColor(QStringView(name).sliced(1));
                if (!style.color) {
                    return std::nullopt;
                }
                continue;
            }
            bool Style::*flag = name == u"b"    ? &Style::bold
                                : name == u"i"  ? &Style::italic
                                : name == u"u"  ? &Style::underline
                                : name == u"st" ? &Style::strike
                                                : nullptr;
            if (flag == nullptr) {
                return std::nullopt;
            }
            style.*flag = true;
            continue;
        }
        Show(shown, text, i, style, ok);
    }
    endGradient();
    return ok ? std::optional(shown) : std::nullopt;
}

/// Whether a terminal or a chat client would act on the code unit rather than show it: a C0
/// control but TAB (line ends are the readers' own), DEL or a C1 control.
inline bool ActsOnTerminal(char16_t unit) {
    return (unit < 0x20 && unit != u'\t') || (unit >= 0x7F && unit <= 0x9F);
}

/// The colour a terminal shows for colour `n` of 256, as xterm's own tables give them (the
/// system colours, then the 6 x 6 x 6 cube and the greys).
inline Color XtermColor(int n) {
    static const int system[16][3] = {
        {0, 0, 0},     {205, 0, 0},     {0, 205, 0},     {205, 205, 0},  {0, 0, 238}, {205, 0, 205},
        {0, 205, 205}, {229, 229, 229}, {127, 127, 127}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
        {92, 92, 255}, {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    if (n < 16) {
        return Color::fromRgb(system[n][0], system[n][1], system[n][2]);
    }
    if (n >= 232) {
        const int grey = 8 + 10 * (n - 232);
        return Color::fromRgb(grey, grey, grey);
    }
    const auto level = [](int step) { return step == 0 ? 0 : 55 + 40 * step; };
    const int cube = n - 16;
    return Color::fromRgb(level(cube / 36), level(cube / 6 % 6), level(cube % 6));
}

/// Reads ANSI SGR sequences (24-bit, 256 and 16 colours); also checks that the text ends with
/// everything reset.
inline std::optional<std::vector<Shown>> ReadAnsi(const QString& text, bool discord = false) {
    std::vector<Shown> shown;
    Style style;
    bool ok = true;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'\n') {
            ++i;
            continue;
        }
        if (text[i] == u'\x1b') {
            if (i + 1 >= text.size() || text[i + 1] != u'[') {
                return std::nullopt;
            }
            // Parameters, digits and semicolons, then "m": anything else is another sequence.
            qsizetype end = i + 2;
            while (end < text.size() && (text[end].isDigit() || text[end] == u';')) {
                ++end;
            }
            if (end >= text.size() || text[end] != u'm') {
                return std::nullopt;
            }
            const QStringList params = text.mid(i + 2, end - i - 2).split(u';');
            i = end + 1;
            for (qsizetype p = 0; p < params.size(); ++p) {
                const int number = params[p].toInt();
                if (number == 38 && p + 4 < params.size() && params[p + 1] == u"2") {
                    style.color = Color::fromRgb(params[p + 2].toInt(), params[p + 3].toInt(),
                                                 params[p + 4].toInt());
                    p += 4;
                } else if (number == 38 && p + 2 < params.size() && params[p + 1] == u"5") {
                    const int n = params[p + 2].toInt();
                    if (n < 0 || n > 255) {
                        return std::nullopt;
                    }
                    style.color = XtermColor(n);
                    p += 2;
                } else if (discord && number >= 30 && number <= 37) {
                    style.color = ColorsOf(Palette::Discord)[std::size_t(number - 30)];
                } else if (!discord &&
                           ((number >= 30 && number <= 37) || (number >= 90 && number <= 97))) {
                    style.color = XtermColor(number >= 90 ? number - 90 + 8 : number - 30);
                } else if (number == 0) {
                    style = Style{};
                } else if (number == 1 || number == 4 ||
                           (!discord && (number == 3 || number == 9))) {
                    // An ansi block shows bold and underline, and no other decoration.
                    (number == 1   ? style.bold
                     : number == 3 ? style.italic
                     : number == 4 ? style.underline
                                   : style.strike) = true;
                } else {
                    return std::nullopt;
                }
            }
            continue;
        }
        // A CR before a line feed (colour codes may stand between) ends the line with it;
        // anywhere else it returns to the line's start, and other controls move, ring or start
        // sequences of their own.
        static const QRegularExpression lineEndPattern(QStringLiteral("\r(\x1b\\[[0-9;]*m)*\n"));
        const bool lineEnd =
            text[i] == u'\r' && lineEndPattern
                                    .match(text, i, QRegularExpression::NormalMatch,
                                           QRegularExpression::AnchorAtOffsetMatchOption)
                                    .hasMatch();
        if (ActsOnTerminal(text[i].unicode()) && !lineEnd) {
            return std::nullopt;
        }
        Show(shown, text, i, style, ok);
    }
    if (style.color || style.bold || style.italic || style.underline || style.strike) {
        return std::nullopt; // the terminal is left coloured
    }
    return ok ? std::optional(shown) : std::nullopt;
}

/// Reads a tellraw JSON array: nullopt when it is not JSON, or a component is not a string or
/// an object with a text and a colour (the first, empty string that keeps the others' style
/// their own excepted).
inline std::optional<std::vector<Shown>> ReadTellraw(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        return std::nullopt;
    }
    std::vector<Shown> shown;
    const QJsonArray components = document.array();
    if (components.isEmpty() || components.first() != QJsonValue(QString())) {
        return std::nullopt;
    }
    for (qsizetype c = 1; c < components.size(); ++c) {
        const QJsonObject component = components[c].toObject();
        const QString color = component.value(QStringLiteral("color")).toString();
        if (!component.value(QStringLiteral("text")).isString() || !color.startsWith(u'#')) {
            return std::nullopt;
        }
        Style style{ParseHexColor(QStringView(color).sliced(1))};
        style.bold = component.value(QStringLiteral("bold")).toBool();
        style.italic = component.value(QStringLiteral("italic")).toBool();
        style.underline = component.value(QStringLiteral("underlined")).toBool();
        style.strike = component.value(QStringLiteral("strikethrough")).toBool();
        bool ok = true;
        const QString characters = component.value(QStringLiteral("text")).toString();
        for (qsizetype i = 0; i < characters.size();) {
            Show(shown, characters, i, style, ok);
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    return shown;
}

/// Reads a Discord message holding one ansi code block.
inline std::optional<std::vector<Shown>> ReadDiscord(const QString& text) {
    const QString open = QStringLiteral("```ansi\n");
    const QString close = QStringLiteral("\n```");
    if (!text.startsWith(open) || !text.endsWith(close) || text.size() < open.size() + 4) {
        return std::nullopt;
    }
    const QString body = text.mid(open.size(), text.size() - open.size() - close.size());
    if (body.contains(QStringLiteral("```"))) {
        return std::nullopt; // the block would end there
    }
    return ReadAnsi(body, true);
}

/// Reads IRC formatting; also checks that the text ends with everything reset.
inline std::optional<std::vector<Shown>> ReadIrc(const QString& text) {
    std::vector<Shown> shown;
    Style style;
    bool ok = true;
    const std::span<const Color> colors = ColorsOf(Palette::Irc);
    const auto digits = [&](qsizetype& i) {
        int number = -1;
        for (int taken = 0; taken < 2 && i < text.size() && text[i].isDigit(); ++taken, ++i) {
            number = (number < 0 ? 0 : number * 10) + text[i].digitValue();
        }
        return number;
    };
    for (qsizetype i = 0; i < text.size();) {
        const char16_t unit = text[i].unicode();
        if (unit == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')) {
            return std::nullopt; // the server takes it for a line end in the middle of a line
        }
        if (unit == u'\n' || unit == u'\r') {
            style = Style{}; // a message of its own
            ++i;
            continue;
        }
        bool Style::*flag = unit == 0x02   ? &Style::bold
                            : unit == 0x1D ? &Style::italic
                            : unit == 0x1F ? &Style::underline
                            : unit == 0x1E ? &Style::strike
                                           : nullptr;
        if (flag != nullptr) {
            style.*flag = !(style.*flag);
            ++i;
            continue;
        }
        if (unit == 0x0F) {
            style = Style{};
            ++i;
            continue;
        }
        if (unit == 0x03) {
            ++i;
            const int foreground = digits(i);
            if (foreground < 0) {
                style.color.reset();
                continue;
            }
            if (i < text.size() && text[i] == u',') {
                return std::nullopt; // a background, or a comma some clients read as one
            }
            if (foreground >= static_cast<int>(colors.size())) {
                return std::nullopt;
            }
            style.color = colors[static_cast<std::size_t>(foreground)];
            continue;
        }
        if (ActsOnTerminal(unit)) {
            return std::nullopt; // another control character would do something of its own
        }
        Show(shown, text, i, style, ok);
    }
    if (style.color || style.bold || style.italic || style.underline || style.strike) {
        return std::nullopt; // left formatted
    }
    return ok ? std::optional(shown) : std::nullopt;
}

/// The output read back by its format's reader; nullopt for HTML, which a browser reads.
inline std::optional<std::vector<Shown>> ReadBack(OutputFormat format, const QString& output) {
    switch (format) {
    case OutputFormat::BBCode:
        return ReadBBCode(output);
    case OutputFormat::Ampersand:
    case OutputFormat::AmpersandX:
    case OutputFormat::SectionX:
        return ReadAmpersand(output, RowOf(format).gameCode);
    case OutputFormat::Tellraw:
        return ReadTellraw(output);
    case OutputFormat::MiniMessage:
    case OutputFormat::MiniMessageGradient:
        return ReadMiniMessage(output);
    case OutputFormat::Ansi:
    case OutputFormat::Ansi256:
    case OutputFormat::Ansi16:
        return ReadAnsi(output);
    case OutputFormat::Discord:
        return ReadDiscord(output);
    case OutputFormat::Irc:
        return ReadIrc(output);
    case OutputFormat::Bedrock:
        return ReadAmpersand(output, u'\u00a7', true);
    default:
        return std::nullopt;
    }
}

} // namespace tintlex::test
