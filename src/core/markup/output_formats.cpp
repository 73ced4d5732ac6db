#include "core/markup/output_formats.h"

#include "core/color/oklab.h"
#include "core/color/palettes.h"
#include "core/markup/gradient_tag.h"
#include "core/markup/irc_messages.h"
#include "core/markup/readable_output.h"
#include "core/text/named_rows.h"

#include <QStringEncoder>
#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

namespace tintlex {
namespace {

constexpr char16_t Escape = u'\x1b';

// A channel that one hexadecimal digit says exactly: 0x00, 0x11, .. 0xFF.
constexpr bool ShortChannel(int channel) {
    return channel % 0x11 == 0;
}
constexpr bool ShortColor(Color color) {
    const Rgb rgb = SplitRgb(color);
    return ShortChannel(rgb.red) && ShortChannel(rgb.green) && ShortChannel(rgb.blue);
}
constexpr int NearestShortChannel(int channel) {
    return (channel + 8) / 0x11 * 0x11;
}
constexpr Color NearestShortColor(Color color) {
    const Rgb rgb = SplitRgb(color);
    return Color::fromRgb(NearestShortChannel(rgb.red), NearestShortChannel(rgb.green),
                          NearestShortChannel(rgb.blue));
}

bool IsSpace(QStringView character) {
    return character.size() == 1 && (character[0] == u' ' || character[0] == u'\u3000');
}

// The character that starts markup in the format, where merged text could read as a tag or a
// code: games read '&' and '§' followed by a code letter as a code, so either ends its run
// and the next run's own colour code stands between it and what follows.
// In an ansi block, a backtick ends its run, so that three in a row never stand together and
// close the block. On IRC, a comma right after a colour code followed by a digit would read as
// a background colour: a comma ends its run, so a colour code follows it; a line break ends a
// message, and with it the colour, so the next line starts with a colour code.
bool OpensMarkup(QStringView character, OutputFormat format) {
    if (character.size() != 1) {
        return false;
    }
    const char16_t unit = character[0].unicode();
    switch (format) {
    case OutputFormat::BBCode:
        return unit == u'[';
    case OutputFormat::Discord:
        return unit == u'`';
    case OutputFormat::Irc:
        return unit == u',' || unit == u'\n' || unit == u'\r';
    default:
        return RowOf(format).gameCode != 0 && (unit == u'&' || unit == u'\u00a7');
    }
}

// Whether the character ends a line (an IRC message): a line feed, which a CR may precede.
bool EndsLine(QStringView character) {
    return !character.isEmpty() && character.back() == u'\n';
}

// Whether character i is part of a line end: a line feed, or a CR right before one (CR LF is
// two characters where the text is taken unit by unit). A CR anywhere else is no line end: a
// terminal would write over the line's start, and an IRC server end the message there.
bool LineEndAt(std::span<const QStringView> characters, std::size_t i) {
    const QStringView character = characters[i];
    if (character.isEmpty()) {
        return false;
    }
    const char16_t last = character.back().unicode();
    return last == u'\n' || (last == u'\r' && character.size() == 1 && i + 1 < characters.size() &&
                             characters[i + 1].startsWith(u'\n'));
}

// What a terminal or a chat client is to show for a control character of the text (one of
// character i's units): TAB and a line end as they are, another C0 control as its picture
// (U+2400 + code, as clients show them), DEL as U+2421 and a C1 control, which has no picture,
// as U+FFFD. Out of line: ordinary text never comes here.
[[gnu::noinline]] char16_t ControlShown(char16_t unit, std::span<const QStringView> characters,
                                        std::size_t i) {
    if (unit == u'\t' || unit == u'\n' || (unit == u'\r' && LineEndAt(characters, i))) {
        return unit;
    }
    if (unit < 0x20) {
        return static_cast<char16_t>(0x2400 + unit);
    }
    return unit == 0x7F ? char16_t(0x2421) : char16_t(0xFFFD);
}

// Counts what a writer would write: a piece's length, or a candidate's against a limit.
class Counter {
public:
    void put(QStringView piece) { length_ += piece.size(); }
    template <std::size_t N> void put(const char16_t (&)[N]) { length_ += N - 1; }
    void put(char16_t) { ++length_; }
    void putHex(Color, bool shortHex) { length_ += shortHex ? 3 : 6; }
    void putNumber(int number) { length_ += number >= 100 ? 3 : number >= 10 ? 2 : 1; }
    qsizetype length() const { return length_; }

private:
    qsizetype length_ = 0;
};

// The short form of a colour's digits, one per channel: a colour written short has both
// digits of each channel alike.
template <class Out> void PutShortHex(Out& out, Rgb rgb) {
    out.put(color_detail::HexPair[static_cast<std::size_t>(rgb.red)][1]);
    out.put(color_detail::HexPair[static_cast<std::size_t>(rgb.green)][1]);
    out.put(color_detail::HexPair[static_cast<std::size_t>(rgb.blue)][1]);
}

// A number from 0 to 999 in decimal digits.
template <class Out> void PutDecimal(Out& out, int number) {
    if (number >= 100) {
        out.put(static_cast<char16_t>(u'0' + number / 100));
    }
    if (number >= 10) {
        out.put(static_cast<char16_t>(u'0' + number / 10 % 10));
    }
    out.put(static_cast<char16_t>(u'0' + number % 10));
}

// Writes into a text allocated at the most the output can take (MostLength); with
// `notePlaces`, notes where each colour code's "#" stands.
template <bool NotePlaces> class Writer {
public:
    /// `colorAt` is room for where each colour code's "#" stands, one place per run (null
    /// without `notePlaces`).
    Writer(QString& text, qsizetype* colorAt)
        : begin_(reinterpret_cast<char16_t*>(text.data())), out_(begin_),
          end_(begin_ + text.size()), colorAt_(colorAt) {}
    void put(QStringView piece) {
        Q_ASSERT_X(end_ - out_ >= piece.size(), "WriteOutput", "longer than sized");
        // A character or a tag, a few units: copied here rather than by a library call, after
        // which the place written would have to be read back from memory.
        for (const QChar unit : piece) {
            *out_++ = unit.unicode();
        }
    }
    void put(char16_t unit) {
        Q_ASSERT_X(out_ < end_, "WriteOutput", "longer than sized");
        *out_++ = unit;
    }
    /// A fixed piece, copied without measuring it.
    template <std::size_t N> void put(const char16_t (&piece)[N]) {
        Q_ASSERT_X(end_ - out_ >= qsizetype(N - 1), "WriteOutput", "longer than sized");
        out_ = std::copy_n(piece, N - 1, out_);
    }
    /// The digits of a colour, after the "#" that every format but ANSI writes before them.
    [[gnu::always_inline]] void putHex(Color color, bool shortHex) {
        if constexpr (NotePlaces) {
            *colorAt_++ = out_ - begin_ - 1;
        }
        const Rgb rgb = SplitRgb(color);
        if (shortHex) {
            PutShortHex(*this, rgb);
            return;
        }
        Q_ASSERT_X(end_ - out_ >= 6, "WriteOutput", "longer than sized");
        WriteHexRgb(rgb.red, rgb.green, rgb.blue, out_);
        out_ += 6;
    }
    void putNumber(int number) { PutDecimal(*this, number); }
    /// The units written so far.
    qsizetype length() const { return out_ - begin_; }
    /// Where the next colour code's place goes.
    const qsizetype* colorAt() const { return colorAt_; }

private:
    char16_t* begin_;
    char16_t* out_;
    char16_t* end_;
    qsizetype* colorAt_;
};

// Writes into a buffer of its own, handing each full buffer on in UTF-8, never between the two
// halves of a surrogate pair.
class StreamWriter {
public:
    explicit StreamWriter(const std::function<void(QByteArrayView)>& write) : write_(write) {}
    void put(QStringView piece) {
        while (!piece.isEmpty()) {
            if (used_ == Capacity) {
                flush();
            }
            const qsizetype taken = std::min(piece.size(), Capacity - used_);
            std::copy_n(piece.utf16(), taken, buffer_.begin() + used_);
            used_ += taken;
            piece = piece.sliced(taken);
        }
    }
    template <std::size_t N> void put(const char16_t (&piece)[N]) {
        put(QStringView(piece, static_cast<qsizetype>(N - 1)));
    }
    void put(char16_t unit) { put(QStringView(&unit, 1)); }
    void putHex(Color color, bool shortHex) {
        const Rgb rgb = SplitRgb(color);
        if (shortHex) {
            PutShortHex(*this, rgb);
            return;
        }
        std::array<char16_t, 6> digits{};
        WriteHexRgb(rgb.red, rgb.green, rgb.blue, digits.data());
        put(QStringView(digits.data(), 6));
    }
    void putNumber(int number) { PutDecimal(*this, number); }
    /// Hands on what the buffer holds; a high surrogate at its end stays for the unit that
    /// pairs with it, unless this is the end.
    void flush(bool end = false) {
        const qsizetype kept =
            !end && used_ > 0 && QChar::isHighSurrogate(buffer_[std::size_t(used_ - 1)]) ? 1 : 0;
        if (used_ > kept) {
            const QByteArray bytes = encoder_(QStringView(buffer_.data(), used_ - kept));
            write_(bytes);
        }
        std::copy_n(buffer_.begin() + (used_ - kept), kept, buffer_.begin());
        used_ = kept;
    }

private:
    static constexpr qsizetype Capacity = 16384;
    const std::function<void(QByteArrayView)>& write_;
    QStringEncoder encoder_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    std::array<char16_t, Capacity> buffer_{};
    qsizetype used_ = 0;
};

struct Decoration {
    bool Decorations::*flag;
    QStringView htmlOpen, htmlClose, bbOpen, bbClose;
    char16_t gameCode; // after a game's code character: &l
    QStringView miniOpen, miniClose;
    QStringView jsonKey; // of a text component
    int sgr;
    char16_t ircCode; // a toggle
    DecorationFlag shownAs;
};
constexpr std::array<Decoration, 4> DecorationTags = {{
    {&Decorations::bold, u"<b>", u"</b>", u"[b]", u"[/b]", u'l', u"<b>", u"</b>", u"bold", 1,
     u'\x02', ShowsBold},
    {&Decorations::italic, u"<i>", u"</i>", u"[i]", u"[/i]", u'o', u"<i>", u"</i>", u"italic", 3,
     u'\x1d', ShowsItalic},
    {&Decorations::underline, u"<u>", u"</u>", u"[u]", u"[/u]", u'n', u"<u>", u"</u>",
     u"underlined", 4, u'\x1f', ShowsUnderline},
    {&Decorations::strikethrough, u"<s>", u"</s>", u"[s]", u"[/s]", u'm', u"<st>", u"</st>",
     u"strikethrough", 9, u'\x1e', ShowsStrikethrough},
}};

template <class Out> [[gnu::always_inline]] inline void PutHtmlText(Out& out, QStringView text) {
    for (const QChar unit : text) {
        switch (unit.unicode()) {
        case u'&':
            out.put(u"&amp;");
            break;
        case u'<':
            out.put(u"&lt;");
            break;
        case u'>':
            out.put(u"&gt;");
            break;
        default:
            out.put(unit.unicode());
        }
    }
}

// Text inside a JSON string: the quotation mark, the backslash and the control characters
// escaped.
template <class Out> void PutJsonText(Out& out, QStringView text) {
    for (const QChar unit : text) {
        const char16_t code = unit.unicode();
        if (code == u'"' || code == u'\\') {
            out.put(u'\\');
            out.put(code);
        } else if (code < 0x20) {
            out.put(u"\\u00");
            for (const char16_t digit : color_detail::HexPair[code]) {
                out.put(digit);
            }
        } else {
            out.put(code);
        }
    }
}

template <class Out> void PutMiniMessageText(Out& out, QStringView text) {
    for (const QChar unit : text) {
        if (unit == u'<' || unit == u'\\') {
            out.put(u'\\');
        }
        out.put(unit.unicode());
    }
}

// The runs of RunsPerCharacter, made as they are read rather than kept in a vector.
class RunPerCharacter {
public:
    explicit RunPerCharacter(std::span<const Color> colors) : colors_(colors) {}
    class Iterator {
    public:
        Iterator(const Color* colors, std::size_t i) : colors_(colors), i_(i) {}
        ColoredRun operator*() const { return {colors_[i_], i_, i_ + 1, false}; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return i_ != other.i_; }

    private:
        const Color* colors_;
        std::size_t i_;
    };
    Iterator begin() const { return {colors_.data(), 0}; }
    Iterator end() const { return {colors_.data(), colors_.size()}; }
    std::size_t size() const { return colors_.size(); }

private:
    std::span<const Color> colors_;
};

// The pieces of the output in a format, each written (or counted) by one function: the
// decorations before and after the whole text, and one element per run. The format is a
// constant here, and whether the output is compact, so each element's code is chosen once, not
// once per run or per character.
template <OutputFormat Format, bool Compact> struct Pieces {
    static constexpr const FormatRow& row = RowOf(Format);

    static bool anyDecoration(const Decorations& decorations) {
        bool decorated = false;
        for (const Decoration& tag : DecorationTags) {
            decorated = decorated || decorations.*tag.flag;
        }
        return decorated;
    }
    static QStringView lineBreak() {
        return row.crLfLines ? QStringView(u"\r\n") : QStringView(u"\n");
    }

    /// The decorations around the whole text, before it. Inlined, as is all that writes, so
    /// that the writer's place stays in a register rather than being stored at every piece.
    template <class Out>
    [[gnu::always_inline]] static void opening(Out& out, const Decorations& decorations) {
        const bool decorated = anyDecoration(decorations);
        switch (Format) {
        case OutputFormat::HtmlFont:
        case OutputFormat::HtmlSpan:
        case OutputFormat::BBCode:
        case OutputFormat::MiniMessage:
            for (const Decoration& tag : DecorationTags) {
                if (decorations.*tag.flag) {
                    out.put(Format == OutputFormat::BBCode        ? tag.bbOpen
                            : Format == OutputFormat::MiniMessage ? tag.miniOpen
                                                                  : tag.htmlOpen);
                }
            }
            break;
        case OutputFormat::Ansi:
        case OutputFormat::Ansi256:
        case OutputFormat::Ansi16:
        case OutputFormat::Discord:
            if constexpr (Format == OutputFormat::Discord) {
                out.put(DiscordBlockOpen);
            }
            if (decorated) {
                out.put(Escape);
                out.put(u'[');
                bool first = true;
                for (const Decoration& tag : DecorationTags) {
                    if (decorations.*tag.flag) {
                        if (!first) {
                            out.put(u';');
                        }
                        out.putNumber(tag.sgr);
                        first = false;
                    }
                }
                out.put(u'm');
            }
            break;
        case OutputFormat::Ampersand:
        case OutputFormat::AmpersandX:
        case OutputFormat::SectionX:
        case OutputFormat::Bedrock:
            break; // every colour code resets the decorations: they follow each one
        case OutputFormat::Irc:
            return; // a line break ends a message and its decorations: each line states them
                    // before its first colour code
        case OutputFormat::Tellraw:
            // The first component's style would pass to the others: an empty one comes first.
            out.put(u"[\"\"");
            return;
        }
        if (decorations.lineBreaks && decorated && row.gameCode == 0) {
            out.put(lineBreak());
        }
    }

    /// Character i's text inside an element. HTML is escaped in spans always and in font
    /// elements when compact (the tool's own markup writes characters as they are).
    template <class Out>
    [[gnu::always_inline]] static void character(Out& out, std::span<const QStringView> characters,
                                                 std::size_t i) {
        const QStringView character = characters[i];
        if constexpr (Format == OutputFormat::MiniMessage) {
            PutMiniMessageText(out, character);
        } else if constexpr (Format == OutputFormat::Tellraw) {
            PutJsonText(out, character);
        } else if constexpr (ShowsControlsAsPictures(Format)) {
            if constexpr (std::is_same_v<Out, Counter>) {
                out.put(character); // a picture for a unit
                return;
            }
            for (const QChar unit : character) {
                const char16_t code = unit.unicode();
                // One test for ordinary text: a C0 or C1 control has none of 0xFF60's bits.
                if ((code & 0xFF60) == 0 || code == 0x7F) [[unlikely]] {
                    out.put(ControlShown(code, characters, i));
                } else {
                    out.put(code);
                }
            }
        } else if constexpr (Format == OutputFormat::HtmlSpan ||
                             (Format == OutputFormat::HtmlFont && Compact)) {
            PutHtmlText(out, character);
        } else {
            out.put(character);
        }
    }

    /// A terminal's colour code: ESC, the piece that opens it, the colour's number and "m".
    template <class Out, std::size_t N>
    static void putSgr(Out& out, const char16_t (&opening)[N], int number) {
        out.put(Escape);
        out.put(opening);
        out.putNumber(number);
        out.put(u'm');
    }

    /// IRC's decoration toggles, at the start of a message.
    template <class Out> static void ircDecorations(Out& out, const Decorations& decorations) {
        for (const Decoration& tag : DecorationTags) {
            if (decorations.*tag.flag) {
                out.put(tag.ircCode);
            }
        }
    }

    /// A game's decoration codes, which follow every colour code.
    template <class Out> static void gameDecorations(Out& out, const Decorations& decorations) {
        for (const Decoration& tag : DecorationTags) {
            if (decorations.*tag.flag) {
                out.put(row.gameCode);
                out.put(tag.gameCode);
            }
        }
    }

    /// One element: the run's colour code, its characters and what closes it.
    template <class Out>
    [[gnu::always_inline]] static void element(Out& out, std::span<const QStringView> characters,
                                               const ColoredRun& run,
                                               const Decorations& decorations) {
        const bool shortHex = Compact && row.shortHex && run.shortHex;
        const auto text = [&] {
            for (std::size_t i = run.first; i < run.end; ++i) {
                character(out, characters, i);
            }
        };
        switch (Format) {
        case OutputFormat::HtmlFont:
            out.put(u"<font color=#");
            out.putHex(run.color, shortHex);
            out.put(u'>');
            text();
            out.put(u"</font>");
            break;
        case OutputFormat::HtmlSpan:
            out.put(u"<span style=\"color:#");
            out.putHex(run.color, shortHex);
            out.put(u"\">");
            text();
            out.put(u"</span>");
            break;
        case OutputFormat::BBCode:
            out.put(u"[color=#");
            out.putHex(run.color, shortHex);
            out.put(u']');
            text();
            out.put(u"[/color]");
            break;
        case OutputFormat::Ampersand:
            out.put(u"&#");
            out.putHex(run.color, false);
            gameDecorations(out, decorations);
            text();
            break;
        case OutputFormat::AmpersandX:
        case OutputFormat::SectionX: {
            // Each hexadecimal digit a code of its own, after "x".
            const Rgb rgb = SplitRgb(run.color);
            out.put(row.gameCode);
            out.put(u'x');
            for (const int channel : {rgb.red, rgb.green, rgb.blue}) {
                for (const char16_t digit :
                     color_detail::HexPair[static_cast<std::size_t>(channel)]) {
                    out.put(row.gameCode);
                    out.put(digit);
                }
            }
            gameDecorations(out, decorations);
            text();
            break;
        }
        case OutputFormat::Tellraw:
            out.put(u",{\"text\":\"");
            text();
            out.put(u"\",\"color\":\"#");
            out.putHex(run.color, false);
            out.put(u'"');
            for (const Decoration& tag : DecorationTags) {
                if (decorations.*tag.flag) {
                    out.put(u",\"");
                    out.put(tag.jsonKey);
                    out.put(u"\":true");
                }
            }
            out.put(u'}');
            break;
        case OutputFormat::MiniMessage:
            out.put(u"<#");
            out.putHex(run.color, false); // no short form: <#f00> would read as #000F00
            out.put(u'>');
            text();
            break;
        case OutputFormat::Ansi: {
            const Rgb rgb = SplitRgb(run.color);
            out.put(Escape);
            out.put(u"[38;2;");
            out.putNumber(rgb.red);
            out.put(u';');
            out.putNumber(rgb.green);
            out.put(u';');
            out.putNumber(rgb.blue);
            out.put(u'm');
            text();
            break;
        }
        case OutputFormat::Ansi256:
            putSgr(out, u"[38;5;", 16 + NearestIn(Palette::Xterm256, run.color));
            text();
            break;
        case OutputFormat::Discord:
            putSgr(out, u"[", 30 + NearestIn(Palette::Discord, run.color));
            text();
            break;
        case OutputFormat::Irc: {
            // A run of line ends alone writes no codes: an empty line is no message, and
            // nothing stands between a CR and its line feed.
            bool lineEndsOnly = run.first < run.end;
            for (std::size_t i = run.first; i < run.end && lineEndsOnly; ++i) {
                lineEndsOnly = LineEndAt(characters, i);
            }
            if (!lineEndsOnly) {
                if (run.first == 0 || EndsLine(characters[run.first - 1])) {
                    ircDecorations(out, decorations); // at the start of each message
                }
                // Always two digits, so that a digit of the text is not read into the number.
                const int nearest = NearestIn(Palette::Irc, run.color);
                out.put(u'\x03');
                out.put(static_cast<char16_t>(u'0' + nearest / 10));
                out.put(static_cast<char16_t>(u'0' + nearest % 10));
                // A comma right after the digits would read as a background colour in some
                // clients: two bold toggles, which change nothing, stand between them.
                if (run.first < run.end && characters[run.first].startsWith(u',')) {
                    out.put(u"\x02\x02");
                }
            }
            text();
            break;
        }
        case OutputFormat::Bedrock:
            out.put(row.gameCode);
            out.put(BedrockCodes[static_cast<std::size_t>(NearestIn(Palette::Bedrock, run.color))]);
            gameDecorations(out, decorations);
            text();
            break;
        case OutputFormat::Ansi16: {
            const int nearest = NearestIn(Palette::System16, run.color);
            putSgr(out, u"[", nearest < 8 ? 30 + nearest : 90 + nearest - 8);
            text();
            break;
        }
        }
        if (decorations.lineBreaks) {
            out.put(lineBreak());
        }
    }

    /// The decorations around the whole text, after it, in the reverse order. MiniMessage's
    /// are left open, as its colour tags are, and the end of the text closes them: a closing
    /// tag closes the innermost open tag, and before it stand the colour tags, one within the
    /// other, so that "</b>" there would close none of them in a strict reader and empty the
    /// text in a lenient one.
    template <class Out>
    [[gnu::always_inline]] static void closing(Out& out, const Decorations& decorations) {
        switch (Format) {
        case OutputFormat::MiniMessage:
            break;
        case OutputFormat::HtmlFont:
        case OutputFormat::HtmlSpan:
        case OutputFormat::BBCode:
            for (auto tag = DecorationTags.rbegin(); tag != DecorationTags.rend(); ++tag) {
                if (decorations.*tag->flag) {
                    out.put(Format == OutputFormat::BBCode        ? tag->bbClose
                            : Format == OutputFormat::MiniMessage ? tag->miniClose
                                                                  : tag->htmlClose);
                }
            }
            if (decorations.lineBreaks && anyDecoration(decorations)) {
                out.put(lineBreak());
            }
            break;
        case OutputFormat::Ansi:
        case OutputFormat::Ansi256:
        case OutputFormat::Ansi16:
            out.put(Escape);
            out.put(u"[0m");
            break;
        case OutputFormat::Discord:
            out.put(Escape);
            out.put(u"[0m");
            out.put(DiscordBlockClose);
            break;
        case OutputFormat::Irc:
            out.put(u'\x0f');
            break;
        case OutputFormat::Ampersand:
        case OutputFormat::AmpersandX:
        case OutputFormat::SectionX:
        case OutputFormat::Bedrock:
            break;
        case OutputFormat::Tellraw:
            out.put(u']');
            break;
        }
    }

    /// Writes (or counts) the runs; `Runs` is a span of runs or RunPerCharacter.
    template <class Out, class Runs>
    static void all(Out& out, std::span<const QStringView> characters, const Runs& runs,
                    const Decorations& asked) {
        const Decorations decorations = ShownIn(Format, asked);
        opening(out, decorations);
        for (const ColoredRun& run : runs) {
            element(out, characters, run, decorations);
        }
        if constexpr (Format == OutputFormat::Irc) {
            if (!characters.empty() && LineEndAt(characters, characters.size() - 1)) {
                return; // the last message ended with its line, and took its formatting along
            }
        }
        closing(out, decorations);
    }

    /// The most the runs can take, found from the same pieces without writing them: the text
    /// around, one element without characters at its longest colour code (six digits, three
    /// digits per ANSI channel) per run, and every character as written. Exact unless a colour
    /// code comes out shorter.
    template <class Runs>
    static qsizetype mostLength(std::span<const QStringView> characters, const Runs& runs,
                                const Decorations& asked) {
        const Decorations decorations = ShownIn(Format, asked);
        Counter around;
        opening(around, decorations);
        closing(around, decorations);
        Counter oneElement;
        element(oneElement, characters, ColoredRun{Color::fromRgb(255, 255, 255), 0, 0, false},
                decorations);
        Counter text;
        for (const ColoredRun& run : runs) {
            for (std::size_t i = run.first; i < run.end; ++i) {
                character(text, characters, i);
            }
        }
        if constexpr (Format == OutputFormat::Irc) {
            oneElement.put(u"\x02\x02"); // before a comma
        }
        return around.length() + static_cast<qsizetype>(runs.size()) * oneElement.length() +
               text.length();
    }
};

// Calls `action` with the pieces of the format, compact or not.
template <OutputFormat Format, class Action> decltype(auto) InForm(bool compact, Action action) {
    return compact ? action(Pieces<Format, true>()) : action(Pieces<Format, false>());
}
template <class Action> decltype(auto) InFormat(OutputFormat format, bool compact, Action action) {
    switch (format) {
    case OutputFormat::HtmlFont:
        return InForm<OutputFormat::HtmlFont>(compact, action);
    case OutputFormat::HtmlSpan:
        return InForm<OutputFormat::HtmlSpan>(compact, action);
    case OutputFormat::BBCode:
        return InForm<OutputFormat::BBCode>(compact, action);
    case OutputFormat::Ampersand:
        return InForm<OutputFormat::Ampersand>(compact, action);
    case OutputFormat::MiniMessage:
        return InForm<OutputFormat::MiniMessage>(compact, action);
    case OutputFormat::Ansi256:
        return InForm<OutputFormat::Ansi256>(compact, action);
    case OutputFormat::Ansi16:
        return InForm<OutputFormat::Ansi16>(compact, action);
    case OutputFormat::AmpersandX:
        return InForm<OutputFormat::AmpersandX>(compact, action);
    case OutputFormat::SectionX:
        return InForm<OutputFormat::SectionX>(compact, action);
    case OutputFormat::Tellraw:
        return InForm<OutputFormat::Tellraw>(compact, action);
    case OutputFormat::Discord:
        return InForm<OutputFormat::Discord>(compact, action);
    case OutputFormat::Irc:
        return InForm<OutputFormat::Irc>(compact, action);
    case OutputFormat::Bedrock:
        return InForm<OutputFormat::Bedrock>(compact, action);
    case OutputFormat::MiniMessageGradient:
        // Runs of one colour each are colour tags; FitOutput writes gradient tags.
        return InForm<OutputFormat::MiniMessage>(compact, action);
    case OutputFormat::Ansi:
        break;
    }
    return InForm<OutputFormat::Ansi>(compact, action);
}

template <class Out, class Runs>
void Emit(Out& out, std::span<const QStringView> characters, const Runs& runs,
          const Decorations& decorations, OutputFormat format, bool compact) {
    InFormat(format, compact, [&](auto pieces) { pieces.all(out, characters, runs, decorations); });
}

// Colours already converted, so that a run's candidates are converted once for a whole search
// of the budget.
class LabCache {
public:
    OkLab of(Color color) {
        const std::size_t slot = (color.bgrNumber() * 2654435761u) >> 22; // 1024 slots
        if (!filled_[slot] || keys_[slot] != color) {
            keys_[slot] = color;
            values_[slot] = ToOkLab(color);
            filled_[slot] = true;
        }
        return values_[slot];
    }

private:
    std::array<Color, 1024> keys_{};
    std::array<OkLab, 1024> values_{};
    std::array<bool, 1024> filled_{};
};

double DistanceSquared(const OkLab& first, const OkLab& second) {
    const double dl = first.lightness - second.lightness;
    const double da = first.a - second.a;
    const double db = first.b - second.b;
    return dl * dl + da * da + db * db;
}

// A run under construction: its members' colours and the colour it will be written in.
struct RunBuilder {
    std::size_t start = 0;
    std::size_t end = 0;              // one past the last member
    std::vector<std::size_t> colored; // members that show their colour
    Color color;
    bool hasColor = false;
};

// The palette's colour nearest to `color`.
[[gnu::noinline]] Color PaletteColorOf(Palette palette, Color color) {
    return ColorsOf(palette)[static_cast<std::size_t>(NearestIn(palette, color))];
}

// The colour for a run's members within `tolerance` of each, a short one when it can be: the
// short colour nearest to the members' mean, or the mean itself; in a palette, the palette's
// colour nearest to the mean.
std::optional<std::pair<Color, bool>> RunColor(std::span<const std::size_t> members,
                                               std::span<const Color> colors,
                                               std::span<const OkLab> labs, double tolerance,
                                               LabCache* cache, std::optional<Palette> palette) {
    const Color first = colors[members.front()];
    if (tolerance <= 0.0) {
        for (const std::size_t member : members) {
            if (colors[member] != first) {
                return std::nullopt;
            }
        }
        return std::pair{first, ShortColor(first)};
    }
    // No colour lies within the tolerance of two members further apart than twice it.
    const double limit = tolerance * tolerance;
    if (DistanceSquared(labs[members.front()], labs[members.back()]) > 4 * limit) {
        return std::nullopt;
    }
    int red = 0;
    int green = 0;
    int blue = 0;
    for (const std::size_t member : members) {
        const Rgb rgb = SplitRgb(colors[member]);
        red += rgb.red;
        green += rgb.green;
        blue += rgb.blue;
    }
    const auto count = static_cast<int>(members.size());
    const Color mean = Color::fromRgb((red + count / 2) / count, (green + count / 2) / count,
                                      (blue + count / 2) / count);
    const auto within = [&](Color candidate) {
        const OkLab lab = cache->of(candidate);
        return std::all_of(members.begin(), members.end(), [&](std::size_t member) {
            return DistanceSquared(lab, labs[member]) <= limit;
        });
    };
    if (palette) {
        const Color nearest = PaletteColorOf(*palette, mean);
        return within(nearest) ? std::optional(std::pair{nearest, false}) : std::nullopt;
    }
    for (const Color candidate : {NearestShortColor(mean), mean}) {
        if (within(candidate)) {
            return std::pair{candidate, ShortColor(candidate)};
        }
    }
    return std::nullopt;
}

// The colours as a format writes them, which its compact runs compare: in a format of few
// colours each the palette colour it is written in (kept in `held`), else the colours given.
std::span<const Color> WrittenColors(OutputFormat format, std::span<const Color> colors,
                                     std::vector<Color>& held) {
    const std::optional<Palette> palette = RowOf(format).palette;
    if (!palette) {
        return colors;
    }
    held.resize(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        held[i] = PaletteColorOf(*palette, colors[i]);
    }
    return held;
}

} // namespace

Decorations ShownIn(OutputFormat format, Decorations decorations) {
    for (const Decoration& tag : DecorationTags) {
        if ((RowOf(format).shows & tag.shownAs) == 0) {
            decorations.*tag.flag = false;
        }
    }
    if ((RowOf(format).shows & TakesLineBreaks) == 0) {
        decorations.lineBreaks = false;
    }
    return decorations;
}

std::vector<Color> ColorsToWrite(OutputFormat format, bool dither, std::vector<Color> colors) {
    const std::optional<Palette> palette = RowOf(format).palette;
    if (dither && palette) {
        return Dithered(colors, *palette);
    }
    return colors;
}

QString FormatName(OutputFormat format) {
    return QString::fromUtf16(RowOf(format).name);
}

std::optional<OutputFormat> FormatNamed(QStringView name) {
    return ValueNamed(Formats, &FormatRow::format, name);
}

QString FormatNameList(std::optional<OutputFormat> marked) {
    return NameList(Formats, &FormatRow::format, marked);
}

std::vector<ColoredRun> RunsPerCharacter(std::span<const QStringView> characters,
                                         std::span<const Color> colors) {
    std::vector<ColoredRun> runs;
    runs.reserve(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        runs.push_back({colors[i], i, i + 1, false});
    }
    return runs;
}

namespace {

std::vector<OkLab> LabsOf(std::span<const Color> colors) {
    std::vector<OkLab> labs;
    labs.reserve(colors.size());
    for (const Color color : colors) {
        labs.push_back(ToOkLab(color));
    }
    return labs;
}

// CompactRuns with the characters' colours in OKLab at hand (needed when tolerance > 0).
std::vector<ColoredRun> CompactRunsIn(std::span<const QStringView> characters,
                                      std::span<const Color> colors, std::span<const OkLab> labs,
                                      const Decorations& decorations, OutputFormat format,
                                      double tolerance, LabCache* cache) {
    Q_ASSERT(characters.size() == colors.size());
    const Decorations shown = ShownIn(format, decorations);
    const bool spacesShow = shown.underline || shown.strikethrough;
    const std::optional<Palette> palette = RowOf(format).palette;
    std::vector<ColoredRun> runs;
    const auto close = [&](const RunBuilder& run) {
        if (run.end == run.start) {
            return;
        }
        const Color color = run.hasColor ? run.color : colors[run.start]; // spaces only
        runs.push_back({color, run.start, run.end, ShortColor(color)});
    };
    RunBuilder run;
    OkLab runLab; // the run's colour in OKLab
    bool breakAfter = false;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const bool free = !spacesShow && IsSpace(characters[i]);
        if (breakAfter) {
            if (i > 0) {
                close(run);
                run = RunBuilder{i, i, {}, Color(), false};
            }
        }
        breakAfter = OpensMarkup(characters[i], format);
        if (free) {
            run.end = i + 1;
            continue;
        }
        run.colored.push_back(i);
        // Every member is within the tolerance of the run's colour: a newcomer that is too
        // keeps it. Only one that is not makes the run look for another colour.
        if (run.hasColor &&
            (tolerance > 0.0 ? DistanceSquared(runLab, labs[i]) <= tolerance * tolerance
                             : colors[i] == run.color)) {
            run.end = i + 1;
            continue;
        }
        const auto color = RunColor(run.colored, colors, labs, tolerance, cache, palette);
        if (color) {
            run.color = color->first;
            runLab = tolerance > 0.0 ? cache->of(run.color) : OkLab{};
            run.hasColor = true;
            run.end = i + 1;
            continue;
        }
        // Does not fit: the run ends before it (its trailing spaces stay with it).
        run.colored.pop_back();
        close(run);
        run = RunBuilder{i, i + 1, {i}, Color(), false};
        const auto own = RunColor(run.colored, colors, labs, tolerance, cache, palette);
        run.color = own ? own->first : colors[i];
        runLab = tolerance > 0.0 ? cache->of(run.color) : OkLab{};
        run.hasColor = true;
    }
    close(run);
    return runs;
}

} // namespace

std::vector<ColoredRun> CompactRuns(std::span<const QStringView> characters,
                                    std::span<const Color> colors, const Decorations& decorations,
                                    OutputFormat format, double tolerance) {
    std::vector<Color> held;
    const std::span<const Color> written = WrittenColors(format, colors, held);
    const std::vector<OkLab> labs = tolerance > 0.0 ? LabsOf(written) : std::vector<OkLab>();
    const auto cache = tolerance > 0.0 ? std::make_unique<LabCache>() : nullptr;
    return CompactRunsIn(characters, written, labs, decorations, format, tolerance, cache.get());
}

namespace {

// Allocates once, at the most the output can take, writes, and cuts the text to what was
// written; the colour codes' places go to the end of `colorAt`.
template <class Runs>
QString WriteRuns(std::span<const QStringView> characters, const Runs& runs,
                  const Decorations& decorations, OutputFormat format, bool compact,
                  std::vector<qsizetype>* colorAt) {
    return InFormat(format, compact, [&](auto pieces) {
        QString text(pieces.mostLength(characters, runs, decorations), Qt::Uninitialized);
        if (colorAt == nullptr) {
            Writer<false> writer(text, nullptr);
            pieces.all(writer, characters, runs, decorations);
            text.truncate(writer.length());
            return text;
        }
        const std::size_t before = colorAt->size();
        colorAt->resize(before + runs.size()); // at most one colour code per run
        Writer<true> writer(text, colorAt->data() + before);
        pieces.all(writer, characters, runs, decorations);
        text.truncate(writer.length());
        colorAt->resize(static_cast<std::size_t>(writer.colorAt() - colorAt->data()));
        return text;
    });
}

} // namespace

namespace {

// Appends to a text, for the few pieces of gradient tags.
class TextWriter {
public:
    explicit TextWriter(QString& text) : text_(text) {}
    void put(QStringView piece) { text_ += piece; }
    template <std::size_t N> void put(const char16_t (&piece)[N]) {
        text_ += QStringView(piece, static_cast<qsizetype>(N - 1));
    }
    void put(char16_t unit) { text_ += QChar(unit); }
    void putHex(Color color, bool) {
        const Rgb rgb = SplitRgb(color);
        std::array<char16_t, 6> digits{};
        WriteHexRgb(rgb.red, rgb.green, rgb.blue, digits.data());
        put(QStringView(digits.data(), 6));
    }
    void putNumber(int number) { PutDecimal(*this, number); }

private:
    QString& text_;
};

// The parts of FitGradientTags written: the decorations before the text as MiniMessage writes
// them, each part's tag and its characters escaped, and "</gradient>" after a gradient that
// others follow, or, with `closeLast`, text after the output (the next line of a block), so
// that the server counts no character after it among the gradient's.
QString WriteGradientTags(std::span<const QStringView> characters,
                          std::span<const GradientTagPart> parts, const Decorations& asked,
                          bool closeLast = false) {
    using MiniMessage = Pieces<OutputFormat::MiniMessage, false>;
    const Decorations decorations = ShownIn(OutputFormat::MiniMessage, asked);
    QString text;
    TextWriter out(text);
    MiniMessage::opening(out, decorations);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const GradientTagPart& part = parts[p];
        const bool gradient = part.stops.size() > 1;
        out.put(gradient ? u"<gradient" : u"<");
        for (const Color stop : part.stops) {
            out.put(gradient ? u":#" : u"#");
            out.putHex(stop, false);
        }
        out.put(u'>');
        for (std::size_t i = part.first; i < part.end; ++i) {
            PutMiniMessageText(out, characters[i]);
        }
        if (gradient && (p + 1 < parts.size() || closeLast)) {
            out.put(u"</gradient>");
        }
    }
    MiniMessage::closing(out, decorations);
    return text;
}

// The gradient tags of a long text, fitted a few thousand characters at a time so that the time
// grows with the text's length alone; a break between pieces costs a tag or two.
std::vector<GradientTagPart> FitLongGradientTags(std::span<const QStringView> characters,
                                                 std::span<const Color> colors, double tolerance) {
    static constexpr std::size_t piece = 4096;
    std::vector<GradientTagPart> parts;
    for (std::size_t first = 0; first < characters.size(); first += piece) {
        const std::size_t count = std::min(piece, characters.size() - first);
        for (GradientTagPart& part : FitGradientTags(characters.subspan(first, count),
                                                     colors.subspan(first, count), tolerance)) {
            part.first += first;
            part.end += first;
            parts.push_back(std::move(part));
        }
    }
    return parts;
}

// FitOutput for gradient tags: the tags within the just-noticeable difference, and over the
// limit, with `allowMoreLoss`, the smallest larger difference that fits (doubling).
FittedOutput FitGradientTagOutput(std::span<const QStringView> characters,
                                  std::span<const Color> colors, const Decorations& decorations,
                                  LengthLimit limit, bool allowMoreLoss, bool closeLast = false) {
    const auto written = [&](double tolerance) {
        FittedOutput output;
        output.text = WriteGradientTags(
            characters, FitLongGradientTags(characters, colors, tolerance), decorations, closeLast);
        output.tolerance = tolerance;
        output.characters = LengthIn(output.text, limit.unit);
        output.fits = limit.count <= 0 || output.characters <= limit.count;
        return output;
    };
    FittedOutput best = written(JustNoticeable);
    if (best.fits || !allowMoreLoss) {
        return best;
    }
    for (double tolerance = 2 * JustNoticeable; tolerance < 2.0; tolerance *= 2) {
        FittedOutput candidate = written(tolerance);
        if (candidate.fits) {
            return candidate;
        }
        if (candidate.characters < best.characters) {
            best = std::move(candidate);
        }
    }
    return best;
}

} // namespace

void StreamOutput(std::span<const QStringView> characters, std::span<const Color> colors,
                  const Decorations& decorations, OutputFormat format, bool compact,
                  const std::function<void(QByteArrayView)>& write) {
    if (format == OutputFormat::MiniMessageGradient) {
        // The tags are fitted to the whole text, then handed on as the other formats are.
        const QString text = FitGradientTagOutput(characters, colors, decorations, {}, false).text;
        const auto writer = std::make_unique<StreamWriter>(write);
        writer->put(QStringView(text));
        writer->flush(true);
        return;
    }
    // IRC's lines are cut into messages that a server takes.
    IrcLineSplitter messages(IrcMessageBytes, write);
    const std::function<void(QByteArrayView)> toMessages = [&messages](QByteArrayView piece) {
        messages.put(piece);
    };
    const bool irc = format == OutputFormat::Irc;
    // The runs FitOutput takes when no limit is set.
    const auto stream = [&](const auto& runs) {
        InFormat(format, compact, [&](auto pieces) {
            auto writer = std::make_unique<StreamWriter>(irc ? toMessages : write);
            pieces.all(*writer, characters, runs, decorations);
            writer->flush(true);
        });
        messages.finish();
    };
    if (compact) {
        std::vector<Color> held;
        stream(CompactRunsIn(characters, WrittenColors(format, colors, held), {}, decorations,
                             format, 0.0, nullptr));
    } else {
        stream(RunPerCharacter(colors));
    }
}

QString WriteOutput(std::span<const QStringView> characters, std::span<const ColoredRun> runs,
                    const Decorations& decorations, OutputFormat format, bool compact,
                    std::vector<qsizetype>* colorAt) {
    return WriteRuns(characters, runs, decorations, format, compact, colorAt);
}

QString WriteOutput(std::span<const QStringView> characters, std::span<const Color> colors,
                    const Decorations& decorations, OutputFormat format, bool compact,
                    std::vector<qsizetype>* colorAt) {
    Q_ASSERT(characters.size() == colors.size());
    return WriteRuns(characters, RunPerCharacter(colors), decorations, format, compact, colorAt);
}

QString WriteBlockLine(std::span<const QStringView> characters, std::span<const Color> colors,
                       const Decorations& decorations, OutputFormat format, bool compact) {
    if (format == OutputFormat::MiniMessageGradient) {
        return FitGradientTagOutput(characters, colors, decorations, {}, false, true).text;
    }
    return FitOutput(characters, colors, decorations, format, compact, {}, false).text;
}

FittedOutput FitOutput(std::span<const QStringView> characters, std::span<const Color> colors,
                       const Decorations& decorations, OutputFormat format, bool compact,
                       LengthLimit limit, bool allowMoreLoss,
                       const std::optional<ContrastFloor>& floor) {
    if (format == OutputFormat::MiniMessageGradient) {
        return FitGradientTagOutput(characters, colors, decorations, limit, allowMoreLoss);
    }
    if (format == OutputFormat::Irc) {
        // A limit is a message's bytes: a long line becomes several messages, nothing is lost.
        return FitIrcOutput(characters, colors, decorations, compact, limit);
    }
    // Candidates are measured without writing them: the markup adds no surrogate pairs, so an
    // output's characters are its code units less the pairs of the text.
    qsizetype pairs = 0;
    // The chat box holds tellraw's command before the JSON, and the game counts both.
    const qsizetype command =
        format == OutputFormat::Tellraw && limit.count > 0 && limit == MinecraftChatLimit()
            ? TellrawCommand.size()
            : 0;
    if (limit.unit == LengthUnit::CodePoints) {
        for (const QStringView character : characters) {
            pairs += std::count_if(character.begin(), character.end(),
                                   [](QChar unit) { return unit.isHighSurrogate(); });
        }
    }
    struct Candidate {
        std::vector<ColoredRun> runs;
        bool compactForm = false;
        double tolerance = 0.0;
        qsizetype characters = 0;
    };
    const auto measure = [&](std::vector<ColoredRun> runs, bool compactForm, double tolerance) {
        Counter counter;
        Emit(counter, characters, runs, decorations, format, compactForm);
        return Candidate{std::move(runs), compactForm, tolerance,
                         counter.length() - pairs + command};
    };
    const auto fits = [&](const Candidate& candidate) {
        return limit.count <= 0 || candidate.characters <= limit.count;
    };
    const auto finish = [&](const Candidate& chosen) {
        FittedOutput output;
        output.text = WriteOutput(characters, chosen.runs, decorations, format, chosen.compactForm);
        output.tolerance = chosen.tolerance;
        // Against a limit, the exact count: a lone surrogate of a malformed text may pair with
        // its neighbour in one element and not in another.
        output.characters =
            limit.count > 0 ? LengthIn(output.text, limit.unit) + command : chosen.characters;
        output.fits = limit.count <= 0 || output.characters <= limit.count;
        return output;
    };

    // The compact runs compare the colours as written (a palette's).
    std::vector<Color> held;
    const std::span<const Color> written =
        compact || limit.count > 0 ? WrittenColors(format, colors, held) : colors;
    if (limit.count <= 0) {
        // Nothing to fit: written once, and counted as a candidate is, from its units less the
        // text's pairs.
        FittedOutput output;
        output.text = compact ? WriteOutput(characters,
                                            CompactRunsIn(characters, written, {}, decorations,
                                                          format, 0.0, nullptr),
                                            decorations, format, true)
                              : WriteOutput(characters, colors, decorations, format, false);
        output.characters = output.text.size() - pairs;
        return output;
    }
    Candidate best =
        compact ? measure(CompactRunsIn(characters, written, {}, decorations, format, 0.0, nullptr),
                          true, 0.0)
                : measure(RunsPerCharacter(characters, colors), false, 0.0);
    if (fits(best)) {
        return finish(best);
    }
    const std::vector<OkLab> labs = LabsOf(written);
    const auto cache = std::make_unique<LabCache>();
    const auto compacted = [&](double tolerance) {
        std::vector<ColoredRun> runs =
            CompactRunsIn(characters, written, labs, decorations, format, tolerance, cache.get());
        return measure(floor ? RunsAbove(runs, written, format, *floor) : std::move(runs), true,
                       tolerance);
    };
    const auto keepSmaller = [&](Candidate&& candidate) {
        if (candidate.characters < best.characters) {
            best = std::move(candidate);
        }
    };
    for (const double tolerance : {0.0, JustNoticeable}) {
        Candidate candidate = compacted(tolerance);
        if (fits(candidate)) {
            return finish(candidate);
        }
        keepSmaller(std::move(candidate));
    }
    if (!allowMoreLoss) {
        return finish(best);
    }
    // Larger losses, doubling: the smallest that fits, found by halving the range (a larger
    // tolerance never gives more elements).
    std::vector<double> tolerances;
    for (double tolerance = 2 * JustNoticeable; tolerance < 2.0; tolerance *= 2) {
        tolerances.push_back(tolerance);
    }
    std::optional<Candidate> fitting;
    std::size_t low = 0;
    std::size_t high = tolerances.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        Candidate candidate = compacted(tolerances[middle]);
        if (fits(candidate)) {
            high = middle;
            fitting = std::move(candidate);
        } else {
            low = middle + 1;
            keepSmaller(std::move(candidate));
        }
    }
    return finish(fitting ? *fitting : best);
}

} // namespace tintlex
