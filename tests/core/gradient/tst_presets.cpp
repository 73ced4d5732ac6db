#include "core/color/contrast.h"
#include "core/gradient/color_sequence.h"
#include "core/gradient/presets.h"
#include "core/gradient/readability.h"
#include "support/color_testing.h"

#include <QSet>
#include <QTest>

using namespace tintlex;

class TestPresets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsAreSane_data();
    void rowsAreSane();
    void readsOnItsBackground_data() { rowsAreSane_data(); }
    void readsOnItsBackground();
    void namesAreUniqueAndLookedUpExactly();
    void withPresetSetsWhatItStates_data();
    void withPresetSetsWhatItStates();
};

void TestPresets::rowsAreSane_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < std::ssize(Presets); ++i) {
        QTest::newRow(qPrintable(QString::fromUtf16(Presets[static_cast<std::size_t>(i)].name)))
            << i;
    }
}

void TestPresets::rowsAreSane() {
    QFETCH(int, row);
    const PresetRow& preset = Presets[static_cast<std::size_t>(row)];
    const QString name = QString::fromUtf16(preset.name);
    QVERIFY(!name.isEmpty());
    for (const QChar c : name) {
        QVERIFY2((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-',
                 qPrintable(name)); // typed on a command line as it stands
    }
    QVERIFY(preset.label != nullptr && *preset.label != '\0');
    QVERIFY(preset.kind >= 0 && preset.kind < KindCount);
    QVERIFY(preset.pattern >= 0 && preset.pattern <= MaxPatternOfKind[preset.kind]);
    if (preset.kind == Stops) {
        QVERIFY(std::ssize(preset.stops) >= FewestStops && std::ssize(preset.stops) <= MostStops);
        QCOMPARE(preset.stops.front().position, 0.0);
        QCOMPARE(preset.stops.back().position, 100.0);
        for (std::size_t i = 1; i < preset.stops.size(); ++i) {
            QVERIFY(preset.stops[i].position > preset.stops[i - 1].position);
            QVERIFY(preset.stops[i].color != preset.stops[i - 1].color);
        }
        // The stops are what the kind draws; a slot colour here would be one nothing shows.
        QCOMPARE(preset.left, Color());
        QCOMPARE(preset.right, Color());
        QCOMPARE(preset.middle, Color());
        // Positions written as the command line takes them read back the same.
        QString error;
        const std::vector<ColorStop> stops(preset.stops.begin(), preset.stops.end());
        QCOMPARE(StopsFromText(StopsText(stops), &error), stops);
    } else {
        QVERIFY(preset.stops.empty());
        QVERIFY(preset.left != preset.right);
        if (!UsesMiddle(preset.kind)) {
            QCOMPARE(preset.middle, Color());
        }
    }
}

void TestPresets::readsOnItsBackground() {
    // Chosen from any colours, in either space, every character of any length stands out from
    // the preset's own background as the contrast badge asks, so choosing one never raises it.
    QFETCH(int, row);
    const PresetRow& preset = Presets[static_cast<std::size_t>(row)];
    for (const ColorSpaceRow& space : ColorSpaces) {
        GradientSettings before;
        before.colors = {Color::fromRgb(255, 255, 255), Color::fromRgb(1, 2, 3),
                         Color::fromRgb(4, 5, 6), Color::fromRgb(7, 8, 9)};
        before.space = space.space;
        const GradientSettings settings = WithPreset(before, preset);
        for (int n = MinimumLength(preset.kind); n <= 150; ++n) {
            std::vector<Color> colors;
            for (const std::optional<Color>& color : GradientColors(settings, n)) {
                QVERIFY(color.has_value());
                colors.push_back(*color);
            }
            const ContrastReport report = LowestContrast(colors, settings.colors[SlotBackground]);
            QVERIFY2(report.lowest >= BodyTextContrast,
                     qPrintable(QStringLiteral("%1 characters, %2: character %3 at %4 : 1")
                                    .arg(n)
                                    .arg(QString::fromUtf16(space.name))
                                    .arg(report.worst)
                                    .arg(report.lowest)));
        }
    }
}

void TestPresets::namesAreUniqueAndLookedUpExactly() {
    QSet<QString> names;
    QSet<QByteArray> labels;
    for (const PresetRow& preset : Presets) {
        const QString name = QString::fromUtf16(preset.name);
        QVERIFY2(!names.contains(name), qPrintable(name));
        QVERIFY2(!labels.contains(preset.label), preset.label);
        names.insert(name);
        labels.insert(preset.label);
        QCOMPARE(PresetNamed(name), &preset);
        QVERIFY(PresetNamed(name.toUpper()) == nullptr);
        QVERIFY(PresetNameList().contains(name));
    }
    for (const char16_t* wanted : {u"rainbow", u"fire", u"ocean", u"sunset", u"pastel"}) {
        QVERIFY(PresetNamed(wanted) != nullptr);
    }
    QCOMPARE(PresetNamed(u"rainbow")->kind, Stops);
    QVERIFY(PresetNamed(u"") == nullptr);
    QVERIFY(PresetNamed(u"rainbow ") == nullptr);
    QVERIFY(PresetNameList().startsWith(u"rainbow, fire, "));
    QVERIFY(PresetNameList().contains(u" or "));
}

void TestPresets::withPresetSetsWhatItStates_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("slots"); // background, left, right, middle
    QTest::addColumn<QString>("stops");
    // Before: the stops kind's pattern 1 and stops of its own, a three-colour pattern of 7, and
    // slots 010203, 040506, 070809, 0A0B0C.
    QTest::newRow("two colours leave the middle")
        << "ocean" << int(TwoColor) << 0 << "#000000 #2A7FD4 #00D4C8 #0A0B0C"
        << "000000@0,FFFFFF@100";
    QTest::newRow("three colours")
        << "fire" << int(ThreeColor) << 0 << "#000000 #FF2A00 #FFE040 #FF6000"
        << "000000@0,FFFFFF@100";
    QTest::newRow("alternate with its background")
        << "neon" << int(Alternate) << 3 << "#000000 #FF10F0 #00FFFF #39FF14"
        << "000000@0,FFFFFF@100";
    QTest::newRow("a hue running up")
        << "spectrum" << int(TwoColor) << 2 << "#000000 #FF6666 #FF66FF #0A0B0C"
        << "000000@0,FFFFFF@100";
    QTest::newRow("stops leave the colour slots")
        << "rainbow" << int(Stops) << 0 << "#000000 #040506 #070809 #0A0B0C"
        << "FF0000@0,FF8C00@20,FFE000@40,00C040@60,3D8BFF@80,A855FF@100";
    QTest::newRow("stops with a background")
        << "pastel" << int(Stops) << 0 << "#2B2B2B #040506 #070809 #0A0B0C"
        << "FFB3BA@0,FFDFBA@25,FFFFBA@50,BAFFC9@75,BAE1FF@100";
}

void TestPresets::withPresetSetsWhatItStates() {
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(int, pattern);
    QFETCH(QString, slots);
    QFETCH(QString, stops);
    GradientSettings before;
    before.kind = Stops;
    before.patternByKind[Stops] = 1;
    before.patternByKind[ThreeColor] = 7;
    before.colors = {Color::fromRgb(1, 2, 3), Color::fromRgb(4, 5, 6), Color::fromRgb(7, 8, 9),
                     Color::fromRgb(10, 11, 12)};
    before.stops = {{Color::fromRgb(0, 0, 0), 0.0}, {Color::fromRgb(255, 255, 255), 100.0}};
    const PresetRow* preset = PresetNamed(name);
    QVERIFY(preset != nullptr);
    const GradientSettings after = WithPreset(before, *preset);
    QCOMPARE(int(after.kind), kind);
    QCOMPARE(int(after.pattern()), pattern);
    QStringList colors;
    for (const Color color : after.colors) {
        colors << HashHexRgb(color);
    }
    QCOMPARE(colors.join(u' '), slots);
    QCOMPARE(StopsText(after.stops), stops);
    // The other kinds' patterns stay as they were.
    for (int other = 0; other < KindCount; ++other) {
        if (other != kind) {
            QCOMPARE(after.patternByKind[other], before.patternByKind[other]);
        }
    }
}

QTEST_APPLESS_MAIN(TestPresets)
#include "tst_presets.moc"
