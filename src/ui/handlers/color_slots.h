#pragma once

// The four colour slots: the swatches and their captions, making a slot current, random
// colours, the swap buttons, and the external colour input.

#include "core/color/color.h"

#include <Qt>

namespace tintlex {

class ChannelBars;
class ChannelFields;
class MainWindow;
class PatternGallery;
struct Session;

class ColorSlots {
public:
    ColorSlots(MainWindow& window, Session& session, ChannelFields& fields, ChannelBars& bars,
               PatternGallery& gallery);

    /// The colour a slot's swatch holds.
    Color slotColor(int slot) const;
    /// Paints a slot's swatch; callers follow with SelectSlot.
    void setSlotColor(int slot, Color color);

    /// Makes a slot current and loads its colour into the channel fields and bars.
    void selectSlot(int slot);
    /// Makes the stop bar's stop `index` the colour being edited, as selectSlot does a slot's.
    void selectStop(int index);
    /// Loads the colour being edited (the current slot's or stop's) into the channels afresh.
    void selectCurrent();
    /// The colour being edited: the current slot's, or the selected stop's.
    Color currentColor() const;
    /// Gives the colour being edited another colour; callers follow with selectCurrent.
    void setCurrentColor(Color color);
    /// A press on a swatch or its caption: the left button selects, the others fill the three
    /// gradient slots with random colours first.
    void onSwatchPressed(int index, Qt::MouseButton button);
    /// A colour dropped on slot `index`: the slot becomes the one edited and takes the colour,
    /// as a colour taken from the palette window goes in.
    void onColorDropped(int index, Color color);
    /// Swaps left and middle (0), middle and right (1), or left and right (2).
    void swapColors(int index);
    /// A colour handed in by another program.
    void onExternalColor();
    /// Gives each caption the colour that stands out on its swatch.
    void recolorCaptions();
    /// Draws the slots' rims again, the current one marked, in the palette's colours.
    void redrawRims();

private:
    void loadIntoChannels(Color color);
    void rimSlots(int current);

    MainWindow& window_;
    Session& session_;
    ChannelFields& fields_;
    ChannelBars& bars_;
    PatternGallery& gallery_;
};

} // namespace tintlex
