#include "ui/handlers/pattern_gallery.h"

#include "app/main_controller.h"
#include "core/gradient/thumbnails.h"
#include "platform/qt_color.h"
#include "platform/system_colors.h"
#include "ui/windows/main_window.h"

#include <QPainter>
#include <iterator>

namespace tintlex {

PatternGallery::PatternGallery(MainController& main) : main_(main) {}

void PatternGallery::onKindChosen(int index) {
    MainWindow& form = main_.form();
    const bool hasMiddle = index != TwoColor;
    form.slotRims[SlotMiddle]->setVisible(hasMiddle);
    form.swapButtons[0]->setVisible(hasMiddle);
    form.swapButtons[1]->setVisible(hasMiddle);
    form.galleryFrame->setTitle(index == Alternate ? QStringLiteral("交互ﾊﾟﾀｰﾝ")
                                                   : QStringLiteral("ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ"));
    if (index == TwoColor && main_.session().CurrentSlot == SlotMiddle) {
        main_.slots().SelectSlot(SlotBackground);
    }
    DrawPatternGallery();
}

void PatternGallery::onThumbnailClicked(int index) {
    const GradientKind kind = main_.form().kind();
    main_.session().patternByKind[kind] = static_cast<std::int16_t>(index);
    DrawPatternGallery();
}

void PatternGallery::DrawPatternGallery() {
    MainWindow& form = main_.form();
    const GradientKind kind = main_.form().kind();
    const int shown = ThumbnailCount(kind);
    for (int t = 0; t < std::ssize(form.thumbnailRims); ++t) {
        PictureBox* rim = form.thumbnailRims[static_cast<std::size_t>(t)];
        rim->setBackground(SystemColorOf(SystemColor::ButtonFace));
        rim->setVisible(t < shown);
    }
    // A pattern beyond the kind's thumbnails rims a hidden one; one beyond all nine, none.
    const int pattern = main_.session().patternByKind[kind];
    if (pattern >= 0 && pattern < 9) {
        form.thumbnailRims[static_cast<std::size_t>(pattern)]->setBackground(
            SystemColorOf(SystemColor::WindowFrame));
    }
    for (int t = 0; t < shown; ++t) {
        DrawThumbnail(t);
    }
    main_.preview().ApplyRefreshRule();
}

void PatternGallery::DrawThumbnail(int t) {
    const GradientKind kind = main_.form().kind();
    const ColorSlots& slots = main_.slots();
    const std::vector<ColorRef> bands =
        ThumbnailBands(kind, t, slots.SlotColor(SlotLeft), slots.SlotColor(SlotRight),
                       slots.SlotColor(SlotMiddle));
    PictureBox* thumbnail = main_.form().thumbnails[static_cast<std::size_t>(t)];
    QImage& image = thumbnail->image();
    QPainter painter(&image);
    const int width = BandWidth(kind);
    for (std::size_t k = 0; k < bands.size(); ++k) {
        painter.fillRect(static_cast<int>(k) * width, 0, width, image.height(), ToQColor(bands[k]));
    }
    painter.end();
    thumbnail->refresh();
}

} // namespace tintlex
