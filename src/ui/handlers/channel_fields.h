#pragma once

// The six channel fields: red, green, blue, hue, saturation and value of the current slot.
// Whatever changes a field's text runs its change handling, which keeps both sides and
// everything drawn from them in step.

#include "core/editing/channel_math.h"

#include <Qt>

class QString;

namespace tintlex {

class ChannelBars;
class ColorSlots;
class MainWindow;
class PatternGallery;
struct Session;

class ChannelFields {
public:
    ChannelFields(MainWindow& window, Session& session, ColorSlots& slots, ChannelBars& bars,
                  PatternGallery& gallery);

    /// The number a field holds.
    double number(int index) const;
    /// The field's number rounded to a whole number (halves to even), as the conversions and
    /// bars take it; the fields hold values within their ranges.
    int rounded(int index) const;

    /// The change handling of field `index`.
    void onChannelEdited(Channel channel);
    /// The arrow up (`direction` 1) or down (-1) in field `index`: steps it by 1, or 10 with
    /// Shift, Ctrl or Alt held.
    void onChannelStepped(Channel channel, int direction, Qt::KeyboardModifiers modifiers);
    /// Selects the value so that typing replaces it.
    void onChannelFocused(Channel channel);
    /// Sets the text of field `index` without running its change handling.
    void setTextQuietly(int index, const QString& text);

private:
    void setText(int index, double number);

    MainWindow& window_;
    Session& session_;
    ColorSlots& slots_;
    ChannelBars& bars_;
    PatternGallery& gallery_;
    bool syncing_ = false; // fields are being set by the program: their changes are not edits
};

} // namespace tintlex
