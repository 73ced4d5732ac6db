#pragma once

// The readability fix: the button shown beside the contrast warning moves the gradient's
// lightness until every character reads on the background, or says why it cannot.

namespace tintlex {

class ColorSlots;
class MainWindow;
class PatternGallery;
class PreviewStrip;
struct Session;

class ContrastFix {
public:
    /// The fix working on `window` through the handlers it calls.
    ContrastFix(MainWindow& window, Session& session, PreviewStrip& preview, ColorSlots& slots,
                PatternGallery& gallery);

    /// Moves the gradient slots' lightness until every character reads on the background, and
    /// shows the result everywhere; when no lightness can, tells so on the button's tooltip.
    void makeReadable();

private:
    MainWindow& window_;
    Session& session_;
    PreviewStrip& preview_;
    ColorSlots& slots_;
    PatternGallery& gallery_;
};

} // namespace tintlex
