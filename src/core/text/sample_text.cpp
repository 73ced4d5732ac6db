#include "core/text/sample_text.h"

#include "core/gradient/gradient_settings.h"
#include "core/text/codepage932.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace tintlex {
namespace {

bool AllRepresentable(QStringView units) {
    return cp932::AllRepresentable(units);
}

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
        characters.reserve(static_cast<std::size_t>(count));
        for (qsizetype i = 0; i < count; ++i) {
            characters.push_back({i, 1});
        }
        return characters;
    }

    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    qsizetype start = 0;
    while (std::cmp_less(characters.size(), maxCount)) {
        const qsizetype end = finder.toNextBoundary();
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

} // namespace tintlex
