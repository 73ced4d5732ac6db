// Every format's size for two texts, and how far the colours its reader takes from the output
// stand from the exact gradient (OKLab distance per code point, mean and largest; and of the
// mean of every 5 neighbours, which is what dithering keeps), the formats of few colours with
// and without dithering. A measurement to read, not a test:
//   build/bench/format_table

#include "core/color/oklab.h"
#include "core/markup/gradient_build.h"
#include "core/markup/output_formats.h"
#include "support/format_readers.h"

#include <QTextStream>
#include <algorithm>

using namespace tintlex;

namespace {

// The mean and largest of the distances, written "mean / largest".
QString MeanAndLargest(const std::vector<double>& distances) {
    double sum = 0;
    double largest = 0;
    for (const double distance : distances) {
        sum += distance;
        largest = std::max(largest, distance);
    }
    return QStringLiteral("%1 / %2")
        .arg(sum / static_cast<double>(distances.size()), 0, 'f', 4)
        .arg(largest, 0, 'f', 4);
}

// The distances between the means of every `width` neighbours.
std::vector<double> NeighbourDistances(const std::vector<OkLab>& exact,
                                       const std::vector<OkLab>& shown, std::size_t width) {
    std::vector<double> distances;
    for (std::size_t i = 0; i + width <= exact.size(); ++i) {
        OkLab a{};
        OkLab b{};
        for (std::size_t k = i; k < i + width; ++k) {
            a = {a.lightness + exact[k].lightness, a.a + exact[k].a, a.b + exact[k].b};
            b = {b.lightness + shown[k].lightness, b.a + shown[k].a, b.b + shown[k].b};
        }
        distances.push_back(DeltaE(a, b) / static_cast<double>(width));
    }
    return distances;
}

struct Sample {
    const char* name;
    QString text;
    Color left;
    Color right;
};

void Measure(QTextStream& out, const Sample& sample) {
    GradientSettings settings;
    settings.text = sample.text;
    settings.colors[SlotLeft] = sample.left;
    settings.colors[SlotRight] = sample.right;
    const GradientBuild build = BuildGradient(settings, {}, TextCut::Whole);
    const std::vector<QStringView>& characters = build.texts;
    const QString perCharacter =
        FitOutput(characters, build.colors, {}, OutputFormat::MiniMessage, false, {}, false).text;
    for (const FormatRow& row : Formats) {
        for (const bool dither : {false, true}) {
            if (dither && !row.palette) {
                continue;
            }
            const std::vector<Color> shown =
                dither ? Dithered(build.colors, *row.palette) : build.colors;
            const QString output =
                FitOutput(characters, shown, {}, row.format, false, {}, false).text;
            const QString compact =
                FitOutput(characters, shown, {}, row.format, true, {}, false).text;
            QString loss = QStringLiteral("exact | exact");
            if (const auto read = test::ReadBack(row.format, output)) {
                std::vector<OkLab> exact;
                std::vector<OkLab> seen;
                std::vector<double> distances;
                std::size_t at = 0;
                for (std::size_t i = 0; i < characters.size(); ++i) {
                    for (qsizetype unit = 0; unit < characters[i].size(); ++at) {
                        unit += (*read)[at].text.size();
                        exact.push_back(ToOkLab(build.colors[i]));
                        seen.push_back(ToOkLab((*read)[at].color));
                        distances.push_back(DeltaE(exact.back(), seen.back()));
                    }
                }
                loss = MeanAndLargest(distances) + QStringLiteral(" | ") +
                       MeanAndLargest(NeighbourDistances(exact, seen, 5));
            } else if (!row.html) {
                loss = QStringLiteral("unread | unread");
            }
            QString note;
            if (row.format == OutputFormat::MiniMessageGradient) {
                note = QStringLiteral(" (per-character minimessage: %1)").arg(perCharacter.size());
            }
            out << "| " << sample.name << " | " << QString::fromUtf16(row.name)
                << (dither ? " --dither" : "") << " | " << CodePointCount(output) << note << " | "
                << CodePointCount(compact) << " | " << loss << " |\n";
        }
    }
}

} // namespace

int main() {
    QTextStream out(stdout);
    out << "| text | format | characters | compact | ΔE mean / largest | 5 neighbours |\n";
    out << "| --- | --- | --- | --- | --- | --- |\n";
    const QString japanese =
        QStringLiteral("日本語のテキストを百文字の長さで色付けして確かめるための文章です。")
            .repeated(4)
            .left(100);
    for (const Sample& sample :
         {Sample{"58 characters, red to blue",
                 QStringLiteral("Gradient text that fits in a forum signature, maybe. 58 ch"),
                 Color::fromRgb(255, 0, 0), Color::fromRgb(0, 0, 255)},
          Sample{"100 Japanese characters", japanese, Color::fromRgb(0xFF, 0x6A, 0x3A),
                 Color::fromRgb(0x3A, 0xA0, 0xFF)}}) {
        Measure(out, sample);
    }
    return 0;
}
