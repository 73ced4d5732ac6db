#include "ui/windows/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tintlex {

QPoint KeptOnScreen(const QRect& frame, const QList<QRect>& screens) {
    if (screens.isEmpty()) {
        return frame.topLeft();
    }
    QRect screen = screens.first();
    qint64 mostArea = 0;
    for (const QRect& candidate : screens) {
        const QRect common = candidate.intersected(frame);
        const qint64 area = static_cast<qint64>(common.width()) * common.height();
        if (area > mostArea) {
            mostArea = area;
            screen = candidate;
        }
    }
    const auto keep = [](int start, int length, int screenStart, int screenLength) {
        const int last = screenStart + std::max(0, screenLength - length);
        return std::clamp(start, screenStart, last);
    };
    return {keep(frame.x(), frame.width(), screen.x(), screen.width()),
            keep(frame.y(), frame.height(), screen.y(), screen.height())};
}

void KeepOnScreen(QWidget& window) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens << screen->availableGeometry();
    }
    const QRect frame(window.pos(), window.frameGeometry().size().expandedTo(window.size()));
    const QPoint place = KeptOnScreen(frame, screens);
    if (place != window.pos()) {
        window.move(place);
    }
}

} // namespace tintlex
