#include "ui/widgets/event_hooks.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace tintlex {

namespace {

/// Watches its parent widget and hands the events asked for to a function.
class EventHook : public QObject {
public:
    using Handler = std::function<bool(QEvent* event)>;

    EventHook(QWidget* widget, Handler handler) : QObject(widget), handler_(std::move(handler)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == parent() && handler_(event);
    }

private:
    Handler handler_;
};

} // namespace

void OnFocusIn(QWidget* widget, std::function<void()> action) {
    new EventHook(widget, [widget, action = std::move(action)](QEvent* event) {
        if (event->type() == QEvent::FocusIn) {
            action();
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
                QTimer::singleShot(0, widget, action);
            }
        }
        return false;
    });
}

void FilterKeys(QWidget* widget, std::function<bool(const QKeyEvent& key)> swallow) {
    new EventHook(widget, [swallow = std::move(swallow)](QEvent* event) {
        return event->type() == QEvent::KeyPress && swallow(*static_cast<QKeyEvent*>(event));
    });
}

} // namespace tintlex
