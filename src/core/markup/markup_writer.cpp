#include "core/markup/markup_writer.h"

#include "core/text/codepage932.h"

#include <algorithm>
#include <array>

namespace tintlex {
namespace {

struct Tag {
    bool Decorations::*flag;
    QStringView open;
    QStringView close;
};

// The decorations in the order their tags open; they close in the reverse order.
constexpr std::array<Tag, 4> Tags = {{
    {&Decorations::bold, u"<b>", u"</b>"},
    {&Decorations::italic, u"<i>", u"</i>"},
    {&Decorations::underline, u"<u>", u"</u>"},
    {&Decorations::strikethrough, u"<s>", u"</s>"},
}};

constexpr char16_t LineBreak[] = u"\r\n";
constexpr char16_t FontOpen[] = u"<font color=#";
constexpr char16_t FontClose[] = u"</font>";

template <std::size_t N> constexpr qsizetype Length(const char16_t (&)[N]) {
    return N - 1;
}
constexpr qsizetype HexDigits = 6;

// Appends pieces to a text whose final length is known in advance, so that a build costs one
// allocation for the markup however many pieces it has.
class Cursor {
public:
    explicit Cursor(QString& text)
        : begin_(reinterpret_cast<char16_t*>(text.data())), out_(begin_),
          end_(begin_ + text.size()) {}
    void Put(QStringView piece) {
        Q_ASSERT_X(end_ - out_ >= piece.size(), "Cursor::Put", "markup longer than computed");
        if (piece.size() == 1) { // most characters
            *out_++ = piece.front().unicode();
            return;
        }
        out_ = std::copy(piece.utf16(), piece.utf16() + piece.size(), out_);
    }
    /// A piece of fixed length, copied without a library call.
    template <std::size_t N> void Put(const char16_t (&piece)[N]) {
        Q_ASSERT_X(end_ - out_ >= qsizetype(N - 1), "Cursor::Put", "markup longer than computed");
        out_ = std::copy_n(piece, N - 1, out_);
    }
    /// Writes the six digits of a colour.
    void PutHex(Color color) {
        Q_ASSERT_X(end_ - out_ >= HexDigits, "Cursor::PutHex", "markup longer than computed");
        const Rgb rgb = SplitRgb(color);
        WriteHexRgb(rgb.red, rgb.green, rgb.blue, out_);
        out_ += HexDigits;
    }
    qsizetype Position() const { return out_ - begin_; }
    bool AtEnd() const { return out_ == end_; }

private:
    char16_t* begin_;
    char16_t* out_;
    char16_t* end_;
};

} // namespace

Markup WriteMarkup(std::span<const QStringView> characters, std::span<const Color> colors,
                   const Decorations& decorations) {
    Q_ASSERT_X(characters.size() == colors.size(), "WriteMarkup",
               "every character needs its colour");
    bool decorated = false;
    qsizetype tagUnits = 0;
    for (const Tag& tag : Tags) {
        if (decorations.*tag.flag) {
            decorated = true;
            tagUnits += tag.open.size() + tag.close.size();
        }
    }
    const bool tagLines = decorations.lineBreaks && decorated;
    qsizetype characterUnits = 0;
    for (const QStringView character : characters) {
        characterUnits += character.size();
    }
    const qsizetype characterBytes = cp932::ByteCount(characters);
    const auto n = static_cast<qsizetype>(characters.size());
    const qsizetype elementUnits = Length(FontOpen) + HexDigits + 1 + Length(FontClose) +
                                   (decorations.lineBreaks ? Length(LineBreak) : 0);
    const qsizetype length =
        tagUnits + (tagLines ? 2 * Length(LineBreak) : 0) + n * elementUnits + characterUnits;

    Markup markup;
    markup.text = QString(length, Qt::Uninitialized);
    markup.tooltipAt.reserve(characters.size());
    Cursor out(markup.text);
    for (const Tag& tag : Tags) {
        if (decorations.*tag.flag) {
            out.Put(tag.open);
        }
    }
    if (tagLines) {
        out.Put(LineBreak);
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        out.Put(FontOpen);
        markup.tooltipAt.push_back(out.Position() - 1); // the '#' that ends FontOpen
        out.PutHex(colors[i]);
        out.Put(u">");
        out.Put(characters[i]);
        out.Put(FontClose);
        if (decorations.lineBreaks) {
            out.Put(LineBreak);
        }
    }
    for (auto tag = Tags.rbegin(); tag != Tags.rend(); ++tag) {
        if (decorations.*tag->flag) {
            out.Put(tag->close);
        }
    }
    if (tagLines) {
        out.Put(LineBreak);
    }
    Q_ASSERT_X(out.AtEnd(), "WriteMarkup", "markup shorter than computed");
    // Everything but the characters is ASCII, one byte each; the code page keeps no state
    // between characters, so the pieces add up to the whole.
    markup.byteCount = length - characterUnits + characterBytes;
    return markup;
}

QString SizeCaption(qsizetype bytes, const QLocale& locale) {
    QLocale grouping = locale;
    grouping.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouping.toString(static_cast<qlonglong>(bytes)) + QStringLiteral(" byte");
}

} // namespace tintlex
