#include "ui/widgets/thumbnail_grid.h"

#include "ui/widgets/accessible_tree.h"
#include "ui/widgets/arrow_focus.h"
#include "ui/widgets/placing.h"

#include <QKeyEvent>

namespace tintlex {
namespace {

// The gallery as a screen reader sees it: a group named by its title, holding the thumbnails
// (their rims only frame them).
class ThumbnailGridAccessible : public TreeAccessible {
public:
    explicit ThumbnailGridAccessible(ThumbnailGrid* grid)
        : TreeAccessible(grid, QAccessible::Grouping), grid_(grid) {}

    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Name && grid_->accessibleName().isEmpty()) {
            return grid_->title();
        }
        return TreeAccessible::text(which);
    }

private:
    ThumbnailGrid* grid_;
};

QAccessibleInterface* ThumbnailGridInterface(QWidget* widget) {
    return new ThumbnailGridAccessible(static_cast<ThumbnailGrid*>(widget));
}

} // namespace

ThumbnailGrid::ThumbnailGrid(QWidget* parent) : QGroupBox(parent) {
    RegisterAccessible(staticMetaObject, ThumbnailGridInterface);
    for (int t = 0; t < MostPatterns; ++t) {
        PictureBox* rim = Named(Placed(new PictureBox(PictureBox::Border::None, this),
                                       8 + 72 * (t % Columns), 16 + 24 * (t / Columns), 72, 24),
                                QStringLiteral("thumbnailRims"), t);
        PictureBox* thumbnail =
            Named(Placed(new PictureBox(PictureBox::Border::Sunken, rim), 2, 2, 68, 20),
                  QStringLiteral("thumbnails"), t);
        FoldForScreenReaders(rim);
        rims_[static_cast<std::size_t>(t)] = rim;
        thumbnails_[static_cast<std::size_t>(t)] = thumbnail;
    }
    for (int t = 0; t < MostPatterns; ++t) {
        PictureBox* thumbnail = thumbnails_[static_cast<std::size_t>(t)];
        thumbnail->takeFocusShownBy(rims_[static_cast<std::size_t>(t)]);
        thumbnail->setAccessibleRole(QAccessible::RadioButton);
        thumbnail->installEventFilter(this); // its keys
        connect(
            thumbnail, &PictureBox::released, this,
            [this, t, thumbnail](Qt::MouseButton button, Qt::KeyboardModifiers, QPointF position) {
                // Back in the thumbnail's own pixels, in single precision as the position
                // has always been taken.
                const QPointF inWidget(static_cast<float>(position.x()) + PictureBox::SunkenWidth,
                                       static_cast<float>(position.y()) + PictureBox::SunkenWidth);
                if (button == Qt::LeftButton && QRectF(thumbnail->rect()).contains(inWidget)) {
                    Q_EMIT patternChosen(t);
                }
            });
    }
}

bool ThumbnailGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (int t = 0; t < MostPatterns; ++t) {
            if (watched == thumbnails_[static_cast<std::size_t>(t)]) {
                return thumbnailKey(t, static_cast<QKeyEvent*>(event)->key());
            }
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

bool ThumbnailGrid::thumbnailKey(int pattern, int key) {
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT patternChosen(pattern);
        return true;
    case Qt::Key_Left:
        MoveFocusAlong(thumbnails_, pattern, -1);
        return true;
    case Qt::Key_Right:
        MoveFocusAlong(thumbnails_, pattern, 1);
        return true;
    case Qt::Key_Up:
        MoveFocusAlong(thumbnails_, pattern, -Columns);
        return true;
    case Qt::Key_Down:
        MoveFocusAlong(thumbnails_, pattern, Columns);
        return true;
    default:
        return false;
    }
}

} // namespace tintlex
