#include "core/markup/text_flow.h"

#include <QRegularExpression>
#include <QTest>

using namespace tintlex;

namespace {

// The three-colour kind (or `kind`) from red through green to blue, red-green-blue runs.
GradientSettings Settings(GradientKind kind) {
    GradientSettings settings;
    settings.kind = kind;
    settings.patternByKind[kind] = 0;
    settings.colors[SlotLeft] = Color::fromRgb(255, 0, 0);
    settings.colors[SlotMiddle] = Color::fromRgb(0, 255, 0);
    settings.colors[SlotRight] = Color::fromRgb(0, 0, 255);
    return settings;
}

// The colours of font markup, in order, as RRGGBB.
QStringList ColoursOf(const QString& markup) {
    static const QRegularExpression color(QStringLiteral("color=\"?#([0-9A-Fa-f]{6})"));
    QStringList colors;
    for (const QRegularExpressionMatch& match : color.globalMatch(markup)) {
        colors << match.captured(1).toUpper();
    }
    return colors;
}

} // namespace

class TestTextFlow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shortLinesAndBlocks_data();
    void shortLinesAndBlocks();
};

void TestTextFlow::shortLinesAndBlocks_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("flow"); // "line" (ColorLine), "down" or "every" (EveryColor)
    QTest::addColumn<QString>("text"); // for "every", its length is the count
    QTest::addColumn<QString>("colors");
    // Fewer places than the kind's fewest characters take the places of a gradient of the
    // fewest: the first and the last of a gradient of five for two, and its middle for three.
    QTest::newRow("three colours, two places") << int(ThreeColor) << "every"
                                               << "ab"
                                               << "FF0000 0000FF";
    QTest::newRow("three colours, one place") << int(ThreeColor) << "every"
                                              << "a"
                                              << "FF0000";
    QTest::newRow("three colours, three places") << int(ThreeColor) << "every"
                                                 << "abc"
                                                 << "FF0000 00FF00 0000FF";
    QTest::newRow("two colours, two places") << int(TwoColor) << "every"
                                             << "ab"
                                             << "FF0000 0000FF";
    QTest::newRow("three colours, a two-character line") << int(ThreeColor) << "line"
                                                         << "ab"
                                                         << "FF0000 0000FF";
    QTest::newRow("three colours, two lines down") << int(ThreeColor) << "down"
                                                   << "ab\ncd"
                                                   << "FF0000 FF0000 0000FF 0000FF";
    QTest::newRow("three colours, two one-character lines down") << int(ThreeColor) << "down"
                                                                 << "a\r\nb"
                                                                 << "FF0000 0000FF";
    QTest::newRow("three colours, a two-character line in a block")
        << int(ThreeColor) << "block line"
        << "xyz\nab"
        << "FF0000 00FF00 0000FF FF0000 0000FF";
}

void TestTextFlow::shortLinesAndBlocks() {
    QFETCH(int, kind);
    QFETCH(QString, flow);
    QFETCH(QString, text);
    QFETCH(QString, colors);
    const GradientSettings settings = Settings(GradientKind(kind));
    QStringList shown;
    if (flow == u"every") {
        for (const Color color : EveryColor(settings, int(text.size()))) {
            shown << HexRgb(ChannelOf(color, 0), ChannelOf(color, 1), ChannelOf(color, 2));
        }
    } else if (flow == u"line") {
        shown = ColoursOf(ColorLine(text, settings, Writing{}));
    } else {
        QString markup;
        ColorBlock(text, flow == u"down" ? Flow::Down : Flow::Line, settings, Writing{},
                   [&markup](QStringView part) { markup += part; });
        shown = ColoursOf(markup);
    }
    QCOMPARE(shown.join(u' '), colors);
}

QTEST_APPLESS_MAIN(TestTextFlow)
#include "tst_text_flow.moc"
