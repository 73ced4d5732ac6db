#include "ui/handlers/bar_dragging.h"

#include "core/color/rounding.h"
#include "core/editing/channel_math.h"
#include "ui/windows/main_window.h"

namespace tintlex {
namespace {

// Strip column x + 3 lies under bar column x.
constexpr float StripOffset = 3.0f;

} // namespace

BarDragging::BarDragging(MainWindow& form) : form_(form) {
    repeat_.setInterval(RepeatDelayMs);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(RepeatIntervalMs);
        Spin();
    });
}

void BarDragging::SetFromPosition(int channel, double position) {
    const int width = form_.channelBars[static_cast<std::size_t>(channel)]->innerSize().width();
    form_.channelFields[static_cast<std::size_t>(channel)]->setText(
        DecimalText(BarValueAt(channel, position, width)));
}

void BarDragging::onBarPressed(int index, int, int, float x, float) {
    dragging_ = true;
    SetFromPosition(index, x);
}

void BarDragging::onBarMoved(int index, int, int, float x, float) {
    const double position = RoundHalfEven(x);
    if (!dragging_) {
        return;
    }
    SetFromPosition(index, position < 0 ? 0.0 : position);
}

void BarDragging::onBarReleased(int, int, int, float, float) {
    dragging_ = false;
}

void BarDragging::onMarkerPressed(int index, int, int, float x, float) {
    dragging_ = true;
    SetFromPosition(index, x - StripOffset);
}

void BarDragging::onMarkerMoved(int index, int, int, float x, float) {
    const double position = RoundHalfEven(x - StripOffset);
    if (!dragging_) {
        return;
    }
    SetFromPosition(index, position < 0 ? 0.0 : position);
}

void BarDragging::onMarkerReleased(int, int, int, float, float) {
    dragging_ = false;
}

void BarDragging::onStepPressed(int index, int, int shift, float, float) {
    stepChannel_ = index / 2;
    step_ = (index % 2 == 0 ? -1 : 1) * (shift > 0 ? 10 : 1);
    Spin();
    repeat_.setInterval(RepeatDelayMs);
    repeat_.start();
}

void BarDragging::onStepReleased() {
    repeat_.stop();
    repeat_.setInterval(RepeatDelayMs);
}

void BarDragging::Spin() {
    QLineEdit* field = form_.channelFields[static_cast<std::size_t>(stepChannel_)];
    field->setText(DecimalText(step_ + FieldNumber(field->text())));
}

} // namespace tintlex
