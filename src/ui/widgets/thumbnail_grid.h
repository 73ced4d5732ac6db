#pragma once

// The pattern gallery's frame and its thumbnails: three columns of rimmed thumbnails, one per
// pattern of the kind with the most. It works out which pattern a click or a key means: a
// click of the left button released over the thumbnail it was pressed on, or Space or Enter
// on the focused thumbnail, chooses that pattern; the arrows move the focus among the
// thumbnails shown.

#include "core/gradient/gradient_settings.h"
#include "ui/widgets/picture_box.h"

#include <QGroupBox>
#include <array>

namespace tintlex {

class ThumbnailGrid : public QGroupBox {
    Q_OBJECT

public:
    /// Thumbnails in a row; the arrows up and down move by a whole row.
    static constexpr int Columns = 3;

    /// The frame with its nine rimmed thumbnails in their places; the window gives the title.
    explicit ThumbnailGrid(QWidget* parent);

    /// Thumbnail `pattern`, drawn by the gallery's handler.
    PictureBox* thumbnail(int pattern) const {
        return thumbnails_[static_cast<std::size_t>(pattern)];
    }
    /// The rim around thumbnail `pattern`: it marks the chosen pattern and shows the focus.
    PictureBox* rim(int pattern) const { return rims_[static_cast<std::size_t>(pattern)]; }

Q_SIGNALS:
    /// Pattern `pattern` was chosen by a click on its thumbnail, or by Space or Enter.
    void patternChosen(int pattern);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool thumbnailKey(int pattern, int key);

    std::array<PictureBox*, MostPatterns> rims_{};
    std::array<PictureBox*, MostPatterns> thumbnails_{};
};

} // namespace tintlex
