#pragma once

// The channel panel: per channel of the current slot a name, a field holding its number, a bar
// with the marker strip below it, and a step button either side of the field. It takes its
// fields' and step buttons' keys, presses and focus and tells what they mean for a channel:
// only digits reach a field, the arrows up and down step it, a press of any mouse button on a
// step button steps it until released. The bars and marker strips forward their pointer in
// the channel's terms.

#include "core/editing/channel_math.h"
#include "ui/widgets/picture_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace tintlex {

class ChannelPanel : public QWidget {
    Q_OBJECT

public:
    /// Step buttons: a decrease and an increase per channel, decrease of channel k at 2k.
    static constexpr int StepButtonCount = 2 * ChannelCount;

    /// The panel with each channel's controls in their places, the fields at 0.
    explicit ChannelPanel(QWidget* parent);

    // The controls by channel.
    std::array<QLabel*, ChannelCount> names{};
    std::array<QLineEdit*, ChannelCount> fields{};
    std::array<PictureBox*, ChannelCount> bars{};
    std::array<PictureBox*, ChannelCount> markers{};
    std::array<QPushButton*, StepButtonCount> stepButtons{};

Q_SIGNALS:
    /// The text of `channel`'s field changed, typed or written by the program.
    void channelEdited(Channel channel);
    /// `channel`'s field took the focus; by a click, told once more when the press is done.
    void channelFocused(Channel channel);
    /// Up (`direction` 1) or down (-1) was pressed in `channel`'s field, with `modifiers`.
    void stepped(Channel channel, int direction, Qt::KeyboardModifiers modifiers);
    /// A mouse button went down on one of `channel`'s step buttons: -1 the decrease, 1 the
    /// increase.
    void stepPressed(Channel channel, int direction, Qt::KeyboardModifiers modifiers);
    /// The mouse button held on a step button came up.
    void stepReleased();
    /// The pointer on `channel`'s bar, at `position` in its drawing area: a press, a move
    /// (while a button pressed on it is held or while it only passes over) and a release.
    void barPressed(Channel channel, QPointF position);
    void barMoved(Channel channel, QPointF position);
    void barReleased();
    /// The same on the marker strip below `channel`'s bar.
    void markerPressed(Channel channel, QPointF position);
    void markerMoved(Channel channel, QPointF position);
    void markerReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fieldEvent(Channel channel, QEvent* event);
    void stepButtonEvent(int index, const QEvent* event);
};

} // namespace tintlex
