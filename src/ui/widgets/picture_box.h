#pragma once

// A drawing surface of the windows: a background colour, an optional sunken 3-D border and a
// kept image that is shown again after every repaint. Children (the preview labels) live in
// its inner area, clipped to it.

#include "core/color/color.h"

#include <QAccessible>
#include <QImage>
#include <QWidget>
#include <optional>
#include <span>

namespace tintlex {

class PictureBox : public QWidget {
    Q_OBJECT

public:
    enum class Border { None, Sunken };

    /// Width of the sunken border in pixels.
    static constexpr int SunkenWidth = 2;

    PictureBox(Border border, QWidget* parent);

    QColor background() const;
    /// Sets the background colour and repaints.
    void setBackground(const QColor& color);

    /// The drawing area: the widget less its border.
    QSize innerSize() const;
    /// The widget that holds the children of the drawing area, placed inside the border.
    QWidget* client() const { return client_; }

    /// The kept image, the size of the drawing area; cleared to the background when the size
    /// changes. Draw into it, then call refresh().
    QImage& image();
    /// Paints `colors` into the kept image side by side from its left edge, each a band
    /// `bandWidth` columns wide over its whole height, the last cut at the right edge; the
    /// columns past the bands are left as they are. (The bars and thumbnails, redrawn at every
    /// colour edit, in place of a painter's rectangle per band.)
    void paintBands(std::span<const Color> colors, int bandWidth);
    /// Shows what was drawn into the kept image.
    void refresh();

    /// What a screen reader is told the box is, and the value it shows (a colour, a channel's
    /// number, whether a pattern is chosen). A button, radio button or slider is one control,
    /// without children in the reader's tree.
    void setAccessibleRole(QAccessible::Role role) { accessibleRole_ = role; }
    QAccessible::Role accessibleRole() const { return accessibleRole_; }
    void setAccessibleValue(const QString& value);
    const QString& accessibleValue() const { return accessibleValue_; }
    /// Whether a radio button box is the checked one.
    void setAccessibleChecked(bool checked);
    bool accessibleChecked() const { return accessibleChecked_; }
    /// The range of a slider box's value, its number: the reader's value interface.
    void setAccessibleRange(int minimum, int maximum) {
        accessibleMinimum_ = minimum;
        accessibleMaximum_ = maximum;
    }
    int accessibleMinimum() const { return accessibleMinimum_; }
    int accessibleMaximum() const { return accessibleMaximum_; }

    /// Makes the box take the keyboard focus; its rim, `focusRim`, shows a frame while it has
    /// it (drawn on the rim's outer pixels, which the box leaves free).
    void takeFocusShownBy(PictureBox* focusRim);

Q_SIGNALS:
    // The pointer's position is in the drawing area's pixels (the border left out). A box
    // pressed keeps receiving moves while the button is held, also outside it.
    /// A mouse button went down on the box.
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);
    /// The pointer moved over the box, or anywhere while a button pressed on it is held;
    /// `buttons` are those held (none while the pointer only passes over).
    void moved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF position);
    /// A mouse button pressed on the box came up, over the box or not.
    void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointF drawingPosition(const QMouseEvent* event) const;
    int borderWidth() const { return border_ == Border::Sunken ? SunkenWidth : 0; }

    Border border_;
    std::optional<QColor> background_; // none: the button face, as the palette has it now
    QImage image_;
    QWidget* client_;
    PictureBox* focusRim_ = nullptr; // shows this box's focus
    QAccessible::Role accessibleRole_ = QAccessible::Graphic;
    QString accessibleValue_;
    bool accessibleChecked_ = false;
    int accessibleMinimum_ = 0;
    int accessibleMaximum_ = 0;
    QWidget* focusShown_ = nullptr; // whose focus this box shows
};

} // namespace tintlex
