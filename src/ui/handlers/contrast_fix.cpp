#include "ui/handlers/contrast_fix.h"

#include "core/color/contrast.h"
#include "core/gradient/readability.h"
#include "core/markup/output_formats.h"
#include "core/session/session.h"
#include "ui/handlers/color_slots.h"
#include "ui/handlers/pattern_gallery.h"
#include "ui/handlers/preview_strip.h"
#include "ui/windows/main_window.h"

#include <QCoreApplication>
#include <optional>

namespace tintlex {

ContrastFix::ContrastFix(MainWindow& window, Session& session, PreviewStrip& preview,
                         ColorSlots& slots, PatternGallery& gallery)
    : window_(window), session_(session), preview_(preview), slots_(slots), gallery_(gallery) {}

void ContrastFix::makeReadable() {
    // The colours judged as the chosen format writes them, as the contrast badge judges them.
    const OutputChoice choice = window_.outputRow->choice();
    const std::optional<GradientSettings> readable = WithReadableColors(
        preview_.readSettings(), BodyTextContrast, RowOf(choice.format).palette, choice.dither);
    if (!readable) {
        window_.contrastFixButton->setToolTip(QCoreApplication::translate(
            "tintlex", "この背景色では明るさを変えても読みやすくできません"));
        return;
    }
    // As a colour from the palette would: the slots change, and with them everything shown.
    for (const ColorSlot slot : GradientSlots) {
        slots_.setSlotColor(slot, readable->colors[slot]);
    }
    if (readable->kind == Stops) {
        window_.stopBar->setStops(readable->stops);
    }
    slots_.selectCurrent();
    gallery_.drawPatternGallery();
    preview_.applyRefreshRule();
}

} // namespace tintlex
