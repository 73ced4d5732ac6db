// The readers of every output format: what a writer wrote reads back as its characters, colours
// and decorations; refused inputs are refused where they stop reading; what people paste reads
// as it shows; hostile inputs give a result or a refusal.

#include "core/color/oklab.h"
#include "core/color/palettes.h"
#include "core/markup/gradient_build.h"
#include "core/markup/gradient_tag.h"
#include "core/markup/output_formats.h"
#include "core/markup/reading.h"
#include "support/color_testing.h"
#include "support/format_readers.h"

#include <QTest>

using namespace tintlex;

namespace {

// A text with what each format's markup must take: its own markup characters, entities'
// ampersands, brackets, quotes, backslashes, commas and digits after IRC's colour numbers,
// characters of several code units; and one with line ends, a tab, a control and backticks.
const QString Punctuated =
    QStringLiteral(u"H\u00e9llo, w\u00f6rld &l \u00a7x [b] <i> \\ \"q\" \U0001F44D\U0001F3FD "
                   u"e\u0301 \u30b0\u30e9\u30c7 ,5 &amp;");
const QString Lined = QStringLiteral(u"one\r\ntwo\nthree\tfour \x01 five ``` six");

struct Written {
    QString text;
    std::vector<QStringView> characters;
    std::vector<Color> colors;
};

Written Build(const QString& text, GradientKind kind, ColorSpace space) {
    GradientSettings settings;
    settings.text = text;
    settings.kind = kind;
    settings.space = space;
    settings.colors[SlotLeft] = Color::fromRgb(255, 30, 0);
    settings.colors[SlotMiddle] = Color::fromRgb(20, 200, 90);
    settings.colors[SlotRight] = Color::fromRgb(30, 40, 255);
    const GradientBuild build = BuildGradient(settings, {}, TextCut::Whole);
    Written written;
    written.text = build.text;
    written.colors = build.colors;
    for (const CharacterSpan& span : build.characters) {
        written.characters.push_back(QStringView(written.text).sliced(span.start, span.length));
    }
    return written;
}

// A character as a terminal or a chat client is given it: its controls as their pictures.
QString AsShown(QStringView character, bool lineEnd) {
    QString shown;
    for (const QChar unit : character) {
        const char16_t code = unit.unicode();
        const bool kept = code == u'\t' || code == u'\n' || (code == u'\r' && lineEnd);
        if (code < 0x20 && !kept) {
            shown += QChar(static_cast<char16_t>(0x2400 + code));
        } else if (code == 0x7F) {
            shown += QChar(u'\u2421');
        } else if (code >= 0x80 && code <= 0x9F) {
            shown += QChar(u'\uFFFD');
        } else {
            shown += unit;
        }
    }
    return shown;
}

const ReadText* TextOf(const ReadResult& result) {
    return std::get_if<ReadText>(&result);
}

QString RefusalOf(const ReadResult& result) {
    const auto* refusal = std::get_if<ReadRefusal>(&result);
    return refusal == nullptr
               ? QString()
               : QStringLiteral("refused at %1: %2").arg(refusal->offset).arg(refusal->expected);
}

} // namespace

class TestReading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void shortColorsReadBack_data();
    void shortColorsReadBack();
    void refused_data();
    void refused();
    void pasted_data();
    void pasted();
    void minimessageTagsAsTheServerColours();
    void agreesWithTheTestReaders_data();
    void agreesWithTheTestReaders();
    void hostile_data();
    void hostile();
};

void TestReading::roundTrip_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("space");
    QTest::addColumn<bool>("decorated");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("text");
    for (const FormatRow& row : Formats) {
        for (const GradientKind kind : {TwoColor, ThreeColor, Alternate}) {
            for (const ColorSpace space : {ColorSpace::Srgb, ColorSpace::Perceptual}) {
                for (const bool decorated : {false, true}) {
                    for (const bool compact : {false, true}) {
                        const QString& text = (kind + int(decorated)) % 2 == 0 ? Punctuated : Lined;
                        QTest::addRow("%s kind %d space %d%s%s", qPrintable(FormatName(row.format)),
                                      int(kind), int(space), decorated ? " decorated" : "",
                                      compact ? " compact" : "")
                            << int(row.format) << int(kind) << int(space) << decorated << compact
                            << text;
                    }
                }
            }
        }
    }
}

void TestReading::roundTrip() {
    QFETCH(int, format);
    QFETCH(int, kind);
    QFETCH(int, space);
    QFETCH(bool, decorated);
    QFETCH(bool, compact);
    QFETCH(QString, text);
    const auto outputFormat = static_cast<OutputFormat>(format);
    const Written written =
        Build(text, static_cast<GradientKind>(kind), static_cast<ColorSpace>(space));
    const Decorations asked{decorated, decorated, decorated, decorated, decorated};
    const bool gradient = outputFormat == OutputFormat::MiniMessageGradient;
    const QString output =
        gradient
            ? FitOutput(written.characters, written.colors, asked, outputFormat, compact, {}, false)
                  .text
        : compact
            ? WriteOutput(written.characters,
                          CompactRuns(written.characters, written.colors, asked, outputFormat, 0.0),
                          asked, outputFormat, true)
            : WriteOutput(written.characters, written.colors, asked, outputFormat, false);

    const ReadResult result = ReadAs(outputFormat, output);
    const ReadText* read = TextOf(result);
    QVERIFY2(read != nullptr, qPrintable(RefusalOf(result)));
    QCOMPARE(read->characters.size(), written.characters.size());

    const Decorations shown = ShownIn(outputFormat, asked);
    const bool spacesShow = shown.underline || shown.strikethrough;
    const std::optional<Palette> palette = RowOf(outputFormat).palette;
    const bool pictures = ShowsControlsAsPictures(outputFormat);
    for (std::size_t i = 0; i < written.characters.size(); ++i) {
        const QStringView character = written.characters[i];
        const ReadCharacter& got = read->characters[i];
        const bool lineEnd =
            character.endsWith(u'\n') || (character == u"\r" && i + 1 < written.characters.size() &&
                                          written.characters[i + 1].startsWith(u'\n'));
        QCOMPARE(got.text, pictures ? AsShown(character, lineEnd) : character.toString());
        // An IRC line end ends its message and everything set in it.
        if (outputFormat == OutputFormat::Irc && lineEnd) {
            continue;
        }
        QVERIFY2(got.color.has_value(), qPrintable(QStringLiteral("character %1").arg(i)));
        QCOMPARE(got.decorations.bold, shown.bold);
        QCOMPARE(got.decorations.italic, shown.italic);
        QCOMPARE(got.decorations.underline, shown.underline);
        QCOMPARE(got.decorations.strikethrough, shown.strikethrough);
        const bool space = character == u" " || character == u"\u3000";
        if (compact && space && !spacesShow) {
            continue; // a space joins a neighbour's run and shows its colour
        }
        const Color own = written.colors[i];
        if (gradient) {
            const double difference = DeltaE(ToOkLab(*got.color), ToOkLab(own));
            QVERIFY2(difference <= JustNoticeable + 1e-9,
                     qPrintable(QStringLiteral("character %1 is %2 away").arg(i).arg(difference)));
        } else if (palette) {
            QCOMPARE(*got.color, ColorsOf(*palette)[std::size_t(NearestIn(*palette, own))]);
        } else {
            QCOMPARE(*got.color, own);
        }
    }
}

void TestReading::shortColorsReadBack_data() {
    QTest::addColumn<int>("format");
    for (const FormatRow& row : Formats) {
        if (row.shortHex) {
            QTest::newRow(qPrintable(FormatName(row.format))) << int(row.format);
        }
    }
}

void TestReading::shortColorsReadBack() {
    // The compact form writes #RGB where three digits say the colour: it reads as six.
    QFETCH(int, format);
    const auto outputFormat = static_cast<OutputFormat>(format);
    const QString text = QStringLiteral("ab cd");
    std::vector<QStringView> characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        characters.push_back(QStringView(text).sliced(i, 1));
    }
    const std::vector<Color> colors = {
        Color::fromRgb(255, 0, 0), Color::fromRgb(255, 0, 0), Color::fromRgb(0x11, 0x22, 0x33),
        Color::fromRgb(0x12, 0x34, 0x56), Color::fromRgb(0, 0xFF, 0)};
    const Decorations none;
    const QString output =
        WriteOutput(characters, CompactRuns(characters, colors, none, outputFormat, 0.0), none,
                    outputFormat, true);
    QVERIFY2(output.contains(QStringLiteral("#F00")) || output.contains(QStringLiteral("#f00")),
             qPrintable(output));
    const ReadResult result = ReadAs(outputFormat, output);
    const ReadText* read = TextOf(result);
    QVERIFY2(read != nullptr, qPrintable(RefusalOf(result)));
    QCOMPARE(read->plainText(), text);
    for (const std::size_t i : {0, 1, 3, 4}) {
        QCOMPARE(read->characters[i].color, std::optional(colors[i]));
    }
}

void TestReading::refused_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("input");
    QTest::addColumn<qsizetype>("offset");
    const auto row = [](const char* name, OutputFormat format, const QString& input,
                        qsizetype offset) {
        QTest::newRow(name) << int(format) << input << offset;
    };
    row("minimessage one-colour gradient", OutputFormat::MiniMessage,
        QStringLiteral("ab<gradient:#ff0000>x"), 2);
    row("minimessage phase beyond 1", OutputFormat::MiniMessageGradient,
        QStringLiteral("<gradient:#f00:#00f:2>a"), 0);
    row("minimessage tag without its end", OutputFormat::MiniMessage, QStringLiteral("ab<b"), 2);
    row("minimessage tag ended by another", OutputFormat::MiniMessage,
        QStringLiteral("x<b <#ff0000>y"), 1);
    row("minimessage unknown tag", OutputFormat::MiniMessage, QStringLiteral("x<blink>y"), 1);
    row("minimessage colour of seven digits", OutputFormat::MiniMessage,
        QStringLiteral("<#1234567>a"), 0);
    row("minimessage not a colour", OutputFormat::MiniMessage, QStringLiteral("a<color:nope>b"), 1);
    row("minimessage negated colour", OutputFormat::MiniMessage, QStringLiteral("<!red>a"), 0);
    row("font tag without its end", OutputFormat::HtmlFont, QStringLiteral("<font color=red"), 0);
    row("span tag ended by another", OutputFormat::HtmlSpan, QStringLiteral("a<b c<i>d"), 1);
    row("html comment left open", OutputFormat::HtmlSpan, QStringLiteral("x<!-- y"), 1);
    row("bbcode colour that does not read", OutputFormat::BBCode,
        QStringLiteral("ok[color=nocolour]x[/color]"), 2);
    const QString badColor = QStringLiteral(R"(["",{"text":"a","color":"#zz"}])");
    row("tellraw colour that does not read", OutputFormat::Tellraw, badColor,
        badColor.indexOf(u"\"#zz"));
    const QString numberText = QStringLiteral(R"(["",{"text":1}])");
    row("tellraw text not a string", OutputFormat::Tellraw, numberText, numberText.indexOf(u'1'));
    row("tellraw array left open", OutputFormat::Tellraw, QStringLiteral(R"(["a")"), 4);
    row("tellraw text after the JSON", OutputFormat::Tellraw, QStringLiteral(R"({"text":"a"} x)"),
        13);
    row("tellraw bad escape", OutputFormat::Tellraw, QStringLiteral(R"("a\qb")"), 3);
    row("tellraw not JSON", OutputFormat::Tellraw, QStringLiteral("&#FF0000a"), 0);
    row("ansi sequence cut short", OutputFormat::Ansi, QStringLiteral("a\x1b[31"), 5);
    row("ansi256 sequence ended by a letter of text", OutputFormat::Ansi256,
        QStringLiteral(u"\x1b[38;5;\u00e9x"), 7);
    for (const FormatRow& format : Formats) {
        const QString name = FormatName(format.format);
        QTest::addRow("%s lone high surrogate", qPrintable(name))
            << int(format.format) << (QStringLiteral("ab") + QChar(0xD800) + QStringLiteral("c"))
            << qsizetype(2);
        QTest::addRow("%s lone low surrogate", qPrintable(name))
            << int(format.format) << QString(QChar(0xDC00)) << qsizetype(0);
    }
}

void TestReading::refused() {
    QFETCH(int, format);
    QFETCH(QString, input);
    QFETCH(qsizetype, offset);
    const ReadResult result = ReadAs(static_cast<OutputFormat>(format), input);
    const auto* refusal = std::get_if<ReadRefusal>(&result);
    QVERIFY2(refusal != nullptr, "read where it should be refused");
    QCOMPARE(refusal->offset, offset);
    QVERIFY(!refusal->expected.isEmpty());
}

void TestReading::pasted_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("colors");      // #RRGGBB, or empty for none
    QTest::addColumn<QStringList>("decorations"); // b i u s of each
    const auto hex = [](Color color) { return HashHexRgb(color); };
    const std::span<const Color> discord = ColorsOf(Palette::Discord);
    const std::span<const Color> irc = ColorsOf(Palette::Irc);
    const std::span<const Color> bedrock = ColorsOf(Palette::Bedrock);
    const auto bedrockCode = [&](char16_t code) { return hex(bedrock[BedrockCodes.find(code)]); };

    QTest::newRow("forum span with rgb() and spaces")
        << int(OutputFormat::HtmlSpan)
        << QStringLiteral(R"(<span style="color: rgb(255, 0, 0);">R</span>)"
                          R"t(<span style="color: rgb( 0 , 128 , 255 )"><b>B</b></span>)t")
        << QStringList{"R", "B"} << QStringList{"#FF0000", "#0080FF"} << QStringList{"", "b"};
    QTest::newRow("nested spans")
        << int(OutputFormat::HtmlSpan)
        << QStringLiteral(R"(<span style="color:#00ff00">a<span style='color:#0000ff'>b</span>c)"
                          R"(</span>d)")
        << QStringList{"a", "b", "c", "d"} << QStringList{"#00FF00", "#0000FF", "#00FF00", ""}
        << QStringList{"", "", "", ""};
    QTest::newRow("entities")
        << int(OutputFormat::HtmlFont)
        << QStringLiteral(R"(<font color="#f00">&amp;&lt;&gt;&quot;&#65;&#x42;&bogus;</font>)")
        << QStringList{"&", "<", ">", "\"", "A", "B", "&", "b", "o", "g", "u", "s", ";"}
        << QStringList(13, QStringLiteral("#FF0000")) << QStringList(13, QString());
    QTest::newRow("clipboard html of a browser")
        << int(OutputFormat::HtmlSpan)
        << QStringLiteral("<html><head><style>p { color: red }</style></head><body>\r\n"
                          "<!--StartFragment--><span style=\"color:#F00;font-weight:bold;"
                          "text-decoration: underline line-through\">x</span><br>"
                          "<em style=\"color:blue\">y</em><!--EndFragment-->\r\n</body></html>")
        << QStringList{"x", "\n", "y"} << QStringList{"#FF0000", "", "#0000FF"}
        << QStringList{"bus", "", "i"};
    QTest::newRow("forum bbcode")
        << int(OutputFormat::BBCode)
        << QStringLiteral("[size=4][color=red]r[/color][b][color=\"#00f\"]b[/color][/b][/size] "
                          "[x]")
        << QStringList{"r", "b", " ", "[", "x", "]"}
        << QStringList{"#FF0000", "#0000FF", "", "", "", ""}
        << QStringList{"", "b", "", "", "", ""};
    QTest::newRow("ampersand with CR LF and a line end after")
        << int(OutputFormat::Ampersand) << QStringLiteral("&#FF0000a\r\n&#00FF00b\r\n")
        << QStringList{"a", "\r", "\n", "b"}
        << QStringList{"#FF0000", "#FF0000", "#FF0000", "#00FF00"} << QStringList(4, QString());
    QTest::newRow("ampersand and section mixed")
        << int(OutputFormat::AmpersandX)
        << QStringLiteral(u"&#FF0000a\u00a7x\u00a70&0\u00a7F\u00a7f\u00a70\u00a70b&lc\u00a79d&re")
        << QStringList{"a", "b", "c", "d", "e"}
        << QStringList{"#FF0000", "#00FF00", "#00FF00", "#5555FF", ""}
        << QStringList{"", "", "b", "", ""};
    QTest::newRow("java colour code resets the decorations")
        << int(OutputFormat::SectionX) << QStringLiteral(u"\u00a7l\u00a7na\u00a7cb")
        << QStringList{"a", "b"} << QStringList{"", "#FF5555"} << QStringList{"bu", ""};
    QTest::newRow("bedrock keeps the decorations")
        << int(OutputFormat::Bedrock) << QStringLiteral(u"\u00a7l\u00a7ca\u00a7nb\u00a7rc")
        << QStringList{"a", "b", "c"} << QStringList{bedrockCode(u'c'), bedrockCode(u'n'), ""}
        << QStringList{"b", "b", ""};
    QTest::newRow("uncoloured text") << int(OutputFormat::Ampersand) << QStringLiteral("ab & c")
                                     << QStringList{"a", "b", " ", "&", " ", "c"}
                                     << QStringList(6, QString()) << QStringList(6, QString());
    QTest::newRow("terminal line with blanks after")
        << int(OutputFormat::Ansi) << QStringLiteral("\x1b[31ma \x1b[0m  \n")
        << QStringList{"a", " "} << QStringList{hex(palette_colors::Xterm256[1]), hex(palette_colors::Xterm256[1])}
        << QStringList{"", ""};
    QTest::newRow("ansi 256, default colour, bright")
        << int(OutputFormat::Ansi16)
        << QStringLiteral("\x1b[1;38;5;196ma\x1b[39;22mb\x1b[94;48;5;3mc\x1b[0m")
        << QStringList{"a", "b", "c"} << QStringList{hex(palette_colors::Xterm256[196]), "", hex(palette_colors::Xterm256[12])}
        << QStringList{"b", "", ""};
    QTest::newRow("minimessage names and colour tags, a closing tag closes the innermost colour")
        << int(OutputFormat::MiniMessage)
        << QStringLiteral("<red>a</red><color:blue>b<#00ff00>c</color>d<bold>e<!b>f")
        << QStringList{"a", "b", "c", "d", "e", "f"}
        << QStringList{"#FF5555", "#5555FF", "#00FF00", "#5555FF", "#5555FF", "#5555FF"}
        << QStringList{"", "", "", "", "b", ""};
    QTest::newRow("minimessage escapes")
        << int(OutputFormat::MiniMessage) << QStringLiteral(R"(\<b>\\ a\c)")
        << QStringList{"<", "b", ">", "\\", " ", "a", "\\", "c"} << QStringList(8, QString())
        << QStringList(8, QString());
    QTest::newRow("minimessage gradient")
        << int(OutputFormat::MiniMessageGradient)
        << QStringLiteral("<gradient:#ff0000:#0000ff>abc</gradient>d")
        << QStringList{"a", "b", "c", "d"} << QStringList{"#FF0000", "#800080", "#0000FF", ""}
        << QStringList(4, QString());
    // Half a phase on, the second character stands between the last stop and the first.
    QTest::newRow("minimessage gradient of names, half a phase")
        << int(OutputFormat::MiniMessage) << QStringLiteral("<gradient:red:blue:0.5>ab</gradient>")
        << QStringList{"a", "b"} << QStringList{"#AA55AA", "#AA55AA"} << QStringList{"", ""};
    QTest::newRow("minimessage rainbow")
        << int(OutputFormat::MiniMessage) << QStringLiteral("<rainbow>ab</rainbow>")
        << QStringList{"a", "b"} << QStringList{"#FF0000", "#00FFFF"} << QStringList{"", ""};
    QTest::newRow("minimessage transition")
        << int(OutputFormat::MiniMessage) << QStringLiteral("<transition:#ff0000:#0000ff:0.5>ab")
        << QStringList{"a", "b"} << QStringList{"#800080", "#800080"} << QStringList{"", ""};
    QTest::newRow("tellraw extra inherits")
        << int(OutputFormat::Tellraw)
        << QStringLiteral(R"({"text":"a","color":"red","bold":true,"extra":["b",)"
                          R"({"text":"c","color":"#00ff00","bold":false}]})")
        << QStringList{"a", "b", "c"} << QStringList{"#FF5555", "#FF5555", "#00FF00"}
        << QStringList{"b", "b", ""};
    QTest::newRow("tellraw array passes the first's style")
        << int(OutputFormat::Tellraw)
        << QStringLiteral(R"([{"text":"a","color":"#0000ff","italic":true},"b",)"
                          R"({"text":"\u00e9\n","underlined":true}])")
        << QStringList{"a", "b", "\u00e9"} << QStringList{"#0000FF", "#0000FF", "#0000FF"}
        << QStringList{"i", "i", "iu"};
    QTest::newRow("tellraw command pasted whole")
        << int(OutputFormat::Tellraw)
        << QStringLiteral(R"(/tellraw @a[distance=..5] ["",{"text":"x","color":"gold"}])")
        << QStringList{"x"} << QStringList{"#FFAA00"} << QStringList{""};
    QTest::newRow("discord block")
        << int(OutputFormat::Discord) << QStringLiteral("```ansi\n\x1b[1;31mA\x1b[0m\n```")
        << QStringList{"A"} << QStringList{hex(discord[1])} << QStringList{"b"};
    QTest::newRow("irc colours, background, reset, hexadecimal")
        << int(OutputFormat::Irc)
        << QStringLiteral("\x03"
                          "04,01a\x02"
                          "b\x0f c\x04"
                          "FF8800d\x03"
                          "99e")
        << QStringList{"a", "b", " ", "c", "d", "e"}
        << QStringList{hex(irc[4]), hex(irc[4]), "", "", "#FF8800", ""}
        << QStringList{"", "b", "", "", "", ""};
    QTest::newRow("irc line end starts a message")
        << int(OutputFormat::Irc)
        << QStringLiteral("\x02\x03"
                          "05a\r\nb")
        << QStringList{"a", "\r", "\n", "b"} << QStringList{hex(irc[5]), "", "", ""}
        << QStringList{"b", "", "", ""};
}

void TestReading::pasted() {
    QFETCH(int, format);
    QFETCH(QString, input);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, colors);
    QFETCH(QStringList, decorations);
    const ReadResult result = ReadAs(static_cast<OutputFormat>(format), input);
    const ReadText* read = TextOf(result);
    QVERIFY2(read != nullptr, qPrintable(RefusalOf(result)));
    QStringList gotTexts;
    QStringList gotColors;
    QStringList gotDecorations;
    for (const ReadCharacter& character : read->characters) {
        gotTexts << character.text;
        gotColors << (character.color ? HashHexRgb(*character.color) : QString());
        QString flags;
        flags += character.decorations.bold ? QStringLiteral("b") : QString();
        flags += character.decorations.italic ? QStringLiteral("i") : QString();
        flags += character.decorations.underline ? QStringLiteral("u") : QString();
        flags += character.decorations.strikethrough ? QStringLiteral("s") : QString();
        gotDecorations << flags;
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotColors, colors);
    QCOMPARE(gotDecorations, decorations);
}

void TestReading::minimessageTagsAsTheServerColours() {
    // Every code point of a gradient as the tests' own copy of the server's arithmetic gives
    // it, over lengths that put positions on and between the stops, a character of two code
    // points counting twice.
    const std::vector<Color> stops = {Color::fromRgb(255, 0, 0), Color::fromRgb(0, 200, 30),
                                      Color::fromRgb(10, 20, 255)};
    for (const int length : {2, 3, 7, 31}) {
        QString body;
        for (int i = 0; i < length; ++i) {
            body += QChar(u'a' + i % 26);
        }
        body += QStringLiteral(u"\U0001F600z");
        const QString input = QStringLiteral("<gradient:#ff0000:#00c81e:#0a14ff>") + body +
                              QStringLiteral("</gradient>");
        const ReadResult result = ReadAs(OutputFormat::MiniMessage, input);
        const ReadText* read = TextOf(result);
        QVERIFY(read != nullptr);
        const int codePoints = length + 2;
        QCOMPARE(read->characters.size(), std::size_t(length + 2));
        for (int i = 0; i < length + 2; ++i) {
            const int codePoint = i; // the emoji is one code point
            QCOMPARE(*read->characters[std::size_t(i)].color,
                     test::GradientTagServerColor(stops, codePoint, codePoints));
        }
    }
}

void TestReading::agreesWithTheTestReaders_data() {
    QTest::addColumn<int>("format");
    for (const FormatRow& row : Formats) {
        if (!row.html) {
            QTest::newRow(qPrintable(FormatName(row.format))) << int(row.format);
        }
    }
}

void TestReading::agreesWithTheTestReaders() {
    // The tests' small readers, written apart from these, read the same output the same way.
    QFETCH(int, format);
    const auto outputFormat = static_cast<OutputFormat>(format);
    const Written written = Build(QStringLiteral(u"Gradient, text & more \U0001F600 ok"), TwoColor,
                                  ColorSpace::Perceptual);
    const Decorations asked{true, false, true, false, false};
    const QString output =
        FitOutput(written.characters, written.colors, asked, outputFormat, false, {}, false).text;
    const auto theirs = test::ReadBack(outputFormat, output);
    QVERIFY(theirs.has_value());
    const ReadResult result = ReadAs(outputFormat, output);
    const ReadText* read = TextOf(result);
    QVERIFY(read != nullptr);
    // Theirs are one code unit or pair each; ours a grapheme each.
    std::size_t at = 0;
    for (const ReadCharacter& character : read->characters) {
        QVERIFY(at < theirs->size());
        const test::Shown& first = (*theirs)[at];
        QCOMPARE(character.color, std::optional(first.color));
        QCOMPARE(character.decorations.bold, first.bold);
        QCOMPARE(character.decorations.underline, first.underline);
        QString joined;
        while (at < theirs->size() && joined.size() < character.text.size()) {
            joined += (*theirs)[at++].text;
        }
        QCOMPARE(joined, character.text);
    }
    QCOMPARE(at, theirs->size());
}

void TestReading::hostile_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("input");
    const auto repeated = [](const char* piece, qsizetype bytes) {
        const QString one = QString::fromUtf8(piece);
        return one.repeated(bytes / one.size());
    };
    constexpr qsizetype mebi = 1024 * 1024;
    const qsizetype tenMegabytes = 10 * mebi;
    QTest::newRow("minimessage 10 MB of tags")
        << int(OutputFormat::MiniMessage) << repeated("<b>", tenMegabytes);
    QTest::newRow("minimessage nested gradients")
        << int(OutputFormat::MiniMessage) << repeated("<gradient:#f00:#00f>x", 4 * mebi);
    QTest::newRow("minimessage closing tags of nothing")
        << int(OutputFormat::MiniMessage) << repeated("</gradient>", 4 * mebi);
    QTest::newRow("minimessage unclosed quotes")
        << int(OutputFormat::MiniMessage) << repeated("<a:'<a:\"", 4 * mebi);
    QTest::newRow("span nested deep")
        << int(OutputFormat::HtmlSpan) << repeated("<span style=\"color:red\">a", 4 * mebi);
    QTest::newRow("font closing tags of nothing")
        << int(OutputFormat::HtmlFont) << repeated("</font>", 4 * mebi);
    QTest::newRow("html tags without ends")
        << int(OutputFormat::HtmlFont) << repeated("<a", 4 * mebi);
    QTest::newRow("bbcode nested deep")
        << int(OutputFormat::BBCode) << repeated("[color=#f00][b]", 4 * mebi);
    QTest::newRow("bbcode brackets") << int(OutputFormat::BBCode) << repeated("[[", tenMegabytes);
    QTest::newRow("tellraw arrays nested deep")
        << int(OutputFormat::Tellraw)
        << (repeated("[", 2 * mebi) + QStringLiteral("\"x\"") + repeated("]", 2 * mebi));
    QTest::newRow("tellraw extras nested deep")
        << int(OutputFormat::Tellraw) << repeated("{\"text\":\"a\",\"extra\":[", 4 * mebi);
    QTest::newRow("ampersand codes")
        << int(OutputFormat::Ampersand) << repeated("&x&", tenMegabytes);
    QTest::newRow("ansi sequences")
        << int(OutputFormat::Ansi) << repeated("\x1b[1;38;5;3m", tenMegabytes);
    QTest::newRow("ansi parameters")
        << int(OutputFormat::Ansi)
        << (QStringLiteral("\x1b[") + repeated(";", tenMegabytes) + QStringLiteral("m"));
    QTest::newRow("irc codes") << int(OutputFormat::Irc)
                               << repeated("\x03"
                                           "12,\x04",
                                           tenMegabytes);
}

void TestReading::hostile() {
    QFETCH(int, format);
    QFETCH(QString, input);
    const ReadResult result = ReadAs(static_cast<OutputFormat>(format), input);
    if (const auto* refusal = std::get_if<ReadRefusal>(&result)) {
        QVERIFY(refusal->offset >= 0 && refusal->offset <= input.size());
    } else {
        QVERIFY(std::get<ReadText>(result).characters.size() <= std::size_t(input.size()));
    }
}

QTEST_APPLESS_MAIN(TestReading)
#include "tst_reading.moc"
