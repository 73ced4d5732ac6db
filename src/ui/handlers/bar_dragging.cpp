#include "ui/handlers/bar_dragging.h"

#include "core/color/rounding.h"
#include "core/editing/channel_math.h"
#include "ui/windows/main_window.h"

namespace tintlex {
namespace {

// Strip column x + 3 lies under bar column x.
constexpr float StripOffset = 3.0f;

// The pointer's column, in single precision as it has always been taken: the strip's offset
// is taken away in single precision too.
float PointerX(QPointF position) {
    return static_cast<float>(position.x());
}

} // namespace

BarDragging::BarDragging(MainWindow& window) : window_(window) {
    repeat_.setInterval(RepeatDelayMs);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(RepeatIntervalMs);
        spin();
    });
}

void BarDragging::setFromPosition(Channel channel, double position) {
    const int width = window_.channelBars[static_cast<std::size_t>(channel)]->innerSize().width();
    window_.channelFields[static_cast<std::size_t>(channel)]->setText(
        DecimalText(BarValueAt(channel, position, width)));
}

void BarDragging::onBarPressed(Channel channel, QPointF position) {
    dragging_ = true;
    setFromPosition(channel, PointerX(position));
}

void BarDragging::onBarMoved(Channel channel, QPointF position) {
    const double at = RoundHalfEven(PointerX(position));
    if (!dragging_) {
        return;
    }
    setFromPosition(channel, at < 0 ? 0.0 : at);
}

void BarDragging::onBarReleased() {
    dragging_ = false;
}

void BarDragging::onMarkerPressed(Channel channel, QPointF position) {
    dragging_ = true;
    setFromPosition(channel, PointerX(position) - StripOffset);
}

void BarDragging::onMarkerMoved(Channel channel, QPointF position) {
    const double at = RoundHalfEven(PointerX(position) - StripOffset);
    if (!dragging_) {
        return;
    }
    setFromPosition(channel, at < 0 ? 0.0 : at);
}

void BarDragging::onMarkerReleased() {
    dragging_ = false;
}

void BarDragging::onStepPressed(Channel channel, int direction, Qt::KeyboardModifiers modifiers) {
    stepChannel_ = channel;
    step_ = direction * ChannelStep(modifiers);
    spin();
    repeat_.setInterval(RepeatDelayMs);
    repeat_.start();
}

void BarDragging::onStepReleased() {
    repeat_.stop();
    repeat_.setInterval(RepeatDelayMs);
}

void BarDragging::spin() {
    QLineEdit* field = window_.channelFields[static_cast<std::size_t>(stepChannel_)];
    field->setText(DecimalText(step_ + FieldNumber(field->text())));
}

} // namespace tintlex
