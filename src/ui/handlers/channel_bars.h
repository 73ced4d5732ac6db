#pragma once

// The six channel bars: what the colour would become if only that channel changed, with a
// marker at the channel's value in the strip under each bar.

#include <QImage>

namespace tintlex {

class ChannelFields;
class ColorSlots;
class MainWindow;

class ChannelBars {
public:
    ChannelBars(MainWindow& window, ChannelFields& fields, ColorSlots& slots);

    /// The 7 x 5 marker: a hollow triangle pointing up, black on the button face.
    static QImage markerImage(const QColor& background);

    /// Draws the marker picture the strips copy from.
    void drawMarker();
    /// Repaints all six bars and markers from the fields, and the caption tooltips.
    void drawChannelBars();

private:
    void drawBar(int k);
    void drawStrip(int k);

    MainWindow& window_;
    ChannelFields& fields_;
    ColorSlots& slots_;
};

} // namespace tintlex
