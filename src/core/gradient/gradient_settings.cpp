#include "core/gradient/gradient_settings.h"

#include "core/text/named_rows.h"
#include "core/text/sample_text.h"

#include <QStringList>

namespace tintlex {

int MinimumLength(GradientKind kind) {
    return Kinds[static_cast<std::size_t>(kind)].minimumLength;
}

std::optional<GradientKind> KindNamed(QStringView name) {
    return ValueNamed(Kinds, &KindRow::kind, name);
}

QString KindNameList(std::optional<GradientKind> marked) {
    return NameList(Kinds, &KindRow::kind, marked);
}

QString PatternRangeList() {
    QStringList ranges;
    for (const KindRow& row : Kinds) {
        ranges << QStringLiteral("1-%1 for %2").arg(row.patterns).arg(QString::fromUtf16(row.name));
    }
    return ranges.join(QStringLiteral(", "));
}

bool TextLongEnough(const QString& text, GradientKind kind) {
    const int minimum = MinimumLength(kind);
    // Nothing shorter in code units can hold enough characters; skip the boundary search.
    return text.size() >= minimum && CharacterCount(text, minimum) >= minimum;
}

} // namespace tintlex
