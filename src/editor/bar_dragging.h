#pragma once

// Setting a channel with the mouse: pressing and dragging along a bar or the marker strip
// under it, and the small step buttons beside each field, which repeat while held.

#include <QObject>
#include <QTimer>

namespace tintlex {

class MainController;

class BarDragging : public QObject {
    Q_OBJECT

public:
    /// A held step button repeats after this long, then at the short interval.
    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 16;

    explicit BarDragging(MainController& main);

    bool dragging() const { return BarDragging_; }

    void grade_bar_MouseDown(int index, int button, int shift, float x, float y);
    void grade_bar_MouseMove(int index, int button, int shift, float x, float y);
    void grade_bar_MouseUp(int index, int button, int shift, float x, float y);
    void grade_cursor_MouseDown(int index, int button, int shift, float x, float y);
    void grade_cursor_MouseMove(int index, int button, int shift, float x, float y);
    void grade_cursor_MouseUp(int index, int button, int shift, float x, float y);
    /// Steps the button's channel once and starts the repeat.
    void Command3_MouseDown(int index, int button, int shift, float x, float y);
    /// Stops the repeat.
    void Command3_MouseUp();

private:
    void SetFromPosition(int channel, double position);
    void Spin();

    MainController& main_;
    bool BarDragging_ = false;
    int SpinChannel = 0;
    int SpinStep = 0;
    QTimer repeat_;
};

} // namespace tintlex
