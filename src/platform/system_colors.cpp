#include "platform/system_colors.h"

#include "core/color/contrast.h"
#include "platform/qt_color.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <optional>

namespace tintlex {

QColor SystemColorOf(SystemColor which) {
    const QPalette palette = QApplication::palette();
    switch (which) {
    case SystemColor::WindowFrame:
        return palette.color(QPalette::WindowText);
    case SystemColor::ButtonFace:
        return palette.color(QPalette::Button);
    case SystemColor::ButtonShadow:
        return palette.color(QPalette::Dark);
    case SystemColor::HighlightText:
        return palette.color(QPalette::HighlightedText);
    case SystemColor::Highlight3D:
        return palette.color(QPalette::Light);
    case SystemColor::DarkShadow3D:
        return palette.color(QPalette::Shadow);
    }
    return palette.color(QPalette::Button);
}

QPalette DarkPalette() {
    QPalette dark;
    const QColor surface(53, 53, 53);
    const QColor text(230, 230, 230);
    const QColor base(35, 35, 35);
    const QColor highlight(66, 133, 218);
    const QColor disabledText(128, 128, 128);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, surface);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, surface);
        dark.setColor(group, QPalette::ToolTipBase, base);
        dark.setColor(group, QPalette::ToolTipText, text);
        dark.setColor(group, QPalette::PlaceholderText, disabledText);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, surface);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::BrightText, QColor(255, 90, 90));
        dark.setColor(group, QPalette::Light, QColor(90, 90, 90));
        dark.setColor(group, QPalette::Midlight, QColor(70, 70, 70));
        dark.setColor(group, QPalette::Mid, QColor(40, 40, 40));
        dark.setColor(group, QPalette::Dark, QColor(30, 30, 30));
        dark.setColor(group, QPalette::Shadow, QColor(15, 15, 15));
        dark.setColor(group, QPalette::Highlight, highlight);
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
        dark.setColor(group, QPalette::Link, QColor(110, 170, 255));
        dark.setColor(group, QPalette::LinkVisited, QColor(190, 140, 255));
    }
    dark.setColor(QPalette::Disabled, QPalette::Window, surface);
    dark.setColor(QPalette::Disabled, QPalette::Base, surface);
    dark.setColor(QPalette::Disabled, QPalette::Button, surface);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
        dark.setColor(QPalette::Disabled, role, disabledText);
    }
    dark.setColor(QPalette::Disabled, QPalette::Light, QColor(60, 60, 60));
    dark.setColor(QPalette::Disabled, QPalette::Dark, QColor(30, 30, 30));
    dark.setColor(QPalette::Disabled, QPalette::Shadow, QColor(15, 15, 15));
    dark.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    dark.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    return dark;
}

void UseDarkPalette(bool dark) {
    static std::optional<QPalette> desktop;
    if (!desktop) {
        desktop = QApplication::palette();
    }
    QApplication::setPalette(dark ? DarkPalette() : *desktop);
    // Every control takes the new palette now, also before the event loop runs: until it
    // does, the application tells no one. Told twice, a control finds nothing changed.
    QEvent changed(QEvent::ApplicationPaletteChange);
    for (QWidget* widget : QApplication::allWidgets()) {
        QCoreApplication::sendEvent(widget, &changed);
    }
}

bool PaletteIsDark() {
    const QPalette palette = QApplication::palette();
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

QColor InkColor() {
    return PaletteIsDark() ? QApplication::palette().color(QPalette::WindowText)
                           : QColor(Qt::black);
}

QColor WarningColor(const QColor& designed) {
    if (!PaletteIsDark()) {
        return designed;
    }
    const QColor window = QApplication::palette().color(QPalette::Window);
    return ToQColor(WithContrast(FromQColor(designed), FromQColor(window), BodyTextContrast));
}

} // namespace tintlex
