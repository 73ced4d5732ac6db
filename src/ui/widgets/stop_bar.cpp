#include "ui/widgets/stop_bar.h"

#include "platform/qt_color.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tintlex {
namespace {

constexpr int HandleHalfWidth = 5;
constexpr double ArrowStep = 1.0;
constexpr double ShiftArrowStep = 10.0;

// The bar as a screen reader sees it: a slider whose value names the selected stop.
class StopBarAccessible : public QAccessibleWidget {
public:
    explicit StopBarAccessible(StopBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Value) {
            return widget()->property("stopDescription").toString();
        }
        return QAccessibleWidget::text(which);
    }
};

QAccessibleInterface* StopBarInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(StopBar::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new StopBarAccessible(static_cast<StopBar*>(object));
    }
    return nullptr;
}

} // namespace

StopBar::StopBar(QWidget* parent)
    : QWidget(parent), stops_{{Color::fromRgb(0, 0, 0), 0.0},
                              {Color::fromRgb(255, 255, 255), 100.0}} {
    setFocusPolicy(Qt::StrongFocus);
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(StopBarInterface);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    describe();
}

void StopBar::setStops(std::vector<ColorStop> stops) {
    if (stops.size() < static_cast<std::size_t>(FewestStops) ||
        stops.size() > static_cast<std::size_t>(MostStops)) {
        return; // not a gradient of stops: the bar keeps its own
    }
    std::stable_sort(stops.begin(), stops.end(), [](const ColorStop& a, const ColorStop& b) {
        return a.position < b.position;
    });
    if (stops == stops_) {
        return; // shown and described already
    }
    stops_ = std::move(stops);
    selected_ = std::min(selected_, static_cast<int>(stops_.size()) - 1);
    describe();
    update();
}

void StopBar::setSelected(int index) {
    if (index < 0 || index >= static_cast<int>(stops_.size())) {
        return;
    }
    selected_ = index;
    describe();
    update();
}

void StopBar::setSelectedColor(Color color) {
    stops_[static_cast<std::size_t>(selected_)].color = color;
    describe();
    update();
}

void StopBar::setStrip(std::vector<Color> colors) {
    strip_ = std::move(colors);
    update();
}

double StopBar::positionAt(double x) const {
    const int columns = std::max(stripWidth() - 1, 1);
    return std::clamp((x - Margin) * 100.0 / columns, 0.0, 100.0);
}

double StopBar::xOf(double position) const {
    const int columns = std::max(stripWidth() - 1, 1);
    return Margin + position * columns / 100.0;
}

Color StopBar::stripColorAt(double position) const {
    if (strip_.empty()) {
        // Before the program drew the strip: the nearest stop's colour.
        const auto nearest = std::min_element(
            stops_.begin(), stops_.end(), [position](const ColorStop& a, const ColorStop& b) {
                return std::abs(a.position - position) < std::abs(b.position - position);
            });
        return nearest->color;
    }
    const auto column = static_cast<std::size_t>(
        std::lround(position / 100.0 * static_cast<double>(strip_.size() - 1)));
    return strip_[std::min(column, strip_.size() - 1)];
}

std::optional<int> StopBar::handleAt(QPointF point) const {
    // The nearest handle within reach; of handles at one place the selected one, else the last
    // (the one drawn on top).
    std::optional<int> found;
    double nearest = HandleHalfWidth + 1.0;
    for (int i = 0; i < static_cast<int>(stops_.size()); ++i) {
        const double distance =
            std::abs(xOf(stops_[static_cast<std::size_t>(i)].position) - point.x());
        if (distance < nearest || (distance == nearest && found && *found != selected_)) {
            found = i;
            nearest = distance;
        }
    }
    // On the strip only the handle's own line picks it; elsewhere there a press adds a stop.
    if (point.y() < StripHeight && nearest > 2.0) {
        return std::nullopt;
    }
    return found;
}

bool StopBar::farOff(QPointF point) const {
    return point.y() < -RemoveDistance || point.y() > height() + RemoveDistance;
}

void StopBar::addStop(double position) {
    if (stops_.size() >= static_cast<std::size_t>(MostStops)) {
        return;
    }
    const ColorStop stop{stripColorAt(position), position};
    // After the stops at or before the place, so that it lands between its neighbours.
    const auto at = std::upper_bound(stops_.begin(), stops_.end(), position,
                                     [](double p, const ColorStop& s) { return p < s.position; });
    selected_ = static_cast<int>(at - stops_.begin());
    stops_.insert(at, stop);
    describe();
    update();
    Q_EMIT stopsEdited();
    Q_EMIT stopSelected(selected_);
}

void StopBar::removeSelected() {
    if (stops_.size() <= static_cast<std::size_t>(FewestStops)) {
        return;
    }
    stops_.erase(stops_.begin() + selected_);
    selected_ = std::min(selected_, static_cast<int>(stops_.size()) - 1);
    describe();
    update();
    Q_EMIT stopsEdited();
    Q_EMIT stopSelected(selected_);
}

void StopBar::moveSelected(double position) {
    position = std::clamp(position, 0.0, 100.0);
    auto index = static_cast<std::size_t>(selected_);
    if (stops_[index].position == position) {
        return;
    }
    stops_[index].position = position;
    // Passing a neighbour changes places with it; meeting one leaves the order as it was.
    while (index > 0 && stops_[index - 1].position > position) {
        std::swap(stops_[index - 1], stops_[index]);
        --index;
    }
    while (index + 1 < stops_.size() && stops_[index + 1].position < position) {
        std::swap(stops_[index + 1], stops_[index]);
        ++index;
    }
    const bool reordered = static_cast<int>(index) != selected_;
    selected_ = static_cast<int>(index);
    describe();
    update();
    Q_EMIT stopsEdited();
    if (reordered) {
        Q_EMIT stopSelected(selected_);
    }
}

void StopBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPointF point = event->position();
    if (const std::optional<int> handle = handleAt(point)) {
        selected_ = *handle;
        describe();
        update();
        Q_EMIT stopSelected(selected_);
    } else if (point.y() < StripHeight) {
        addStop(std::round(positionAt(point.x())));
    } else {
        return;
    }
    dragging_ = true;
    draggedOff_ = false;
}

void StopBar::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        return;
    }
    // Far off the bar the stop stays where it was, to be taken off there when the bar has more
    // than two.
    const QPointF point = event->position();
    const bool off = farOff(point);
    const bool removable = off && stops_.size() > static_cast<std::size_t>(FewestStops);
    if (removable != draggedOff_) {
        draggedOff_ = removable;
        update();
    }
    if (!off) {
        moveSelected(std::round(positionAt(point.x())));
    }
}

void StopBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) {
        return;
    }
    dragging_ = false;
    if (draggedOff_) {
        draggedOff_ = false;
        removeSelected();
    }
}

void StopBar::keyPressEvent(QKeyEvent* event) {
    const double step = event->modifiers().testFlag(Qt::ShiftModifier) ? ShiftArrowStep : ArrowStep;
    const double position = stops_[static_cast<std::size_t>(selected_)].position;
    const auto select = [this](int index) {
        if (index >= 0 && index < static_cast<int>(stops_.size()) && index != selected_) {
            setSelected(index);
            Q_EMIT stopSelected(selected_);
        }
    };
    switch (event->key()) {
    case Qt::Key_Left:
        moveSelected(position - step);
        break;
    case Qt::Key_Right:
        moveSelected(position + step);
        break;
    case Qt::Key_Home:
        moveSelected(0.0);
        break;
    case Qt::Key_End:
        moveSelected(100.0);
        break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        select(selected_ - 1);
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        select(selected_ + 1);
        break;
    case Qt::Key_Insert: {
        const auto index = static_cast<std::size_t>(selected_);
        const double next =
            index + 1 < stops_.size() ? stops_[index + 1].position : stops_[index].position;
        const double previous = index > 0 ? stops_[index - 1].position : position;
        // Halfway to the next stop; from the last, halfway back to the one before.
        addStop(index + 1 < stops_.size() ? (position + next) / 2 : (previous + position) / 2);
        break;
    }
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        removeSelected();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void StopBar::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    // Reaching the bar makes its selected stop the colour being edited.
    Q_EMIT stopSelected(selected_);
}

void StopBar::describe() {
    const ColorStop& stop = stops_[static_cast<std::size_t>(selected_)];
    setProperty("stopDescription", tr("%1 / %2: %3, %4 %")
                                       .arg(selected_ + 1)
                                       .arg(stops_.size())
                                       .arg(HashHexRgb(stop.color))
                                       .arg(stop.position));
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, property("stopDescription"));
        QAccessible::updateAccessibility(&changed);
    }
}

void StopBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const bool enabled = isEnabled();
    const QRect strip(Margin, 0, stripWidth(), StripHeight);
    // The strip: the gradient column by column (the stops' colours until it is drawn).
    for (int x = 0; x < strip.width(); ++x) {
        const double position = strip.width() > 1 ? x * 100.0 / (strip.width() - 1) : 0.0;
        QColor color = ToQColor(stripColorAt(position));
        if (!enabled) {
            color = QColor::fromHsl(color.hslHue(), color.hslSaturation() / 4, color.lightness());
        }
        painter.fillRect(strip.x() + x, strip.y(), 1, strip.height(), color);
    }
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(strip.adjusted(-1, 0, 0, -1));

    // The handles: a point up to the strip over a body in the stop's colour; the selected one
    // drawn last, with a thicker outline, and a focus frame while the bar has the focus.
    painter.setRenderHint(QPainter::Antialiasing);
    const auto drawHandle = [&](int i) {
        const ColorStop& stop = stops_[static_cast<std::size_t>(i)];
        const double x = xOf(stop.position);
        const double top = StripHeight + 1;
        const double bottom = height() - 2;
        QPainterPath handle;
        handle.moveTo(x, top);
        handle.lineTo(x + HandleHalfWidth, top + 5);
        handle.lineTo(x + HandleHalfWidth, bottom);
        handle.lineTo(x - HandleHalfWidth, bottom);
        handle.lineTo(x - HandleHalfWidth, top + 5);
        handle.closeSubpath();
        const bool chosen = i == selected_;
        QColor fill = ToQColor(stop.color);
        if (chosen && draggedOff_) {
            fill.setAlpha(80); // to be taken off when released
        }
        painter.setBrush(fill);
        painter.setPen(
            QPen(enabled ? palette().color(chosen ? QPalette::Highlight : QPalette::WindowText)
                         : palette().color(QPalette::Mid),
                 chosen ? 2.0 : 1.0));
        painter.drawPath(handle);
        if (chosen && hasFocus()) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(palette().color(QPalette::WindowText), 1.0, Qt::DotLine));
            painter.drawRect(QRectF(x - HandleHalfWidth - 2.5, top - 1.5, 2 * HandleHalfWidth + 5,
                                    bottom - top + 3));
        }
    };
    for (int i = 0; i < static_cast<int>(stops_.size()); ++i) {
        if (i != selected_) {
            drawHandle(i);
        }
    }
    drawHandle(selected_);
}

} // namespace tintlex
