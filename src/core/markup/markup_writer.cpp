#include "core/markup/markup_writer.h"

#include "core/text/codepage932.h"

namespace tintlex {

Markup WriteMarkup(std::span<const QStringView> characters, std::span<const Color> colors,
                   const Decorations& decorations) {
    Q_ASSERT_X(characters.size() == colors.size(), "WriteMarkup",
               "every character needs its colour");
    Markup markup;
    markup.text = WriteOutput(characters, colors, decorations, OutputFormat::HtmlFont, false,
                              &markup.tooltipAt);
    // Everything but the characters is ASCII, one byte a unit; the code page keeps no state
    // between characters, so the pieces add up to the whole.
    markup.byteCount = markup.text.size() + cp932::ByteCountOverUnits(characters);
    return markup;
}

QString GroupedCount(qsizetype count, const QLocale& locale) {
    QLocale grouping = locale;
    grouping.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouping.toString(static_cast<qlonglong>(count));
}

QString SizeCaption(qsizetype bytes, const QLocale& locale) {
    return GroupedCount(bytes, locale) + QStringLiteral(" byte");
}

} // namespace tintlex
