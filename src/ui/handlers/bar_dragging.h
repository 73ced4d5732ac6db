#pragma once

// Setting a channel with the mouse: pressing and dragging along a bar or the marker strip
// under it, and the small step buttons beside each field, which repeat while held.

#include <QObject>
#include <QTimer>

namespace tintlex {

class MainWindow;

class BarDragging : public QObject {
    Q_OBJECT

public:
    /// A held step button repeats after this long, then at the short interval.
    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 16;

    explicit BarDragging(MainWindow& form);

    bool dragging() const { return dragging_; }

    void onBarPressed(int index, int button, int shift, float x, float y);
    void onBarMoved(int index, int button, int shift, float x, float y);
    void onBarReleased(int index, int button, int shift, float x, float y);
    void onMarkerPressed(int index, int button, int shift, float x, float y);
    void onMarkerMoved(int index, int button, int shift, float x, float y);
    void onMarkerReleased(int index, int button, int shift, float x, float y);
    /// Steps the button's channel once and starts the repeat.
    void onStepPressed(int index, int button, int shift, float x, float y);
    /// Stops the repeat.
    void onStepReleased();

private:
    void SetFromPosition(int channel, double position);
    void Spin();

    MainWindow& form_;
    bool dragging_ = false;
    int stepChannel_ = 0;
    int step_ = 0;
    QTimer repeat_;
};

} // namespace tintlex
