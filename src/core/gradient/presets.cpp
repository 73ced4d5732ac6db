#include "core/gradient/presets.h"

#include "core/text/named_rows.h"

#include <QStringList>

namespace tintlex {

const PresetRow* PresetNamed(QStringView name) {
    for (const PresetRow& row : Presets) {
        if (name == QStringView(row.name)) {
            return &row;
        }
    }
    return nullptr;
}

QString PresetNameList() {
    QStringList names;
    for (const PresetRow& row : Presets) {
        names << QString::fromUtf16(row.name);
    }
    return JoinedAsList(names);
}

GradientSettings WithPreset(GradientSettings settings, const PresetRow& preset) {
    settings.kind = preset.kind;
    settings.patternByKind[preset.kind] = preset.pattern;
    if (preset.kind == Stops) {
        settings.stops.assign(preset.stops.begin(), preset.stops.end());
    } else {
        settings.colors[SlotLeft] = preset.left;
        settings.colors[SlotRight] = preset.right;
        if (UsesMiddle(preset.kind)) {
            settings.colors[SlotMiddle] = preset.middle;
        }
    }
    settings.colors[SlotBackground] = preset.background;
    return settings;
}

} // namespace tintlex
