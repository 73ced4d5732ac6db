// The readers of every output format over any text: a refusal names a place within the input
// and what was expected; a text read is made of whole characters, and, coloured all through
// with one set of decorations and free of controls a destination would act on, written again
// in its format it reads back the same (a palette's colours as the palette shows them, a
// gradient tag's within the just-noticeable difference).

#include "core/color/oklab.h"
#include "core/color/palettes.h"
#include "core/markup/output_formats.h"
#include "core/markup/reading.h"
#include "fuzz_input.h"

#include <array>

using namespace tintlex;

namespace {

// The pieces every format's markup is made of, so that text reads some way in (Latin-1: "\xa7"
// is the section sign).
constexpr std::array<const char*, 64> MarkupWords = {
    "<font color=#ff0000>",
    "<font color=\"#f00\">",
    "</font>",
    "<span style=\"color:#00ff00\">",
    "<span style=\"color: rgb(1, 2, 3); font-weight: bold\">",
    "</span>",
    "<b>",
    "</b>",
    "<i>",
    "<u>",
    "<st>",
    "<br>",
    "<!--",
    "-->",
    "&amp;",
    "&#65;",
    "&#x1F600;",
    "[color=#123456]",
    "[/color]",
    "[b]",
    "[/b]",
    "&#FF0000",
    "&x&1&2&3&4&5&6",
    "\xa7x\xa7"
    "a\xa7"
    "b\xa7"
    "c\xa7"
    "d\xa7"
    "e\xa7"
    "f",
    "&l",
    "&r",
    "\xa7"
    "c",
    "\xa7n",
    "<#abcdef>",
    "<color:red>",
    "</color>",
    "<gradient:#ff0000:#0000ff>",
    "<gradient:red:blue:-0.5>",
    "</gradient>",
    "<rainbow:!3>",
    "</rainbow>",
    "<transition:#f00:#0f0:0.25>",
    "<reset>",
    "\\<",
    "\\\\",
    "[\"\",",
    "{\"text\":\"",
    "\",\"color\":\"#ff00ff\"",
    ",\"bold\":true",
    ",\"extra\":[",
    "}",
    "]",
    "\\u00e9",
    "\x1b[38;2;10;20;30m",
    "\x1b[38;5;200m",
    "\x1b[31m",
    "\x1b[94m",
    "\x1b[0m",
    "\x1b[1;4m",
    "```ansi\n",
    "\n```",
    "\x03"
    "04",
    "\x03"
    "12,05",
    "\x04"
    "FF8800",
    "\x02",
    "\x0f",
    "\r\n",
    "\xa7l",
    "&#00ff00",
};

const ReadText* TextOf(const ReadResult& result) {
    return std::get_if<ReadText>(&result);
}

// Whether a destination that acts on controls would be given one: the writer writes its
// picture instead, and the text changes.
bool HasControl(QStringView text) {
    for (const QChar unit : text) {
        const char16_t code = unit.unicode();
        if ((code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r') ||
            (code >= 0x7F && code <= 0x9F)) {
            return true;
        }
    }
    return text.contains(u'\r');
}

bool SameDecorations(const Decorations& a, const Decorations& b) {
    return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.strikethrough == b.strikethrough;
}

void CheckRewritten(OutputFormat format, const ReadText& read) {
    if (read.characters.empty()) {
        return;
    }
    const Decorations decorations = read.characters.front().decorations;
    std::vector<QStringView> characters;
    std::vector<Color> colors;
    for (const ReadCharacter& character : read.characters) {
        if (!character.color || !SameDecorations(character.decorations, decorations)) {
            return; // the writers colour every character, with one set of decorations
        }
        if (ShowsControlsAsPictures(format) && HasControl(character.text)) {
            return;
        }
        characters.push_back(character.text);
        colors.push_back(*character.color);
    }
    const bool gradient = format == OutputFormat::MiniMessageGradient;
    const QString again =
        gradient ? FitOutput(characters, colors, decorations, format, false, {}, false).text
                 : WriteOutput(characters, colors, decorations, format, false);
    const ReadResult result = ReadAs(format, again);
    const ReadText* reread = TextOf(result);
    fuzz::Check(reread != nullptr);
    fuzz::Check(reread->characters.size() == read.characters.size());
    const Decorations shown = ShownIn(format, decorations);
    const std::optional<Palette> palette = RowOf(format).palette;
    for (std::size_t i = 0; i < read.characters.size(); ++i) {
        const ReadCharacter& first = read.characters[i];
        const ReadCharacter& second = reread->characters[i];
        fuzz::Check(second.text == first.text);
        fuzz::Check(second.color.has_value());
        fuzz::Check(SameDecorations(second.decorations, shown));
        if (gradient) {
            fuzz::Check(DeltaE(ToOkLab(*second.color), ToOkLab(*first.color)) <=
                        JustNoticeable + 1e-9);
        } else if (palette) {
            fuzz::Check(*second.color ==
                        ColorsOf(*palette)[std::size_t(NearestIn(*palette, *first.color))]);
        } else {
            fuzz::Check(*second.color == *first.color);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const auto format = static_cast<OutputFormat>(input.byte() % OutputFormatCount);
    const bool anyUnits = (input.byte() & 1) != 0;
    const QString text = anyUnits ? input.units(4000) : input.tokens(4000, MarkupWords);

    const ReadResult result = ReadAs(format, text);
    if (const auto* refusal = std::get_if<ReadRefusal>(&result)) {
        fuzz::Check(refusal->offset >= 0 && refusal->offset <= text.size());
        fuzz::Check(!refusal->expected.isEmpty());
        return 0;
    }
    const ReadText& read = std::get<ReadText>(result);
    for (const ReadCharacter& character : read.characters) {
        fuzz::Check(!character.text.isEmpty());
        fuzz::Check(!character.color || character.color->bgrNumber() <= 0xFFFFFFu);
    }
    CheckRewritten(format, read);
    return 0;
}
