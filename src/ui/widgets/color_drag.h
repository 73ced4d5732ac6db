#pragma once

// A colour dragged and dropped between the program's controls and other programs: what a drag
// carries, what a drop carries, and the drag itself.

#include <QColor>
#include <QMimeData>
#include <QPoint>
#include <memory>
#include <optional>

class QMouseEvent;
class QWidget;

namespace tintlex {

/// What a colour dragged from here carries: the colour itself (application/x-color) and its
/// text, "#RRGGBB", for programs that take text.
std::unique_ptr<QMimeData> ColorMimeData(const QColor& color);

/// The colour a drop carries: an opaque colour, or a text that names one as CSS does (or bare
/// RRGGBB); none otherwise, and none for a colour that is not opaque (its text is not read
/// instead).
std::optional<QColor> ColorOfMimeData(const QMimeData& data);

/// Drags `data` (a colour's, as ColorMimeData makes it) away from `source`, a chip of the
/// colour under the pointer, until it is dropped or given up.
void DragColorData(QWidget* source, std::unique_ptr<QMimeData> data);

/// Where the left button went down on something that can be dragged, until the pointer, that
/// button held, has moved far enough for a drag to start.
class DragStart {
public:
    /// A press: a left one is where a drag may start; any other forgets it.
    void pressed(const QMouseEvent& event);
    /// True once, at the move that starts the drag.
    bool startsAt(const QMouseEvent& event);
    /// No drag starts from the press (released, or pressed where nothing is to drag).
    void forget() { from_.reset(); }

private:
    std::optional<QPoint> from_;
};

} // namespace tintlex
