#include "ui/handlers/preset_list.h"

#include "core/gradient/presets.h"
#include "core/session/session.h"
#include "platform/qt_color.h"
#include "ui/handlers/color_slots.h"
#include "ui/handlers/pattern_gallery.h"
#include "ui/windows/main_window.h"

namespace tintlex {

PresetList::PresetList(MainWindow& window, Session& session, ColorSlots& slots,
                       PatternGallery& gallery)
    : window_(window), session_(session), slots_(slots), gallery_(gallery) {}

void PresetList::onPresetChosen(int index) {
    // Entry 0 is the prompt.
    if (index < 1 || index > std::ssize(Presets)) {
        return;
    }
    applyPreset(Presets[static_cast<std::size_t>(index - 1)]);
}

void PresetList::applyPreset(const PresetRow& preset) {
    slots_.setSlotColor(SlotBackground, preset.background);
    window_.previewArea->setBackground(ToQColor(preset.background));
    session_.patternByKind[preset.kind] = preset.pattern;
    if (preset.kind == Stops) {
        session_.stopsUsed =
            true; // the stops are the preset's, not the slots' the kind starts from
        window_.stopBar->setStops({preset.stops.begin(), preset.stops.end()});
    } else {
        slots_.setSlotColor(SlotLeft, preset.left);
        slots_.setSlotColor(SlotRight, preset.right);
        if (UsesMiddle(preset.kind)) {
            slots_.setSlotColor(SlotMiddle, preset.middle);
        }
    }
    // The kind's handler shows its controls and redraws the gallery, the preview and the markup;
    // the channels then load the colour being edited, which may be one the preset changed.
    gallery_.selectKind(preset.kind);
    slots_.selectCurrent();
}

} // namespace tintlex
