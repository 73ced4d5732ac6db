#include "core/markup/gradient_build.h"
#include "core/markup/markup_writer.h"
#include "core/text/codepage932.h"

#include <QTest>

using namespace tintlex;

namespace {

const QString Red = QStringLiteral("<font color=#FF0000>");
const QString Purple = QStringLiteral("<font color=#800080>");
const QString Blue = QStringLiteral("<font color=#0000FF>");
const QString End = QStringLiteral("</font>");

GradientSettings RedToBlue(const QString& text) {
    GradientSettings settings;
    settings.text = text;
    settings.kind = TwoColor;
    settings.colors[SlotLeft] = Color::fromRgb(255, 0, 0);
    settings.colors[SlotRight] = Color::fromRgb(0, 0, 255);
    return settings;
}

} // namespace

class TestMarkupWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void markup_data();
    void markup();
    void tooltipsNameEachColor();
    void characterOutsideTheCodePage();
    void sizeCaption_data();
    void sizeCaption();
};

void TestMarkupWriter::markup_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boxes"); // bit 0 bold .. bit 3 strike-through, bit 4 line breaks
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("bytes");

    const QString abc = Red + "A" + End + Purple + "B" + End + Blue + "C" + End;
    QTest::newRow("plain") << "ABC" << 0 << abc << 84;
    QTest::newRow("bold with line breaks") << "ABC" << 0b10001
                                           << "<b>\r\n" + Red + "A" + End + "\r\n" + Purple + "B" +
                                                  End + "\r\n" + Blue + "C" + End + "\r\n</b>\r\n"
                                           << 101;
    QTest::newRow("line breaks alone")
        << "ABC" << 0b10000
        << Red + "A" + End + "\r\n" + Purple + "B" + End + "\r\n" + Blue + "C" + End + "\r\n"
        << 90;
    QTest::newRow("every decoration on one line")
        << "ABC" << 0b01111 << "<b><i><u><s>" + abc + "</s></u></i></b>" << 84 + 28;
    QTest::newRow("italic and strike-through")
        << "ABC" << 0b01010 << "<i><s>" + abc + "</s></i>" << 84 + 14;
    QTest::newRow("full-width characters count two bytes")
        << u"あいう"_qs << 0
        << Red + u"あ"_qs + End + Purple + u"い"_qs + End + Blue + u"う"_qs + End << 87;
    QTest::newRow("half-width kana counts one byte")
        << u"ｱｲｳ"_qs << 0 << Red + u"ｱ"_qs + End + Purple + u"ｲ"_qs + End + Blue + u"ｳ"_qs + End
        << 84;
    QTest::newRow("nothing escaped")
        << "<&>" << 0 << Red + "<" + End + Purple + "&" + End + Blue + ">" + End << 84;
}

void TestMarkupWriter::markup() {
    QFETCH(QString, text);
    QFETCH(int, boxes);
    QFETCH(QString, expected);
    QFETCH(int, bytes);

    GradientSettings settings = RedToBlue(text);
    settings.bold = (boxes & 1) != 0;
    settings.italic = (boxes & 2) != 0;
    settings.underline = (boxes & 4) != 0;
    settings.strikethrough = (boxes & 8) != 0;
    settings.lineBreaks = (boxes & 16) != 0;
    const GradientBuild build = BuildGradient(settings);
    QCOMPARE(build.markup.text, expected);
    QCOMPARE(build.markup.byteCount, bytes);
    QCOMPARE(cp932::Encode(build.markup.text).size(), bytes);
}

void TestMarkupWriter::tooltipsNameEachColor() {
    const GradientBuild build = BuildGradient(RedToBlue("ABC"));
    QCOMPARE(build.markup.tooltipAt.size(), 3u);
    QCOMPARE(build.markup.tooltip(0), u"#FF0000");
    QCOMPARE(build.markup.tooltip(1), u"#800080");
    QCOMPARE(build.markup.tooltip(2), u"#0000FF");

    // Small channels keep their leading zeros.
    const Color colors[] = {Color::fromRgb(0, 0, 255)};
    const QStringView characters[] = {u"x"};
    const Markup markup = WriteMarkup(characters, colors, {});
    QCOMPARE(markup.text, QStringLiteral("<font color=#0000FF>x</font>"));
    QCOMPARE(markup.tooltip(0), u"#0000FF");
}

void TestMarkupWriter::characterOutsideTheCodePage() {
    // An emoji with its skin tone is one element; in the code page each of its two code
    // points becomes one "?".
    const QString thumbs = QStringLiteral(u"\U0001F44D\U0001F3FD");
    const GradientBuild build = BuildGradient(RedToBlue("A" + thumbs + "C"));
    QCOMPARE(build.markup.text, Red + "A" + End + Purple + thumbs + End + Blue + "C" + End);
    QCOMPARE(build.markup.byteCount, 85);
    QCOMPARE(cp932::Encode(build.markup.text).size(), build.markup.byteCount);
}

void TestMarkupWriter::sizeCaption_data() {
    QTest::addColumn<qlonglong>("bytes");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("caption");
    QTest::newRow("small") << 84LL << "ja_JP"
                           << "84 byte";
    QTest::newRow("grouped") << 2800LL << "ja_JP"
                             << "2,800 byte";
    QTest::newRow("millions") << 1234567LL << "en_US"
                              << "1,234,567 byte";
    QTest::newRow("locale's separator") << 2800LL << "de_DE"
                                        << "2.800 byte";
    QTest::newRow("C locale still groups") << 2800LL << "C"
                                           << "2,800 byte";
}

void TestMarkupWriter::sizeCaption() {
    QFETCH(qlonglong, bytes);
    QFETCH(QString, locale);
    QFETCH(QString, caption);
    QCOMPARE(SizeCaption(bytes, QLocale(locale)), caption);
    QCOMPARE(NoSizeCaption, QStringLiteral("--- Byte"));
}

QTEST_APPLESS_MAIN(TestMarkupWriter)
#include "tst_markup_writer.moc"
