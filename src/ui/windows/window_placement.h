#pragma once

// Keeping a window where it can be seen: on the screen that holds most of it, whatever the
// stored position or the scale factor.

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace tintlex {

/// Where a window of `frame` goes so that it lies on the screen (of `screens`, their available
/// areas) that holds most of it, or the first screen when none holds any: moved only as far as
/// needed, its top left corner kept on the screen when it is larger than the screen.
QPoint KeptOnScreen(const QRect& frame, const QList<QRect>& screens);

/// Moves the window onto the screens the desktop has now, as above.
void KeepOnScreen(QWidget& window);

/// Places of a window and of its tool window (the palette) that keep both on the screens and
/// apart where there is room.
struct PairPlaces {
    QPoint main;
    QPoint tool;
    friend bool operator==(const PairPlaces&, const PairPlaces&) = default;
};

/// Each window kept on screen as KeptOnScreen keeps it; when that (or the places given, for
/// a first start) leaves them on each other, but not where both lay wholly on screen as the
/// user left them, the tool
/// window goes beside the main window (right, left, below or above it, `gap` pixels away: the
/// first side where it fits on the main window's screen); when it fits on no side, both move to
/// lie side by side, or one above the other, on that screen; when even that leaves them
/// overlapping (a small or scaled screen), they go to opposite edges, whichever way overlaps
/// the least. The tool window stays above its owner, so all of it shows.
PairPlaces PlacedApart(const QRect& mainFrame, const QRect& toolFrame, const QList<QRect>& screens,
                       int gap);

/// Moves the main window and its tool window onto the screens the desktop has now and apart
/// from each other, as above.
void PlaceApart(QWidget& main, QWidget& tool);

} // namespace tintlex
