#pragma once

// The stop bar: the stops kind's gradient drawn as a strip, with a handle under it for each
// colour stop. It keeps the stops and which one is selected, and works out what the mouse and
// the keys do to them:
//   - a press on a handle selects it, and a drag moves it along the strip; a drag off the bar
//     (well above or below it) removes it when released there;
//   - a press on the strip away from any handle adds a stop there, in the colour the strip shows
//     at that place, and it can be dragged at once;
//   - the left and right arrows move the selected stop by 1 % (with Shift by 10 %), Home and End
//     to 0 and 100 %; up and down (or Page Up and Page Down) select the previous or next stop;
//     Insert adds a stop halfway to the next one; Delete and Backspace remove the selected one.
// There are never fewer than two stops nor more than sixteen, and they stay in the order of
// their positions (stops at one position keep the order they had: a hard edge).

#include "core/color/color.h"
#include "core/gradient/color_stops.h"

#include <QWidget>
#include <optional>
#include <vector>

namespace tintlex {

class StopBar : public QWidget {
    Q_OBJECT

public:
    /// Height of the gradient strip; the handles lie below it.
    static constexpr int StripHeight = 14;
    /// Room left and right of the strip, so that a handle at 0 or 100 % is whole.
    static constexpr int Margin = 6;
    /// How far beyond the bar a dragged handle is taken off.
    static constexpr int RemoveDistance = 24;

    explicit StopBar(QWidget* parent);

    const std::vector<ColorStop>& stops() const { return stops_; }
    /// Takes these stops (2 to 16, in order); the selection stays where it was or the last one.
    void setStops(std::vector<ColorStop> stops);
    /// The selected stop's index.
    int selected() const { return selected_; }
    void setSelected(int index);
    Color selectedColor() const { return stops_[static_cast<std::size_t>(selected_)].color; }
    /// Gives the selected stop another colour, as the colour controls edit it.
    void setSelectedColor(Color color);

    /// The colours the strip shows, one per pixel column of the strip: the gradient as the
    /// program draws it (it depends on the pattern and the colour space, which the bar does not
    /// know). The stops' own colours are used until the first call.
    void setStrip(std::vector<Color> colors);
    /// The colours last given by setStrip (none before the first call).
    const std::vector<Color>& strip() const { return strip_; }
    /// Pixel columns of the strip.
    int stripWidth() const { return width() - 2 * Margin; }

    /// The position in percent that a point of the widget stands for, held within 0 to 100.
    double positionAt(double x) const;
    /// Where on the widget a position is drawn.
    double xOf(double position) const;

Q_SIGNALS:
    /// A stop was added, moved, removed or given another colour by the user.
    void stopsEdited();
    /// The user selected stop `index` (also as they add, press or move it).
    void stopSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::optional<int> handleAt(QPointF point) const;
    Color stripColorAt(double position) const;
    bool farOff(QPointF point) const;
    void addStop(double position);
    void removeSelected();
    void moveSelected(double position);
    void describe();

    std::vector<ColorStop> stops_;
    std::vector<Color> strip_;
    int selected_ = 0;
    bool dragging_ = false;
    bool draggedOff_ = false;
};

} // namespace tintlex
