#include "core/gradient/thumbnails.h"
#include "platform/qt_color.h"
#include "platform/system_colors.h"
#include "support/arrow_keys.h"
#include "support/color_testing.h"
#include "support/main_window_fixture.h"
#include "support/thumbnail_reference.h"

#include <QApplication>
#include <QTest>

using namespace tintlex;

class TestPatternGallery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void thumbnailPixels_data();
    void thumbnailPixels();
    void twoColorKindLeavesTheMiddleSlot_data();
    void twoColorKindLeavesTheMiddleSlot();
    void patternRememberedAcrossKinds();
    void patternOutsideTheKindRimsNothingVisible();
    void shortTextStillGetsThumbnails();
    void thumbnailsDrawInTheChosenSpace();
    void arrowKeysMoveAndEnterPicks_data();
    void arrowKeysMoveAndEnterPicks();
};

// What each kind's gallery shows: how many thumbnails and how wide their bands are.
struct GalleryOfKind {
    const char* name;
    int shown;
    int bandWidth;
};
constexpr std::array<GalleryOfKind, DesignedKindCount> ExpectedGallery = {{
    {"two colours", 3, 2},
    {"three colours", 9, 2},
    {"alternate", 5, 4},
}};

void TestPatternGallery::thumbnailPixels_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<Color>("left");
    QTest::addColumn<Color>("right");
    QTest::addColumn<Color>("middle");
    const QList<std::array<Color, 3>> sets = {
        {Color::fromRgb(255, 0, 0), Color::fromRgb(0, 0, 255), Color::fromRgb(0, 255, 0)},
        {Color::fromRgb(0, 0, 0), Color::fromRgb(255, 255, 255), Color::fromRgb(0, 0, 0)},
        {Color::fromRgb(255, 0, 0), Color::fromRgb(255, 255, 255), Color::fromRgb(255, 153, 153)},
        {Color::fromRgb(12, 34, 56), Color::fromRgb(200, 180, 20), Color::fromRgb(128, 128, 128)},
    };
    for (int kind = 0; kind < DesignedKindCount; ++kind) {
        for (int i = 0; i < sets.size(); ++i) {
            QTest::addRow("%s, colours %d", ExpectedGallery[static_cast<std::size_t>(kind)].name, i)
                << kind << sets[i][0] << sets[i][1] << sets[i][2];
        }
    }
}

void TestPatternGallery::thumbnailPixels() {
    QFETCH(int, kind);
    QFETCH(Color, left);
    QFETCH(Color, right);
    QFETCH(Color, middle);
    MainWindowFixture window;
    window.form.kindButtons[static_cast<std::size_t>(kind)]->click();
    window.controller.slots().setSlotColor(SlotLeft, left);
    window.controller.slots().setSlotColor(SlotRight, right);
    window.controller.slots().setSlotColor(SlotMiddle, middle);
    window.controller.gallery().drawPatternGallery();

    const int shown = ExpectedGallery[static_cast<std::size_t>(kind)].shown;
    const int bandWidth = ExpectedGallery[static_cast<std::size_t>(kind)].bandWidth;
    for (int t = 0; t < 9; ++t) {
        QCOMPARE(window.form.thumbnailRims[static_cast<std::size_t>(t)]->isHidden(), t >= shown);
    }
    for (int t = 0; t < shown; ++t) {
        const QList<Color> bands = reference::Bands(kind, t, left, right, middle);
        const QImage& image = window.form.thumbnails[static_cast<std::size_t>(t)]->image();
        QCOMPARE(image.size(), QSize(64, 16));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const Color expected = bands[x / bandWidth];
                if (FromQColor(image.pixelColor(x, y)) != expected) {
                    QFAIL(qPrintable(
                        QStringLiteral("thumbnail %1 pixel (%2, %3)").arg(t).arg(x).arg(y)));
                }
            }
        }
    }
}

void TestPatternGallery::twoColorKindLeavesTheMiddleSlot_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("after");
    QTest::newRow("middle current: background") << int(SlotMiddle) << int(SlotBackground);
    QTest::newRow("left current: stays") << int(SlotLeft) << int(SlotLeft);
}

void TestPatternGallery::twoColorKindLeavesTheMiddleSlot() {
    QFETCH(int, slot);
    QFETCH(int, after);
    MainWindowFixture window;
    window.form.kindButtons[ThreeColor]->click();
    QVERIFY(!window.form.slotRims[SlotMiddle]->isHidden());
    window.controller.slots().selectSlot(slot);
    window.form.kindButtons[TwoColor]->click();
    QCOMPARE(window.session.currentSlot, after);
    QVERIFY(window.form.slotRims[SlotMiddle]->isHidden());
    QVERIFY(window.form.swapButtons[0]->isHidden());
    QVERIFY(window.form.swapButtons[1]->isHidden());
    QVERIFY(!window.form.swapButtons[2]->isHidden());
}

void TestPatternGallery::patternRememberedAcrossKinds() {
    MainWindowFixture window;
    window.form.kindButtons[ThreeColor]->click();
    QTest::mouseClick(window.form.thumbnails[7], Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(window.session.patternByKind[ThreeColor], 7);
    window.form.kindButtons[TwoColor]->click();
    QCOMPARE(window.form.thumbnailRims[0]->background(), SystemColorOf(SystemColor::WindowFrame));
    window.form.kindButtons[ThreeColor]->click();
    for (int t = 0; t < 9; ++t) {
        QCOMPARE(window.form.thumbnailRims[static_cast<std::size_t>(t)]->background(),
                 SystemColorOf(t == 7 ? SystemColor::WindowFrame : SystemColor::ButtonFace));
    }
    window.form.kindButtons[Alternate]->click();
    QCOMPARE(window.form.galleryFrame->title(), QStringLiteral("交互ﾊﾟﾀｰﾝ"));
}

void TestPatternGallery::patternOutsideTheKindRimsNothingVisible() {
    MainWindowFixture window;
    window.session.patternByKind[TwoColor] = 5; // only a hand-edited settings file gives this
    window.controller.gallery().drawPatternGallery();
    for (int t = 0; t < 3; ++t) {
        QCOMPARE(window.form.thumbnailRims[static_cast<std::size_t>(t)]->background(),
                 SystemColorOf(SystemColor::ButtonFace));
    }
    window.session.patternByKind[TwoColor] = 40;
    window.controller.gallery().drawPatternGallery();     // no rim at all, and no crash
    window.form.textEdit->setText(QStringLiteral("abc")); // builds with no colour computed
    QCOMPARE(window.preview().previewLength(), 3);
}

void TestPatternGallery::shortTextStillGetsThumbnails() {
    MainWindowFixture window;
    window.form.textEdit->setText(QStringLiteral("abcd"));
    window.form.kindButtons[ThreeColor]->click();
    QVERIFY(window.rowHidden());
    window.controller.slots().setSlotColor(SlotLeft, Color::fromRgb(255, 0, 0));
    window.controller.gallery().drawPatternGallery();
    QCOMPARE(FromQColor(window.form.thumbnails[0]->image().pixelColor(0, 0)),
             Color::fromRgb(255, 0, 0));
}

void TestPatternGallery::thumbnailsDrawInTheChosenSpace() {
    MainWindowFixture window;
    window.setSlot(SlotLeft, Color::fromRgb(0, 0, 255));
    window.setSlot(SlotRight, Color::fromRgb(255, 255, 0));
    const auto band = [&](int k) {
        return QColor(window.form.thumbnails[0]->image().pixel(2 * k, 4)).rgb() & 0xFFFFFFu;
    };
    const auto expected = [&](ColorSpace space, int k) {
        const Color color =
            ThumbnailBands(TwoColor, 0, Color::fromRgb(0, 0, 255), Color::fromRgb(255, 255, 0),
                           window.slotColor(SlotMiddle), space)[k];
        const Rgb rgb = SplitRgb(color);
        return QColor(rgb.red, rgb.green, rgb.blue).rgb() & 0xFFFFFFu;
    };
    QCOMPARE(band(16), expected(ColorSpace::Srgb, 16));
    window.form.perceptualBox->setChecked(true);
    QCOMPARE(band(16), expected(ColorSpace::Perceptual, 16));
    QVERIFY(expected(ColorSpace::Perceptual, 16) != expected(ColorSpace::Srgb, 16));
}

void TestPatternGallery::arrowKeysMoveAndEnterPicks_data() {
    AddArrowKeyColumns();
    QTest::newRow("down a row") << int(ThreeColor) << "thumbnails_0" << QList<Qt::Key>{Qt::Key_Down}
                                << "thumbnails_3" << -1 << -1;
    QTest::newRow("enter picks") << int(ThreeColor) << "thumbnails_0"
                                 << QList<Qt::Key>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}
                                 << "thumbnails_4" << -1 << 4;
    QTest::newRow("right stops at the kind's last")
        << int(TwoColor) << "thumbnails_2" << QList<Qt::Key>{Qt::Key_Right, Qt::Key_Space}
        << "thumbnails_2" << -1 << 2;
}

void TestPatternGallery::arrowKeysMoveAndEnterPicks() {
    PressArrowKeyRow();
}

QTEST_MAIN(TestPatternGallery)
#include "tst_pattern_gallery.moc"
