#include "ui/handlers/pattern_gallery.h"

#include "core/gradient/thumbnails.h"
#include "core/session/session.h"
#include "platform/qt_color.h"
#include "platform/system_colors.h"
#include "ui/handlers/color_slots.h"
#include "ui/handlers/gradient_undo.h"
#include "ui/handlers/preview_strip.h"
#include "ui/windows/main_window.h"

#include <QCoreApplication>
#include <iterator>

namespace tintlex {

PatternGallery::PatternGallery(MainWindow& window, Session& session, PreviewStrip& preview,
                               ColorSlots& slots, GradientUndo& undo)
    : window_(window), session_(session), preview_(preview), slots_(slots), undo_(undo) {}

void PatternGallery::selectKind(int kind) {
    QAbstractButton* option = window_.kindGroup->button(kind);
    if (option->isChecked()) {
        onKindChosen(kind);
    } else {
        option->setChecked(true); // runs the handler
    }
}

void PatternGallery::onKindChosen(int index) {
    const auto kind = static_cast<GradientKind>(index);
    const bool hasEnds = UsesEnds(kind);
    const bool hasMiddle = UsesMiddle(kind);
    window_.slotRims[SlotLeft]->setVisible(hasEnds);
    window_.slotRims[SlotRight]->setVisible(hasEnds);
    window_.swapButtons[MainWindow::SwapLeftRight]->setVisible(hasEnds);
    window_.slotRims[SlotMiddle]->setVisible(hasMiddle);
    window_.swapButtons[MainWindow::SwapLeftMiddle]->setVisible(hasMiddle);
    window_.swapButtons[MainWindow::SwapMiddleRight]->setVisible(hasMiddle);
    window_.stopBar->setEnabled(kind == Stops);
    window_.galleryFrame->setTitle(QCoreApplication::translate(
        "tintlex", KindOf(static_cast<GradientKind>(index)).galleryTitle));
    for (int t = 0; t < std::ssize(window_.thumbnails); ++t) {
        window_.thumbnails[static_cast<std::size_t>(t)]->setAccessibleName(
            QCoreApplication::translate("tintlex", "%1 パターン %2")
                .arg(window_.kindButtons[static_cast<std::size_t>(index)]->text())
                .arg(t + 1));
    }
    if (kind == Stops) {
        // Its stops are what there is to edit (the first time, the ends the window showed, as
        // the bar shows them until then); of the slots only the background shows.
        showStartingStops();
        session_.stopsUsed = true;
        session_.currentSlot = SlotBackground;
        slots_.selectStop(window_.stopBar->selected());
    } else {
        session_.designedKind = kind;
        if (!hasMiddle && session_.currentSlot == SlotMiddle) {
            slots_.selectSlot(SlotBackground);
        } else if (session_.stopIsCurrent) {
            slots_.selectSlot(session_.currentSlot);
        }
    }
    drawPatternGallery();
}

void PatternGallery::onThumbnailClicked(int index) {
    const GradientKind kind = window_.kind();
    session_.patternByKind[kind] = static_cast<std::int16_t>(index);
    drawPatternGallery();
}

void PatternGallery::onColorSpaceChanged() {
    drawPatternGallery();
    preview_.applyRefreshRule();
}

void PatternGallery::drawPatternGallery() {
    const GradientKind kind = window_.kind();
    const int shown = ThumbnailCount(kind);
    for (int t = 0; t < std::ssize(window_.thumbnailRims); ++t) {
        PictureBox* rim = window_.thumbnailRims[static_cast<std::size_t>(t)];
        rim->setBackground(SystemColorOf(SystemColor::ButtonFace));
        rim->setVisible(t < shown);
    }
    // A pattern beyond the kind's thumbnails rims a hidden one; one beyond all nine, none.
    const int pattern = session_.patternByKind[kind];
    if (pattern >= 0 && pattern < MostPatterns) {
        window_.thumbnailRims[static_cast<std::size_t>(pattern)]->setBackground(
            SystemColorOf(SystemColor::WindowFrame));
    }
    drawStopStrip();
    for (int t = 0; t < shown; ++t) {
        drawThumbnail(t);
        PictureBox* thumbnail = window_.thumbnails[static_cast<std::size_t>(t)];
        thumbnail->setAccessibleValue(
            t == pattern ? QCoreApplication::translate("tintlex", "選択中") : QString());
        thumbnail->setAccessibleChecked(t == pattern);
    }
    preview_.applyRefreshRule();
    undo_.onGradientDrawn();
}

void PatternGallery::showStartingStops() {
    // Until the kind is first chosen, the bar shows what it would start from.
    if (!session_.stopsUsed) {
        window_.stopBar->setStops(
            {{slots_.slotColor(SlotLeft), 0.0}, {slots_.slotColor(SlotRight), 100.0}});
    }
}

void PatternGallery::drawStopStrip() {
    showStartingStops();
    StopBar* bar = window_.stopBar;
    StripInputs inputs{bar->stops(), session_.patternByKind[Stops], window_.colorSpace(),
                       bar->stripWidth()};
    if (stripDrawn_ == inputs) {
        return;
    }
    bar->setStrip(StopColors(inputs.stops, inputs.width, static_cast<SegmentMode>(inputs.pattern),
                             inputs.space));
    stripDrawn_ = std::move(inputs);
}

void PatternGallery::drawThumbnail(int t) {
    const GradientKind kind = window_.kind();
    const ColorSlots& slots = slots_;
    const std::vector<Color> bands =
        ThumbnailBands(kind, t, slots.slotColor(SlotLeft), slots.slotColor(SlotRight),
                       slots.slotColor(SlotMiddle), window_.colorSpace(), window_.stopBar->stops());
    PictureBox* thumbnail = window_.thumbnails[static_cast<std::size_t>(t)];
    thumbnail->paintBands(bands, BandWidth(kind));
    thumbnail->refresh();
}

} // namespace tintlex
