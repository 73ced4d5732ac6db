#pragma once

// What counts as one character of the text: one preview label and one coloured element.

#include <QStringView>
#include <span>
#include <vector>

namespace tintlex {

/// The number of preview labels and the most characters coloured and written: the characters
/// within the first hundred code units.
inline constexpr int MaxSampleChars = 100;

struct CharacterSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const CharacterSpan&, const CharacterSpan&) = default;
};

/// Splits the text into characters, from the left, keeping only characters that end within
/// `maxUnits` code units and at most `maxCount` of them.
///
/// A character is what the user sees as one (a grapheme cluster: an emoji with its modifier,
/// a flag, a letter with its combining marks), so that no element of the markup ever holds
/// half a character. A cluster made only of characters of the Japanese code page is taken
/// code unit by code unit instead, as such text always was: a half-width kana and its
/// half-width voiced mark stay two characters.
std::vector<CharacterSpan> SplitCharacters(QStringView text, qsizetype maxUnits,
                                           qsizetype maxCount);

/// The characters of the preview: those within the first hundred code units.
std::vector<CharacterSpan> SampleCharacters(QStringView text);

/// Each character's own text: views into `text`, which must outlive them.
std::vector<QStringView> CharacterTexts(QStringView text,
                                        std::span<const CharacterSpan> characters);

/// The number of characters of the whole text, counting no further than `stopAt`.
qsizetype CharacterCount(QStringView text, qsizetype stopAt);

} // namespace tintlex
