#pragma once

// The pattern gallery: the kind options, the thumbnails of the kind's patterns drawn in the
// current colours with a rim around the chosen one, and the rebuild that ends every colour,
// kind or pattern change.

namespace tintlex {

class MainController;

class PatternGallery {
public:
    explicit PatternGallery(MainController& main);

    /// Kind option `index` was chosen: show the kind's controls, then redraw.
    void onKindChosen(int index);
    /// Thumbnail `index` was clicked: it becomes the current kind's pattern.
    void onThumbnailClicked(int index);
    /// Redraws the thumbnails and rims, then rebuilds the preview or clears it.
    void DrawPatternGallery();

private:
    void DrawThumbnail(int t);

    MainController& main_;
};

} // namespace tintlex
