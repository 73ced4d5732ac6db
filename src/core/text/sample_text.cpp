#include "core/text/sample_text.h"

#include "core/text/codepage932.h"

#include <algorithm>
#include <limits>
#include <unicode/ubrk.h>
#include <utility>

namespace tintlex {
namespace {

bool AllRepresentable(QStringView units) {
    return cp932::AllRepresentable(units);
}

// ICU's grapheme cluster rules (the toolkit's own finder of this Qt version pairs regional
// indicators wrongly after an emoji, splitting a flag in two). One iterator per thread, opened
// on first use and given each text in turn.
class GraphemeBreaks {
public:
    GraphemeBreaks() {
        UErrorCode status = U_ZERO_ERROR;
        iterator_ = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        if (U_FAILURE(status)) {
            iterator_ = nullptr;
        }
    }
    ~GraphemeBreaks() {
        if (iterator_ != nullptr) {
            ubrk_close(iterator_);
        }
    }
    GraphemeBreaks(const GraphemeBreaks&) = delete;
    GraphemeBreaks& operator=(const GraphemeBreaks&) = delete;

    /// Starts on `text`; false when ICU cannot (its data missing).
    bool start(QStringView text) {
        if (iterator_ == nullptr || text.size() > std::numeric_limits<int32_t>::max()) {
            return false;
        }
        UErrorCode status = U_ZERO_ERROR;
        ubrk_setText(iterator_, text.utf16(), static_cast<int32_t>(text.size()), &status);
        return U_SUCCESS(status);
    }
    /// The next boundary after the last, or -1 at the end.
    qsizetype next() {
        const int32_t boundary = ubrk_next(iterator_);
        return boundary == UBRK_DONE ? -1 : boundary;
    }

private:
    UBreakIterator* iterator_ = nullptr;
};

} // namespace

std::vector<CharacterSpan> SplitCharacters(QStringView text, qsizetype maxUnits,
                                           qsizetype maxCount) {
    std::vector<CharacterSpan> characters;
    const qsizetype units = std::min(text.size(), maxUnits);
    // Whether a boundary falls at the cut depends on what follows it: look one more character
    // (up to a surrogate pair) beyond it.
    const QStringView window = text.first(std::min(text.size(), maxUnits + 2));

    if (AllRepresentable(window)) {
        const qsizetype count = std::min(units, maxCount);
        characters.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < characters.size(); ++i) {
            characters[i] = {static_cast<qsizetype>(i), 1};
        }
        return characters;
    }

    thread_local GraphemeBreaks breaks;
    const bool clustered = breaks.start(window);
    qsizetype start = 0;
    while (std::cmp_less(characters.size(), maxCount)) {
        // Without ICU's data, one code unit at a time: never more than one character joined.
        const qsizetype end = clustered ? breaks.next() : (start < window.size() ? start + 1 : -1);
        if (end < 0 || end > units) {
            break;
        }
        const QStringView cluster = window.sliced(start, end - start);
        if (AllRepresentable(cluster)) {
            for (qsizetype i = start; i < end && std::cmp_less(characters.size(), maxCount); ++i) {
                characters.push_back({i, 1});
            }
        } else {
            characters.push_back({start, end - start});
        }
        start = end;
    }
    return characters;
}

std::vector<CharacterSpan> SampleCharacters(QStringView text) {
    return SplitCharacters(text, MaxSampleChars, MaxSampleChars);
}

qsizetype CharacterCount(QStringView text, qsizetype stopAt) {
    return static_cast<qsizetype>(SplitCharacters(text, text.size(), stopAt).size());
}

std::vector<QStringView> CharacterTexts(QStringView text,
                                        std::span<const CharacterSpan> characters) {
    std::vector<QStringView> texts(characters.size());
    std::transform(
        characters.begin(), characters.end(), texts.begin(),
        [text](const CharacterSpan& span) { return text.sliced(span.start, span.length); });
    return texts;
}

} // namespace tintlex
