#pragma once

// Coloured text read back: every output format the program writes, read into its characters,
// each with the colour and decorations it shows, or refused at the first place that cannot be
// read. Each reader takes everything its format's writer writes (output_formats.h), and the
// forms people paste from elsewhere: other colour notations of the same markup, CR LF line
// ends, ampersand and section codes mixed, forum HTML with rgb() colours, nested elements and
// entities.
//
// The work is bounded by the input's length: no reader recurses on the nesting of tags, a
// closing tag finds what it closes in constant time on average, and a tag is looked for no
// further than the next place one could start.

#include "core/color/color.h"
#include "core/markup/output_formats.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace tintlex {

/// One character as read: a grapheme cluster of the text (as core/text/sample_text.h cuts the
/// text, so that what the writers took as one character reads as one), its colour (none where
/// the markup gives it none) and its decorations (lineBreaks is never set). A character whose
/// code points the markup colours differently (a gradient tag colours each code point) takes
/// its first code point's colour.
struct ReadCharacter {
    QString text;
    std::optional<Color> color;
    Decorations decorations;
    friend bool operator==(const ReadCharacter& a, const ReadCharacter& b) {
        return a.text == b.text && a.color == b.color && a.decorations.bold == b.decorations.bold &&
               a.decorations.italic == b.decorations.italic &&
               a.decorations.underline == b.decorations.underline &&
               a.decorations.strikethrough == b.decorations.strikethrough;
    }
};

/// The characters of a text read.
struct ReadText {
    std::vector<ReadCharacter> characters;
    /// The characters' texts one after the other.
    QString plainText() const;
};

/// Where a text cannot be read: the offset in UTF-16 code units of the input (within it, the
/// input's length for its end) and what was expected there, in words.
struct ReadRefusal {
    qsizetype offset = 0;
    QString expected;
};

using ReadResult = std::variant<ReadText, ReadRefusal>;

/// Reads `input` as `format` writes it.
///
/// What every reader shares: a lone surrogate is refused; the line ends and uncoloured blanks
/// at the very end of the input (what a terminal or a file's last line adds) are not read as
/// characters; text outside any colour is read without a colour.
///
/// By format:
/// - font, span: HTML elements, as a browser nests them: font's color attribute and a style's
///   color property in any CSS colour (#RGB, #RRGGBB, rgb(r, g, b), a name), font-weight,
///   font-style and text-decoration; b, strong, i, em, u, ins, s, strike, del; br a line feed;
///   the entities &amp; &lt; &gt; &quot; &apos; &nbsp; and &#NN; &#xNN;; comments and the
///   contents of style and script passed over; other elements pass their text through. A
///   blank between elements that holds a line end is layout, not text. Refused: a tag with no
///   ">" before the next "<".
/// - bbcode: [color=...] in any CSS colour, [b] [i] [u] [s]; [size], [font], [url], [center],
///   [quote] pass their text through; any other bracket is text. Refused: a colour that does
///   not read.
/// - ampersand, ampersand-x, section-x: "&" or "§" (either, mixed) with #RRGGBB, x and six
///   hexadecimal digits each after its own "&" or "§", 0-9 and a-f (the games' sixteen
///   colours): a colour, which resets the decorations; l o n m bold, italic, underline,
///   strike-through; r resets; k is passed over. Any other "&" or "§" is text.
/// - bedrock: "§" (or "&") with one of BedrockCodes: the palette's colour, keeping the
///   decorations; l bold, o italic, r resets, k passed over.
/// - minimessage, minimessage-gradient: <#RRGGBB>, <color:...>, <colour:...>, <c:...> and the
///   sixteen named colours; <gradient:...[:phase]>, <rainbow[:!][phase]>, <transition:...:phase>
///   coloured per code point as the server colours them; b bold, i italic, em, u underlined, st
///   strikethrough, their negations <!b> and their closing tags (a closing tag closes the tags
///   opened after the one it names); <reset>; <newline> and <br> a line feed; obf, hover,
///   click, insert, font, shadow pass their text through; \< and \\ escape. Refused: an unknown
///   tag, a colour or phase that does not read, a tag with no ">" before the next "<".
/// - tellraw: a JSON text component (a string, an object with text, color, bold, italic,
///   underlined, strikethrough and extra, or an array whose first member the others inherit
///   from), a "/tellraw <target>" before it passed over. Refused: anything that is not JSON of
///   these, at the first place.
/// - ansi, ansi256, ansi16: SGR sequences: 38;2;R;G;B, 38;5;N (xterm's 256), 30-37 and 90-97
///   (the system colours), 39 and 0 reset, 1 3 4 9 and 22 23 24 29; backgrounds and other
///   sequences passed over. A control's picture is the picture.
/// - discord: a ```ansi block (or its text alone) read as ANSI in Discord's eight colours.
/// - irc: ^B ^] ^_ ^^ toggle the decorations, ^O resets, ^C with up to two digits (and a
///   background after a comma, passed over) sets IRC's colour (99 none), ^D with six
///   hexadecimal digits a colour; a line end starts a message with nothing set.
ReadResult ReadAs(OutputFormat format, QStringView input);

/// The colour the server gives code point `index` of `size` under <gradient:stops:phase>
/// (phase within -1 to 1; a negative phase runs the stops backwards from 1 + phase): the
/// arithmetic of GradientTagColor with the phase added to each position.
Color GradientTagColorWithPhase(std::span<const Color> stops, double phase, int index, int size);

/// The colour the server gives code point `index` of `size` under <rainbow>: the hue
/// index / size + phase / 10 around the wheel at full saturation and value, each channel cut
/// to an integer; reversed, the indices run backwards.
Color RainbowTagColor(int index, int size, int phase, bool reversed);

} // namespace tintlex
