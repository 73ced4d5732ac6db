#include "ui/windows/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>

namespace tintlex {

namespace {

QList<QRect> AvailableScreens() {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens << screen->availableGeometry();
    }
    return screens;
}

QRect FrameOf(const QWidget& window) {
    return {window.pos(), window.frameGeometry().size().expandedTo(window.size())};
}

void MoveTo(QWidget& window, QPoint place) {
    if (place != window.pos()) {
        window.move(place);
    }
}

qint64 OverlapArea(const QRect& one, const QRect& other) {
    const QRect common = one.intersected(other);
    return common.isEmpty() ? 0 : static_cast<qint64>(common.width()) * common.height();
}

// The screen that holds most of `frame`, the first when none holds any of it.
QRect ScreenOf(const QRect& frame, const QList<QRect>& screens) {
    QRect chosen = screens.first();
    qint64 mostArea = 0;
    for (const QRect& candidate : screens) {
        if (const qint64 area = OverlapArea(candidate, frame); area > mostArea) {
            mostArea = area;
            chosen = candidate;
        }
    }
    return chosen;
}

// `start` moved as little as needed to keep `length` within the screen's span, its start kept
// when it is longer.
int KeptWithin(int start, int length, int screenStart, int screenLength) {
    return std::clamp(start, screenStart, screenStart + std::max(0, screenLength - length));
}

// Both windows in a row along one axis (horizontal: main left, tool right; vertical: main
// above, tool below), centred on the screen when they fit, else at its two ends.
PairPlaces InARow(const QRect& main, const QRect& tool, const QRect& screen, int gap,
                  bool horizontal) {
    const auto along = [horizontal](const QRect& r) { return horizontal ? r.width() : r.height(); };
    const int screenStart = horizontal ? screen.x() : screen.y();
    const int screenLength = along(screen);
    const int total = along(main) + gap + along(tool);
    const int mainStart = screenStart + std::max(0, (screenLength - total) / 2);
    const int toolStart = std::max(mainStart, std::min(mainStart + along(main) + gap,
                                                       screenStart + screenLength - along(tool)));
    if (horizontal) {
        return {{mainStart, main.y()},
                {toolStart, KeptWithin(main.y(), tool.height(), screen.y(), screen.height())}};
    }
    return {{main.x(), mainStart},
            {KeptWithin(main.x(), tool.width(), screen.x(), screen.width()), toolStart}};
}

} // namespace

QPoint KeptOnScreen(const QRect& frame, const QList<QRect>& screens) {
    if (screens.isEmpty()) {
        return frame.topLeft();
    }
    const QRect screen = ScreenOf(frame, screens);
    return {KeptWithin(frame.x(), frame.width(), screen.x(), screen.width()),
            KeptWithin(frame.y(), frame.height(), screen.y(), screen.height())};
}

void KeepOnScreen(QWidget& window) {
    MoveTo(window, KeptOnScreen(FrameOf(window), AvailableScreens()));
}

PairPlaces PlacedApart(const QRect& mainFrame, const QRect& toolFrame, const QList<QRect>& screens,
                       int gap) {
    PairPlaces places{KeptOnScreen(mainFrame, screens), KeptOnScreen(toolFrame, screens)};
    if (screens.isEmpty()) {
        return places;
    }
    const QRect main(places.main, mainFrame.size());
    if (!main.intersects(QRect(places.tool, toolFrame.size()))) {
        return places;
    }
    if (places.main == mainFrame.topLeft() && places.tool == toolFrame.topLeft()) {
        return places; // on each other, and on screen, as the user left them
    }
    const QRect screen = ScreenOf(main, screens);
    const int besideY = KeptWithin(main.y(), toolFrame.height(), screen.y(), screen.height());
    const int besideX = KeptWithin(main.x(), toolFrame.width(), screen.x(), screen.width());
    const std::array<QPoint, 4> sides = {QPoint(main.right() + 1 + gap, besideY),
                                         QPoint(main.x() - gap - toolFrame.width(), besideY),
                                         QPoint(besideX, main.bottom() + 1 + gap),
                                         QPoint(besideX, main.y() - gap - toolFrame.height())};
    for (const QPoint side : sides) {
        if (screen.contains(QRect(side, toolFrame.size()))) {
            return {places.main, side};
        }
    }
    // No side has room: move both, the way that leaves the least of them overlapping.
    const auto overlap = [&](const PairPlaces& pair) {
        return OverlapArea(QRect(pair.main, mainFrame.size()), QRect(pair.tool, toolFrame.size()));
    };
    const QRect kept(places.main, mainFrame.size());
    const PairPlaces inARow = InARow(kept, QRect(places.tool, toolFrame.size()), screen, gap, true);
    const PairPlaces inAColumn =
        InARow(kept, QRect(places.tool, toolFrame.size()), screen, gap, false);
    return overlap(inAColumn) < overlap(inARow) ? inAColumn : inARow;
}

void PlaceApart(QWidget& main, QWidget& tool) {
    constexpr int gap = 16; // as the first start leaves between them
    const PairPlaces places = PlacedApart(FrameOf(main), FrameOf(tool), AvailableScreens(), gap);
    MoveTo(main, places.main);
    MoveTo(tool, places.tool);
}

} // namespace tintlex
