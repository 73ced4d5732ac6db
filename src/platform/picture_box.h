#pragma once

// A drawing surface of the windows: a background colour, an optional sunken 3-D border and a
// kept image that is shown again after every repaint. Children (the preview labels) live in
// its inner area, clipped to it.

#include <QImage>
#include <QWidget>

namespace tintlex {

class PictureBox : public QWidget {
    Q_OBJECT

public:
    enum class Border { None, Sunken };

    /// Width of the sunken border in pixels.
    static constexpr int SunkenWidth = 2;

    PictureBox(Border border, QWidget* parent);

    QColor background() const { return background_; }
    /// Sets the background colour and repaints.
    void setBackground(const QColor& colour);

    /// The drawing area: the widget less its border.
    QSize innerSize() const;
    /// The widget that holds the children of the drawing area, placed inside the border.
    QWidget* client() const { return client_; }

    /// The kept image, the size of the drawing area; cleared to the background when the size
    /// changes. Draw into it, then call refresh().
    QImage& image();
    /// Shows what was drawn into the kept image.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int borderWidth() const { return border_ == Border::Sunken ? SunkenWidth : 0; }

    Border border_;
    QColor background_;
    QImage image_;
    QWidget* client_;
};

} // namespace tintlex
