#include "ui/handlers/pattern_gallery.h"

#include "core/gradient/thumbnails.h"
#include "core/session/session.h"
#include "platform/qt_color.h"
#include "platform/system_colors.h"
#include "ui/handlers/color_slots.h"
#include "ui/handlers/preview_strip.h"
#include "ui/windows/main_window.h"

#include <QCoreApplication>
#include <QPainter>
#include <iterator>

namespace tintlex {

PatternGallery::PatternGallery(MainWindow& form, Session& session, PreviewStrip& preview,
                               ColorSlots& slots)
    : form_(form), session_(session), preview_(preview), slots_(slots) {}

void PatternGallery::SelectKind(int kind) {
    QAbstractButton* option = form_.kindGroup->button(kind);
    if (option->isChecked()) {
        onKindChosen(kind);
    } else {
        option->setChecked(true); // runs the handler
    }
}

void PatternGallery::onKindChosen(int index) {
    MainWindow& form = form_;
    const bool hasMiddle = index != TwoColor;
    form.slotRims[SlotMiddle]->setVisible(hasMiddle);
    form.swapButtons[MainWindow::SwapLeftMiddle]->setVisible(hasMiddle);
    form.swapButtons[MainWindow::SwapMiddleRight]->setVisible(hasMiddle);
    form.galleryFrame->setTitle(index == Alternate
                                    ? QCoreApplication::translate("tintlex", "交互ﾊﾟﾀｰﾝ")
                                    : QCoreApplication::translate("tintlex", "ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ"));
    for (int t = 0; t < std::ssize(form.thumbnails); ++t) {
        form.thumbnails[static_cast<std::size_t>(t)]->setAccessibleName(
            QCoreApplication::translate("tintlex", "%1 パターン %2")
                .arg(form.kindButtons[static_cast<std::size_t>(index)]->text())
                .arg(t + 1));
    }
    if (index == TwoColor && session_.currentSlot == SlotMiddle) {
        slots_.SelectSlot(SlotBackground);
    }
    DrawPatternGallery();
}

void PatternGallery::onThumbnailClicked(int index) {
    const GradientKind kind = form_.kind();
    session_.patternByKind[kind] = static_cast<std::int16_t>(index);
    DrawPatternGallery();
}

void PatternGallery::DrawPatternGallery() {
    MainWindow& form = form_;
    const GradientKind kind = form_.kind();
    const int shown = ThumbnailCount(kind);
    for (int t = 0; t < std::ssize(form.thumbnailRims); ++t) {
        PictureBox* rim = form.thumbnailRims[static_cast<std::size_t>(t)];
        rim->setBackground(SystemColorOf(SystemColor::ButtonFace));
        rim->setVisible(t < shown);
    }
    // A pattern beyond the kind's thumbnails rims a hidden one; one beyond all nine, none.
    const int pattern = session_.patternByKind[kind];
    if (pattern >= 0 && pattern < MostPatterns) {
        form.thumbnailRims[static_cast<std::size_t>(pattern)]->setBackground(
            SystemColorOf(SystemColor::WindowFrame));
    }
    for (int t = 0; t < shown; ++t) {
        DrawThumbnail(t);
        form.thumbnails[static_cast<std::size_t>(t)]->setAccessibleValue(
            t == pattern ? QCoreApplication::translate("tintlex", "選択中") : QString());
    }
    preview_.ApplyRefreshRule();
}

void PatternGallery::DrawThumbnail(int t) {
    const GradientKind kind = form_.kind();
    const ColorSlots& slots = slots_;
    const std::vector<ColorRef> bands = ThumbnailBands(
        kind, t, slots.SlotColor(SlotLeft), slots.SlotColor(SlotRight), slots.SlotColor(SlotMiddle),
        form_.perceptualBox->isChecked() ? ColorSpace::Perceptual : ColorSpace::AsDesigned);
    PictureBox* thumbnail = form_.thumbnails[static_cast<std::size_t>(t)];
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
