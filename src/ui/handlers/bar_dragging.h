#pragma once

// Setting a channel with the mouse: pressing and dragging along a bar or the marker strip
// under it, and the small step buttons beside each field, which repeat while held.

#include "core/editing/channel_math.h"

#include <QObject>
#include <QPointF>
#include <QTimer>

namespace tintlex {

class MainWindow;

class BarDragging : public QObject {
    Q_OBJECT

public:
    /// A held step button repeats after this long, then at the short interval.
    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 16;

    explicit BarDragging(MainWindow& window);

    bool dragging() const { return dragging_; }

    // A press or a move at `position` in a bar's (or its marker strip's) drawing area.
    void onBarPressed(Channel channel, QPointF position);
    void onBarMoved(Channel channel, QPointF position);
    void onBarReleased();
    void onMarkerPressed(Channel channel, QPointF position);
    void onMarkerMoved(Channel channel, QPointF position);
    void onMarkerReleased();
    /// A step button of `channel` went down: steps it once in `direction` (-1 or 1), by 10
    /// with Shift, Ctrl or Alt held, and starts the repeat.
    void onStepPressed(Channel channel, int direction, Qt::KeyboardModifiers modifiers);
    /// Stops the repeat.
    void onStepReleased();

private:
    void setFromPosition(Channel channel, double position);
    void spin();

    MainWindow& window_;
    bool dragging_ = false;
    int stepChannel_ = 0;
    int step_ = 0;
    QTimer repeat_;
};

} // namespace tintlex
