#include "core/color/oklab.h"
#include "core/markup/gradient_build.h"
#include "core/markup/gradient_tag.h"
#include "support/color_testing.h"
#include "support/format_readers.h"

#include <QTest>
#include <algorithm>
#include <cmath>

using namespace tintlex;
using tintlex::test::GradientTagServerColor;

namespace {

QString Hex(Color color) {
    return u'#' + HashHexRgb(color).mid(1).toLower();
}

// The markup as the writer writes it: a gradient part closed unless it is the last, a colour
// part never.
QString Written(std::span<const QStringView> characters,
                const std::vector<GradientTagPart>& parts) {
    QString out;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const GradientTagPart& part = parts[p];
        if (part.stops.size() == 1) {
            out += u'<' + Hex(part.stops[0]) + u'>';
        } else {
            QStringList stops;
            for (const Color stop : part.stops) {
                stops << Hex(stop);
            }
            out += QStringLiteral("<gradient:") + stops.join(u':') + u'>';
        }
        for (std::size_t c = part.first; c < part.end; ++c) {
            out += characters[c];
        }
        if (part.stops.size() > 1 && p + 1 < parts.size()) {
            out += QStringLiteral("</gradient>");
        }
    }
    return out;
}

qsizetype RunCount(std::span<const Color> colors) {
    qsizetype runs = 0;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        runs += i == 0 || colors[i] != colors[i - 1] ? 1 : 0;
    }
    return runs;
}

// The characters and colours of a build of `text`.
struct Line {
    GradientBuild build;

    Line(const QString& text, GradientKind kind, int pattern, ColorSpace space, Color left,
         Color right) {
        GradientSettings settings;
        settings.text = text;
        settings.kind = kind;
        settings.patternByKind[kind] = static_cast<std::int16_t>(pattern);
        settings.space = space;
        settings.colors[SlotLeft] = left;
        settings.colors[SlotRight] = right;
        build = BuildGradient(settings);
    }
};

constexpr Color Red = Color::fromRgb(255, 0, 0);
constexpr Color Blue = Color::fromRgb(0, 0, 255);
constexpr Color Yellow = Color::fromRgb(255, 255, 0);

const QString Line58 = QStringLiteral("Gradient text that fits in a forum signature, maybe. 58 ch");

// The parts cover the characters in order, each code point within the tolerance of its
// character's colour as the server colours it, and the overhead is what the written markup
// adds; never longer than a colour tag per run.
void CheckParts(std::span<const QStringView> characters, std::span<const Color> colors,
                double tolerance, const std::vector<GradientTagPart>& parts) {
    std::size_t next = 0;
    for (const GradientTagPart& part : parts) {
        QCOMPARE(part.first, next);
        QVERIFY(part.end > part.first);
        QVERIFY(!part.stops.empty());
        next = part.end;
        int size = 0;
        for (std::size_t c = part.first; c < part.end; ++c) {
            size += static_cast<int>(characters[c].toUcs4().size());
        }
        int index = 0;
        for (std::size_t c = part.first; c < part.end; ++c) {
            const auto points = characters[c].toUcs4().size();
            for (qsizetype k = 0; k < points; ++k, ++index) {
                const Color shown = part.stops.size() == 1
                                        ? part.stops[0]
                                        : GradientTagServerColor(part.stops, index, size);
                const double distance = DeltaE(ToOkLab(shown), ToOkLab(colors[c]));
                if (distance > tolerance) {
                    QFAIL(qPrintable(QStringLiteral("character %1 point %2: %3 for %4, %5")
                                         .arg(c)
                                         .arg(k)
                                         .arg(Hex(shown), Hex(colors[c]))
                                         .arg(distance)));
                }
            }
        }
    }
    QCOMPARE(next, characters.size());
    qsizetype textLength = 0;
    for (const QStringView character : characters) {
        textLength += character.size();
    }
    const qsizetype overhead = GradientTagOverhead(parts);
    QCOMPARE(overhead, Written(characters, parts).size() - textLength);
    QVERIFY(overhead <= 9 * RunCount(colors));
}

} // namespace

class TestGradientTag : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tagColorIsTheServers();
    void fit_data();
    void fit();
    void twoColorLineIsOneTwoStopTag();
    void largerToleranceNeverLonger_data();
    void largerToleranceNeverLonger();
};

void TestGradientTag::tagColorIsTheServers() {
    // Red to blue over three code points: the middle one is 127.5 rounded up.
    const std::vector<Color> redBlue = {Red, Blue};
    QCOMPARE(GradientTagColor(redBlue, 1, 3), Color::fromRgb(128, 0, 128));
    QCOMPARE(GradientTagColor(redBlue, 0, 1), Red);
    const std::vector<std::vector<Color>> stopSets = {
        redBlue,
        {Color::fromRgb(12, 200, 33), Color::fromRgb(250, 3, 97), Color::fromRgb(0, 255, 255)},
        {Red, Yellow, Blue, Color::fromRgb(1, 2, 3), Color::fromRgb(254, 128, 7), Blue, Red}};
    for (const auto& stops : stopSets) {
        for (int size = 1; size <= 120; ++size) {
            for (int i = 0; i < size; ++i) {
                QCOMPARE(GradientTagColor(stops, i, size), GradientTagServerColor(stops, i, size));
            }
        }
    }
}

void TestGradientTag::fit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Color>>("colors");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("parts"); // -1: any number
    QTest::addColumn<int>("most");  // the longest overhead taken; -1: no more than a tag per run
    const auto colorsOf = [](const Line& line) {
        return QList<Color>(line.build.colors.begin(), line.build.colors.end());
    };
    const auto add = [&](const char* name, const QString& text, GradientKind kind, int pattern,
                         ColorSpace space, Color left, Color right, double tolerance, int parts,
                         int most) {
        const Line line(text, kind, pattern, space, left, right);
        QTest::newRow(name) << text << colorsOf(line) << tolerance << parts << most;
    };
    constexpr double jnd = JustNoticeable;
    constexpr auto srgb = ColorSpace::Srgb;
    constexpr auto perceptual = ColorSpace::Perceptual;
    // One tag of two stops.
    add("RGB red to blue", Line58, TwoColor, 0, srgb, Red, Blue, jnd, 1, 26);
    // Curves through the colours: a tag of a few stops, at most ten.
    add("perceptual red to blue", Line58, TwoColor, 0, perceptual, Red, Blue, jnd, 1, 10 + 8 * 7);
    add("perceptual blue to yellow", Line58, TwoColor, 0, perceptual, Blue, Yellow, jnd, -1,
        10 + 8 * 10);
    add("three colours", Line58, ThreeColor, 0, srgb, Red, Blue, jnd, 1, 10 + 8 * 3);
    add("hue", Line58, TwoColor, 1, srgb, Red, Blue, jnd, -1, -1);
    // Two colours taking turns: a colour tag each on a short line; on a longer one a stop each
    // in one tag is shorter.
    add("alternate", QStringLiteral("Alternate"), Alternate, 0, srgb, Red, Blue, jnd, 9, 9 * 9);
    add("alternate, long", Line58, Alternate, 0, srgb, Red, Blue, jnd, 1, 10 + 8 * 58);
    // Characters of several code points, each point a step of the tag's gradient.
    const QString emoji = u"a👍🏽b🇯🇵c👨‍👩‍👧d"_qs.repeated(4);
    add("emoji", emoji, TwoColor, 0, srgb, Red, Blue, jnd, -1, -1);
    add("emoji, perceptual", emoji, TwoColor, 0, perceptual, Red, Blue, jnd, -1, -1);
    add("emoji, exact", emoji, TwoColor, 0, perceptual, Red, Blue, 0.0, -1, -1);
    // One code point in two code units each: the tag counts the points.
    add("letters beyond the first plane", u"𝐀𝐁𝐂𝐃𝐄𝐅"_qs, TwoColor, 0, srgb, Red, Blue, jnd, 1, 26);
    add("one character", QStringLiteral("x"), TwoColor, 0, srgb, Red, Blue, jnd, 1, 9);
    add("RGB, exact", Line58, TwoColor, 0, srgb, Red, Blue, 0.0, -1, -1);
    add("perceptual, exact", Line58, TwoColor, 0, perceptual, Blue, Yellow, 0.0, -1, -1);
    add("no characters", QString(), TwoColor, 0, srgb, Red, Blue, jnd, 0, 0);

    // A run of one colour, then a gradient starting from it: a colour tag and a two-stop tag.
    const Line ramp(Line58.left(40), TwoColor, 0, srgb, Red, Blue);
    QList<Color> solidThenRamp(20, Red);
    solidThenRamp += colorsOf(ramp);
    QTest::newRow("one colour, then a gradient")
        << QStringLiteral("One colour, and then") + Line58.left(40) << solidThenRamp << jnd << 2
        << 9 + 26;
}

void TestGradientTag::fit() {
    QFETCH(QString, text);
    QFETCH(QList<Color>, colors);
    QFETCH(double, tolerance);
    QFETCH(int, parts);
    QFETCH(int, most);
    const Line line(text, TwoColor, 0, ColorSpace::Srgb, Red, Blue);
    const std::vector<QStringView>& characters = line.build.texts;
    QCOMPARE(characters.size(), static_cast<std::size_t>(colors.size()));
    const std::vector<Color> wanted(colors.begin(), colors.end());
    const auto fitted = FitGradientTags(characters, wanted, tolerance);
    CheckParts(characters, wanted, tolerance, fitted);
    if (parts >= 0) {
        QCOMPARE(static_cast<int>(fitted.size()), parts);
    }
    if (most >= 0) {
        QVERIFY2(GradientTagOverhead(fitted) <= most,
                 qPrintable(QString::number(GradientTagOverhead(fitted))));
    }
}

void TestGradientTag::twoColorLineIsOneTwoStopTag() {
    const Line line(Line58, TwoColor, 0, ColorSpace::Srgb, Red, Blue);
    const auto fitted = FitGradientTags(line.build.texts, line.build.colors, JustNoticeable);
    const std::vector<GradientTagPart> expected = {{0, 58, {Red, Blue}}};
    QVERIFY(fitted == expected);
}

void TestGradientTag::largerToleranceNeverLonger_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<bool>("perceptual");
    QTest::newRow("RGB") << int{TwoColor} << 0 << false;
    QTest::newRow("HSV") << int{TwoColor} << 1 << false;
    QTest::newRow("perceptual") << int{TwoColor} << 0 << true;
    QTest::newRow("three colours, perceptual") << int{ThreeColor} << 4 << true;
    QTest::newRow("alternate") << int{Alternate} << 2 << false;
}

void TestGradientTag::largerToleranceNeverLonger() {
    QFETCH(int, kind);
    QFETCH(int, pattern);
    QFETCH(bool, perceptual);
    const Line line(Line58, static_cast<GradientKind>(kind), pattern,
                    perceptual ? ColorSpace::Perceptual : ColorSpace::Srgb, Blue, Yellow);
    qsizetype previous = std::numeric_limits<qsizetype>::max();
    for (const double tolerance : {0.0, 0.005, 0.01, 0.02, 0.03, 0.05, 0.1, 0.3}) {
        const auto fitted = FitGradientTags(line.build.texts, line.build.colors, tolerance);
        CheckParts(line.build.texts, line.build.colors, tolerance, fitted);
        const qsizetype overhead = GradientTagOverhead(fitted);
        QVERIFY2(overhead <= previous, qPrintable(QString::number(tolerance)));
        previous = overhead;
    }
}

QTEST_APPLESS_MAIN(TestGradientTag)
#include "tst_gradient_tag.moc"
