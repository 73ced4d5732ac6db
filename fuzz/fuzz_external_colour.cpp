// The external colour line: any text gives a colour or nothing, never a number beyond one.

#include "core/editing/channel_math.h"
#include "fuzz_input.h"

#include <QRegularExpression>

using namespace tintlex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<ColorRef> colour = ExternalColour(text)) {
        fuzz::Check(*colour <= 0xFFFFFFu);
        // The colour written as its number reads back as itself.
        fuzz::Check(ExternalColour(QString::number(*colour, 16)) == colour);
    }
    // Blanks anywhere are skipped: the line reads as it does without them.
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("[ \t\n]")));
    fuzz::Check(ExternalColour(compact) == ExternalColour(text));
    return 0;
}
