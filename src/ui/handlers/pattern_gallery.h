#pragma once

#include "core/gradient/color_stops.h"
#include "core/gradient/segment.h"

#include <optional>
#include <vector>

// The pattern gallery: the kind options, the thumbnails of the kind's patterns drawn in the
// current colours with a rim around the chosen one, and the rebuild that ends every colour,
// kind or pattern change.

namespace tintlex {

class ColorSlots;
class GradientUndo;
class MainWindow;
class PreviewStrip;
struct Session;

class PatternGallery {
public:
    PatternGallery(MainWindow& window, Session& session, PreviewStrip& preview, ColorSlots& slots,
                   GradientUndo& undo);

    /// Checks the kind's button from the program; its handler runs as for the user's click,
    /// also when the button was checked already.
    void selectKind(int kind);
    /// Kind option `index` was chosen: show the kind's controls, then redraw.
    void onKindChosen(int index);
    /// Thumbnail `index` was clicked: it becomes the current kind's pattern.
    void onThumbnailClicked(int index);
    /// The colour space of the gradients changed: the thumbnails and the preview are drawn
    /// anew in it.
    void onColorSpaceChanged();
    /// Redraws the thumbnails and rims (and the stop bar's strip), then rebuilds the preview or
    /// clears it.
    void drawPatternGallery();

private:
    void showStartingStops();
    void drawStopStrip();
    void drawThumbnail(int t);

    MainWindow& window_;
    Session& session_;
    PreviewStrip& preview_;
    ColorSlots& slots_;
    GradientUndo& undo_;

    // What the stop bar's strip was last drawn from: the gallery is redrawn at every colour
    // edit, and the strip changes only with these.
    struct StripInputs {
        std::vector<ColorStop> stops;
        int pattern = 0;
        ColorSpace space = ColorSpace::Srgb;
        int width = 0;
        friend bool operator==(const StripInputs&, const StripInputs&) = default;
    };
    std::optional<StripInputs> stripDrawn_;
};

} // namespace tintlex
