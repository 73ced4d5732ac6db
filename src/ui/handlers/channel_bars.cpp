#include "ui/handlers/channel_bars.h"

#include "core/editing/channel_math.h"
#include "platform/qt_color.h"
#include "platform/system_colors.h"
#include "ui/handlers/channel_fields.h"
#include "ui/handlers/color_slots.h"
#include "ui/windows/main_window.h"

#include <QPainter>
#include <array>
#include <iterator>
#include <vector>

namespace tintlex {
namespace {

constexpr int StripPixels = 2;

// Black columns of each row of the marker, from the top.
constexpr std::array<std::array<int, 2>, 4> MarkerRows = {{{3, 3}, {2, 4}, {1, 5}, {0, 6}}};

} // namespace

ChannelBars::ChannelBars(MainWindow& window, ChannelFields& fields, ColorSlots& slots)
    : window_(window), fields_(fields), slots_(slots) {}

QImage ChannelBars::markerImage(const QColor& background) {
    constexpr QSize size(7, 5);
    QImage marker(size, QImage::Format_RGB32);
    marker.fill(background);
    const QRgb black = InkColor().rgb(); // as designed on a light palette
    for (int row = 0; row < std::ssize(MarkerRows); ++row) {
        for (int column : MarkerRows[static_cast<std::size_t>(row)]) {
            marker.setPixel(column, row, black);
        }
    }
    for (int column = 0; column < size.width(); ++column) {
        marker.setPixel(column, size.height() - 1, black); // the base
    }
    return marker;
}

void ChannelBars::drawMarker() {
    PictureBox* marker = window_.markerPicture;
    marker->image() = markerImage(marker->background());
    marker->refresh();
}

void ChannelBars::drawChannelBars() {
    for (int k = 0; k < ChannelCount; ++k) {
        drawBar(k);
        drawStrip(k);
    }
    for (int i = 0; i < std::ssize(window_.slotCaptions); ++i) {
        window_.slotCaptions[static_cast<std::size_t>(i)]->setToolTip(
            HashHexRgb(slots_.slotColor(i)));
    }
    for (std::size_t k = 0; k < window_.channelBars.size(); ++k) {
        window_.channelBars[k]->setAccessibleValue(window_.channelFields[k]->text());
    }
    for (PictureBox* bar : window_.channelBars) {
        bar->refresh();
    }
    for (PictureBox* strip : window_.barMarkers) {
        strip->refresh();
    }
}

void ChannelBars::drawBar(int k) {
    const ChannelFields& fields = fields_;
    PictureBox* bar = window_.channelBars[static_cast<std::size_t>(k)];
    const int width = bar->innerSize().width();
    const int last = width - 1;

    std::array<int, 3> rgb = {fields.rounded(Red), fields.rounded(Green), fields.rounded(Blue)};
    std::array<std::int16_t, 3> hsv = {static_cast<std::int16_t>(fields.rounded(Hue)),
                                       static_cast<std::int16_t>(fields.rounded(Saturation)),
                                       static_cast<std::int16_t>(fields.rounded(Value))};
    std::vector<Color> strips;
    strips.reserve(static_cast<std::size_t>(width) / StripPixels + 1);
    for (int x = 0; x <= last; x += StripPixels) {
        const double value = BarValueAt(k, x, width);
        Color color;
        if (k < Hue) {
            rgb[static_cast<std::size_t>(k)] = static_cast<int>(value);
            color = Color::fromRgb(rgb[0], rgb[1], rgb[2]);
        } else {
            hsv[static_cast<std::size_t>(k - Hue)] = static_cast<std::int16_t>(value);
            const Rgb strip = HsvToRgb(hsv[0], hsv[1], hsv[2]);
            color = Color::fromRgb(strip.red, strip.green, strip.blue);
        }
        strips.push_back(color);
    }
    bar->paintBands(strips, StripPixels);
}

void ChannelBars::drawStrip(int k) {
    PictureBox* strip = window_.barMarkers[static_cast<std::size_t>(k)];
    const int width = window_.channelBars[static_cast<std::size_t>(k)]->innerSize().width();
    QImage& image = strip->image();
    image.fill(strip->background());
    const int pos = MarkerPosition(k, fields_.number(k), width);
    QPainter painter(&image);
    painter.drawImage(pos, 1, window_.markerPicture->image());
}

} // namespace tintlex
