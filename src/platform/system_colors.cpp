#include "platform/system_colors.h"

#include <QApplication>
#include <QPalette>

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

} // namespace tintlex
