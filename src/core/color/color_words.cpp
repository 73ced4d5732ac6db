#include "core/color/color_words.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>

namespace tintlex {
namespace {

// Below this spread between the strongest and the weakest channel (of 1) a colour is a grey.
constexpr double GreyChroma = 0.12;

struct HueName {
    double below; // degrees: the name holds from the previous entry's bound up to this one
    const char* name;
};

constexpr std::array<HueName, 10> HueNames = {{
    {15, QT_TRANSLATE_NOOP("tintlex", "赤")},
    {45, QT_TRANSLATE_NOOP("tintlex", "橙")},
    {70, QT_TRANSLATE_NOOP("tintlex", "黄")},
    {100, QT_TRANSLATE_NOOP("tintlex", "黄緑")},
    {155, QT_TRANSLATE_NOOP("tintlex", "緑")},
    {200, QT_TRANSLATE_NOOP("tintlex", "水色")},
    {260, QT_TRANSLATE_NOOP("tintlex", "青")},
    {300, QT_TRANSLATE_NOOP("tintlex", "紫")},
    {335, QT_TRANSLATE_NOOP("tintlex", "赤紫")},
    {361, QT_TRANSLATE_NOOP("tintlex", "赤")},
}};

QString Translated(const char* text) {
    return QCoreApplication::translate("tintlex", text);
}

QString GreyInWords(double lightness) {
    if (lightness < 0.1) {
        return Translated(QT_TRANSLATE_NOOP("tintlex", "黒"));
    }
    if (lightness < 0.35) {
        return Translated(QT_TRANSLATE_NOOP("tintlex", "暗い灰色"));
    }
    if (lightness < 0.7) {
        return Translated(QT_TRANSLATE_NOOP("tintlex", "灰色"));
    }
    if (lightness < 0.92) {
        return Translated(QT_TRANSLATE_NOOP("tintlex", "明るい灰色"));
    }
    return Translated(QT_TRANSLATE_NOOP("tintlex", "白"));
}

} // namespace

QString ColorInWords(Color color) {
    const double red = ChannelOf(color, 0) / 255.0;
    const double green = ChannelOf(color, 1) / 255.0;
    const double blue = ChannelOf(color, 2) / 255.0;
    const double most = std::max({red, green, blue});
    const double least = std::min({red, green, blue});
    const double chroma = most - least;
    const double lightness = (most + least) / 2;
    if (chroma < GreyChroma) {
        return GreyInWords(lightness);
    }
    double hue = 0;
    if (most == red) {
        hue = 60 * std::fmod((green - blue) / chroma + 6, 6.0);
    } else if (most == green) {
        hue = 60 * ((blue - red) / chroma + 2);
    } else {
        hue = 60 * ((red - green) / chroma + 4);
    }
    const auto named = std::find_if(HueNames.begin(), HueNames.end(),
                                    [hue](const HueName& entry) { return hue < entry.below; });
    const bool reddish = named == HueNames.begin() || named == HueNames.end() - 1;
    // Two hues have names of their own when dark or light: a dark orange is brown, a light red
    // pink.
    if (named == HueNames.begin() + 1 && lightness < 0.4) {
        return Translated(QT_TRANSLATE_NOOP("tintlex", "茶色"));
    }
    if (reddish && lightness > 0.75) {
        return Translated(QT_TRANSLATE_NOOP("tintlex", "桃色"));
    }
    QString name = Translated(named->name);
    if (lightness < 0.3) {
        return QCoreApplication::translate("tintlex", "暗い%1").arg(name);
    }
    if (lightness > 0.75) {
        return QCoreApplication::translate("tintlex", "明るい%1").arg(name);
    }
    return name;
}

} // namespace tintlex
