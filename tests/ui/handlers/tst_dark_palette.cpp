#include "core/color/contrast.h"
#include "platform/qt_color.h"
#include "platform/system_colors.h"
#include "support/file_bytes.h"
#include "support/main_window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace tintlex;

namespace {

double Contrast(const QColor& a, const QColor& b) {
    return ContrastRatio(FromQColor(a), FromQColor(b));
}

// The colours of a picture's opaque pixels.
QList<QColor> InkOf(const QImage& picture) {
    QList<QColor> ink;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor pixel = argb.pixelColor(x, y);
            if (pixel.alpha() == 255 && !ink.contains(pixel)) {
                ink << pixel;
            }
        }
    }
    return ink;
}

} // namespace

class TestDarkPalette : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { UseDarkPalette(false); }
    void everyDrawnPartStandsOut();
    void leavingItDrawsTheWindowAsBefore();
    void keptInTheSettingsOnceChosen();
};

void TestDarkPalette::everyDrawnPartStandsOut() {
    MainWindowFixture window;
    QVERIFY(window.started);
    window.form.textEdit->setText(QStringLiteral("Gradient"));
    window.form.darkPaletteAction->trigger();
    QVERIFY(PaletteIsDark());
    const QPalette palette = QApplication::palette();
    const QColor face = palette.color(QPalette::Button);
    QVERIFY(face.lightness() < 100);
    // The triangles and arrows of the picture buttons.
    QList<QPushButton*> pictured(window.form.slideButtons.begin(), window.form.slideButtons.end());
    pictured << QList<QPushButton*>(window.form.swapButtons.begin(), window.form.swapButtons.end())
             << QList<QPushButton*>(window.form.stepButtons.begin(), window.form.stepButtons.end());
    for (const QPushButton* button : pictured) {
        const QList<QColor> ink = InkOf(button->icon().pixmap(button->iconSize()).toImage());
        QVERIFY2(!ink.isEmpty(), qPrintable(button->objectName()));
        for (const QColor& color : ink) {
            QVERIFY2(Contrast(color, face) >= 4.5,
                     qPrintable(button->objectName() + u' ' + color.name()));
        }
    }
    // The channel marker, on the button face of the new palette.
    const PictureBox* marker = window.form.markerPicture;
    QCOMPARE(marker->background(), face);
    const QImage markerImage = const_cast<PictureBox*>(marker)->image();
    QVERIFY(Contrast(markerImage.pixelColor(3, 0), face) >= 4.5);
    // The rim of the current slot and of the chosen thumbnail: the frame colour.
    const QColor frame = SystemColorOf(SystemColor::WindowFrame);
    QVERIFY(Contrast(frame, face) >= 4.5);
    QCOMPARE(
        window.form.slotRims[static_cast<std::size_t>(window.session.currentSlot)]->background(),
        frame);
    QCOMPARE(window.form.thumbnailRims[0]->background(), frame);
    QCOMPARE(window.form.thumbnailRims[1]->background(), face);
    // The warnings stay red and read on the dark window.
    const QColor background = palette.color(QPalette::Window);
    window.setSlot(SlotLeft, Color::fromRgb(0, 0, 0)); // black on black: the badge shows
    QVERIFY(window.form.contrastBadge->isVisible());
    const QColor badge = window.form.contrastBadge->palette().color(QPalette::WindowText);
    QVERIFY(Contrast(badge, background) >= 4.5);
    QCOMPARE(badge.hue(), 0);
    QVERIFY(badge.red() >= badge.green() + 80); // a light red, not a pink grey
    // Over a destination's limit, the size says so in red.
    OutputChoice choice = window.form.outputRow->choice();
    choice.ownLimit = 10;
    window.form.outputRow->setChoice(choice);
    const QColor size = window.form.sizeLabel->palette().color(QPalette::WindowText);
    QCOMPARE(size.hue(), 0);
    QVERIFY(Contrast(size, background) >= 4.5);
}

void TestDarkPalette::leavingItDrawsTheWindowAsBefore() {
    MainWindowFixture window;
    window.form.textEdit->setText(QStringLiteral("Gradient"));
    const QPalette desktop = QApplication::palette();
    const QImage before = window.form.grab().toImage();
    window.form.darkPaletteAction->trigger();
    QVERIFY(window.form.grab().toImage() != before);
    window.form.darkPaletteAction->trigger();
    QVERIFY(!PaletteIsDark());
    QCOMPARE(QApplication::palette(), desktop);
    QCOMPARE(window.form.grab().toImage(), before);
}

void TestDarkPalette::keptInTheSettingsOnceChosen() {
    QTemporaryDir folder;
    {
        MainWindowFixture window(folder.path());
        window.form.darkPaletteAction->trigger();
        window.controller.onClosing();
    }
    UseDarkPalette(false);
    const QString settings = folder.filePath(QStringLiteral("tintlex.dat"));
    QVERIFY(ReadBytes(settings).contains("[window]\r\nPalette=dark\r\n"));
    {
        MainWindowFixture window(folder.path());
        QVERIFY(window.form.darkPaletteAction->isChecked());
        QVERIFY(PaletteIsDark());
        window.form.darkPaletteAction->trigger();
        window.controller.onClosing();
    }
    QVERIFY(ReadBytes(settings).contains("[window]\r\nPalette=desktop\r\n"));
    MainWindowFixture window(folder.path());
    QVERIFY(!window.form.darkPaletteAction->isChecked());
    QVERIFY(!PaletteIsDark());
}

QTEST_MAIN(TestDarkPalette)
#include "tst_dark_palette.moc"
