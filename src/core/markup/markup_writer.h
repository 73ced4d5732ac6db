#pragma once

// The HTML the user pastes into a page: one coloured font element per character, wrapped in
// the chosen decorations. The output formats write it (the font format, one run per
// character); this adds what the window shows with it: the tooltips and the byte count.

#include "core/color/color.h"
#include "core/markup/output_formats.h"

#include <QLocale>
#include <QString>
#include <QStringView>
#include <span>
#include <vector>

namespace tintlex {

struct Markup {
    QString text;
    std::vector<qsizetype> tooltipAt; // where each character's "#RRGGBB" stands in text
    qsizetype byteCount = 0;          // the text's length in code page 932

    /// The tooltip of character i: "#" and its colour, as written in its element.
    QStringView tooltip(std::size_t i) const { return QStringView(text).sliced(tooltipAt[i], 7); }
};

/// Writes the markup for the characters and their colours (one colour per character).
Markup WriteMarkup(std::span<const QStringView> characters, std::span<const Color> colors,
                   const Decorations& decorations);

/// A count's digits grouped by thousands with the locale's separator.
QString GroupedCount(qsizetype count, const QLocale& locale);

/// The size label's caption for a markup of `bytes` bytes: GroupedCount, then " byte".
QString SizeCaption(qsizetype bytes, const QLocale& locale);

/// The size label's caption while there is no markup: before anything has been built, and
/// while the text is too short for the kind.
inline constexpr QStringView NoSizeCaption = u"--- Byte";

} // namespace tintlex
