// The external colour line: any text gives a colour or nothing, never a number beyond one.

#include "core/editing/channel_math.h"
#include "fuzz_input.h"

#include <QRegularExpression>

using namespace tintlex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<Color> color = ExternalColor(text)) {
        fuzz::Check(color->bgrNumber() <= 0xFFFFFFu);
        // The colour written as its number reads back as itself.
        fuzz::Check(ExternalColor(QString::number(color->bgrNumber(), 16)) == color);
    }
    // Blanks anywhere are skipped: the line reads as it does without them.
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("[ \t\n]")));
    fuzz::Check(ExternalColor(compact) == ExternalColor(text));
    return 0;
}
