#include "core/color/oklab.h"
#include "core/markup/gradient_build.h"
#include "core/markup/output_formats.h"
#include "support/format_readers.h"

#include <QTest>

using namespace tintlex;
using namespace tintlex::test;

namespace {

// The characters and colours of a two-colour build of `text`.
struct Line {
    QString text;
    GradientBuild build;
    std::vector<QStringView> characters;

    Line(const QString& source, Color left, Color right) : text(source) {
        GradientSettings settings;
        settings.text = text;
        settings.colors[SlotLeft] = left;
        settings.colors[SlotRight] = right;
        build = BuildGradient(settings);
        for (const CharacterSpan& span : build.characters) {
            characters.push_back(QStringView(text).sliced(span.start, span.length));
        }
    }
};

Decorations DecorationsNamed(const QString& names) {
    return {names.contains(u'b'), names.contains(u'i'), names.contains(u'u'), names.contains(u's'),
            names.contains(u'n')};
}

const QString RedToBlue58 =
    QStringLiteral("Gradient text that fits in a forum signature, maybe. 58 ch");

} // namespace

class TestOutputFormats : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fontFormatIsTheToolsMarkup_data();
    void fontFormatIsTheToolsMarkup();
    void gradientTagsReadBackWithinTheJustNoticeable_data();
    void gradientTagsReadBackWithinTheJustNoticeable();
    void textNeverReadsAsMarkup_data();
    void textNeverReadsAsMarkup();
    void terminalsShowTheTextsControls_data();
    void terminalsShowTheTextsControls();
    void ircWritesNoMessageOfCodesOnly_data();
    void ircWritesNoMessageOfCodesOnly();
    void exactOutput_data();
    void exactOutput();
    void readBack_data();
    void readBack();
    void compact_data();
    void compact();
    void compactMergesWhatIsWritten_data();
    void compactMergesWhatIsWritten();
    void streamedOutputIsTheWrittenOutput_data();
    void streamedOutputIsTheWrittenOutput();
    void budget();
    void tellrawBudgetCountsTheCommand();
    void budgetEdges_data();
    void budgetEdges();
    void namedLimitsCountInTheirDestinationsUnit_data();
    void namedLimitsCountInTheirDestinationsUnit();
    void budgetKeepsEveryCharacterClose_data();
    void budgetKeepsEveryCharacterClose();
};

void TestOutputFormats::fontFormatIsTheToolsMarkup_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decorations");
    for (const QString decorations : {"", "n", "b", "bn", "bius", "biusn"}) {
        QTest::addRow("ASCII %s", qPrintable(decorations)) << "a<b>&\"c" << decorations;
        QTest::addRow("Japanese %s", qPrintable(decorations))
            << u"日本語ｶﾅ　です"_qs << decorations;
        QTest::addRow("emoji %s", qPrintable(decorations))
            << u"x👍🏽y🇯🇵"_qs << decorations;
    }
}

void TestOutputFormats::fontFormatIsTheToolsMarkup() {
    QFETCH(QString, text);
    QFETCH(QString, decorations);
    const Line line(text, Color::fromRgb(255, 0, 0), Color::fromRgb(0, 0, 255));
    const Decorations chosen = DecorationsNamed(decorations);
    const auto runs = RunsPerCharacter(line.characters, line.build.colors);
    QCOMPARE(WriteOutput(line.characters, runs, chosen, OutputFormat::HtmlFont, false),
             WriteMarkup(line.characters, line.build.colors, chosen).text);
    // Within every limit it fits, the budget changes nothing.
    const FittedOutput fitted = FitOutput(line.characters, line.build.colors, chosen,
                                          OutputFormat::HtmlFont, false, {100000}, false);
    QCOMPARE(fitted.text, WriteMarkup(line.characters, line.build.colors, chosen).text);
}

void TestOutputFormats::gradientTagsReadBackWithinTheJustNoticeable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<bool>("perceptual");
    QTest::addColumn<QString>("decorations");
    QTest::addColumn<int>("length"); // of the output, or -1: shorter than a colour tag each
    QTest::newRow("58 characters red to blue: one two-stop tag")
        << RedToBlue58 << int(TwoColor) << 0 << false << "" << 26 + 58;
    QTest::newRow("the same, bold, underlined")
        << RedToBlue58 << int(TwoColor) << 0 << false << "bu" << 26 + 58 + 6;
    QTest::newRow("perceptual") << RedToBlue58 << int(TwoColor) << 0 << true << "" << -1;
    QTest::newRow("hue running down, line breaks")
        << RedToBlue58 << int(TwoColor) << 1 << false << "n" << -1;
    QTest::newRow("three colours, escapes")
        << QStringLiteral("<b>\\<#f00> a\\b < c") << int(ThreeColor) << 4 << false << "i" << -1;
    QTest::newRow("alternating") << QStringLiteral("alternating colours") << int(Alternate) << 0
                                 << false << "s" << -1;
    QTest::newRow("emoji and Japanese") << u"a👍🏽b🇯🇵c日本語のテキストです"_qs
                                        << int(TwoColor) << 2 << true << "" << -1;
    QTest::newRow("a line break in the text")
        << QStringLiteral("two\nlines of text") << int(TwoColor) << 0 << true << "" << -1;
}

void TestOutputFormats::gradientTagsReadBackWithinTheJustNoticeable() {
    // What the server makes of the tags (its arithmetic written again in the reader): every
    // code point within the just-noticeable difference of its character's colour.
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, pattern);
    QFETCH(bool, perceptual);
    QFETCH(QString, decorations);
    QFETCH(int, length);
    GradientSettings settings;
    settings.text = text;
    settings.kind = static_cast<GradientKind>(kind);
    settings.patternByKind[settings.kind] = static_cast<std::int16_t>(pattern);
    settings.colors[SlotLeft] = Color::fromRgb(255, 0, 0);
    settings.colors[SlotRight] = Color::fromRgb(0, 0, 255);
    settings.colors[SlotMiddle] = Color::fromRgb(0, 200, 0);
    settings.space = perceptual ? ColorSpace::Perceptual : ColorSpace::Srgb;
    const GradientBuild build = BuildGradient(settings);
    std::vector<QStringView> characters;
    for (const CharacterSpan& span : build.characters) {
        characters.push_back(QStringView(settings.text).sliced(span.start, span.length));
    }
    const Decorations decorated = DecorationsNamed(decorations);
    const FittedOutput fitted = FitOutput(characters, build.colors, decorated,
                                          OutputFormat::MiniMessageGradient, false, {}, false);
    const auto shown = ReadMiniMessage(fitted.text);
    QVERIFY2(shown.has_value(), qPrintable(fitted.text));
    qsizetype at = 0;
    QString seen;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        for (qsizetype unit = 0; unit < characters[i].size();) {
            const Shown& one = (*shown)[static_cast<std::size_t>(at++)];
            seen += one.text;
            unit += one.text.size();
            QVERIFY2(DeltaE(ToOkLab(one.color), ToOkLab(build.colors[i])) <= JustNoticeable,
                     qPrintable(fitted.text));
            QCOMPARE(one.bold, decorated.bold);
            QCOMPARE(one.italic, decorated.italic);
            QCOMPARE(one.underline, decorated.underline);
            QCOMPARE(one.strike, decorated.strikethrough);
        }
    }
    QCOMPARE(seen, text);
    QCOMPARE(static_cast<std::size_t>(at), shown->size());
    const QString perCharacter =
        FitOutput(characters, build.colors, decorated, OutputFormat::MiniMessage, false, {}, false)
            .text;
    if (length >= 0) {
        QCOMPARE(fitted.text.size(), length);
    }
    QVERIFY(fitted.text.size() <= perCharacter.size());
}

void TestOutputFormats::textNeverReadsAsMarkup_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("characters");
    QTest::addColumn<QString>("colors"); // a letter per character: r red, b blue
    QTest::addColumn<QString>("seen");
    // ^B, ^C and ^O would turn bold, colour and everything off: shown as their pictures.
    QTest::newRow("irc: formatting characters")
        << "irc" << QStringList{"a", "\x02", ",", "1", "\x03", "2", "\x0f"} << "rrrrrrr"
        << u"a\u2402,1\u24032\u240f"_qs;
    // A comma with digits right after a colour code would set the background.
    QTest::newRow("irc: a comma where the colour changes")
        << "irc" << QStringList{"a", ",", "1", "2"} << "rbbb"
        << "a,12";
    // Some clients take a comma right after the colour's digits for a background without
    // digits: a comma starting a run follows two bold toggles, which change nothing.
    QTest::newRow("irc: a leading comma") << "irc" << QStringList{",", "1", "a"} << "rrr"
                                          << ",1a";
    QTest::newRow("irc: a comma starting a line")
        << "irc" << QStringList{"a", "\n", ",", "2"} << "rrbb"
        << "a,2";
    // Three backticks together would close the block.
    QTest::newRow("discord: backticks of one colour")
        << "discord" << QStringList{"`", "`", "`", "x", "`", "`", "`"} << "rrrrrrr"
        << "```x```";
}

void TestOutputFormats::textNeverReadsAsMarkup() {
    QFETCH(QString, format);
    QFETCH(QStringList, characters);
    QFETCH(QString, colors);
    QFETCH(QString, seen);
    const OutputFormat chosen = *FormatNamed(format);
    std::vector<QStringView> views(characters.begin(), characters.end());
    std::vector<Color> shown;
    for (const QChar letter : colors) {
        shown.push_back(letter == u'r' ? Color::fromRgb(255, 0, 0) : Color::fromRgb(0, 0, 255));
    }
    for (const bool compact : {false, true}) {
        const auto runs =
            compact ? CompactRuns(views, shown, {}, chosen, 0) : RunsPerCharacter(views, shown);
        const QString output = WriteOutput(views, runs, {}, chosen, compact);
        const auto read = ReadBack(chosen, output);
        QVERIFY2(read.has_value(), qPrintable(output));
        QString text;
        for (const Shown& character : *read) {
            text += character.text;
        }
        QCOMPARE(text, seen);
    }
}

void TestOutputFormats::terminalsShowTheTextsControls_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("seen"); // what the terminal or the client shows
    const QList<std::pair<QString, QString>> texts = {
        // A CR would write the rest of the line over its start.
        {u"log ok\rFAKE entry"_qs, u"log ok\u240dFAKE entry"_qs},
        // A title set and the later text turned red, whole sequences where neighbours merge.
        {u"ab\x1b]2;PWNED\x07"_qs
         u"cd\x1b[31mRED"_qs,
         u"ab\u241b]2;PWNED\u2407cd\u241b[31mRED"_qs},
        // Backspace, the tabulation and page moves, DEL, and CSI as one C1 control.
        {u"x\b\x0b\x0c\x7f\u009b"_qs
         u"2J\x01"_qs,
         u"x\u2408\u240b\u240c\u2421\ufffd2J\u2401"_qs},
    };
    for (const char* format : {"ansi", "ansi256", "ansi16", "discord", "irc"}) {
        for (qsizetype t = 0; t < texts.size(); ++t) {
            QTest::addRow("%s, text %lld", format, t)
                << format << texts[t].first << texts[t].second;
        }
    }
}

void TestOutputFormats::terminalsShowTheTextsControls() {
    // A text's control characters reach a terminal or a chat client as their pictures, never
    // as something it acts on: read back by the terminal's and the client's readers, which
    // refuse any control they would act on, every character shows. One colour, so that the
    // compact form merges whole sequences into one run.
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QString, seen);
    const Line line(text, Color::fromRgb(0x80, 0x80, 0x80), Color::fromRgb(0x80, 0x80, 0x80));
    const OutputFormat chosen = *FormatNamed(format);
    for (const bool compact : {false, true}) {
        const auto runs = compact ? CompactRuns(line.characters, line.build.colors, {}, chosen, 0)
                                  : RunsPerCharacter(line.characters, line.build.colors);
        const QString output = WriteOutput(line.characters, runs, {}, chosen, compact);
        const auto read = ReadBack(chosen, output);
        QVERIFY2(read.has_value(), qPrintable(output.toUtf8().toPercentEncoding()));
        QString shown;
        for (const Shown& character : *read) {
            shown += character.text;
        }
        QCOMPARE(shown, seen);
    }
}

void TestOutputFormats::ircWritesNoMessageOfCodesOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decorations");
    for (const QString decorations : {"", "bu"}) {
        QTest::addRow("an empty line %s", qPrintable(decorations)) << "ab\n\ncd" << decorations;
        QTest::addRow("empty lines of CR LF %s", qPrintable(decorations))
            << "ab\r\n\r\n\r\ncd" << decorations;
        QTest::addRow("a line break first %s", qPrintable(decorations)) << "\nabc" << decorations;
        QTest::addRow("a line break last %s", qPrintable(decorations)) << "abc\n" << decorations;
    }
}

void TestOutputFormats::ircWritesNoMessageOfCodesOnly() {
    // A line is a message: an empty line writes nothing (a message of codes alone would be
    // sent as one, or refused), and every message written shows text.
    QFETCH(QString, text);
    QFETCH(QString, decorations);
    const Line line(text, Color::fromRgb(255, 0, 0), Color::fromRgb(0, 0, 255));
    const Decorations decorated = DecorationsNamed(decorations);
    for (const bool compact : {false, true}) {
        const auto runs = compact ? CompactRuns(line.characters, line.build.colors, decorated,
                                                OutputFormat::Irc, 0)
                                  : RunsPerCharacter(line.characters, line.build.colors);
        const QString output =
            WriteOutput(line.characters, runs, decorated, OutputFormat::Irc, compact);
        QVERIFY(ReadIrc(output).has_value());
        for (QString message : output.split(u'\n')) {
            message.remove(u'\r');
            if (message.isEmpty()) {
                continue;
            }
            const auto shown = ReadIrc(message + u'\x0f');
            QVERIFY(shown.has_value());
            QVERIFY2(!shown->empty(), qPrintable(output.toUtf8().toPercentEncoding()));
        }
    }
}

void TestOutputFormats::exactOutput_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("decorations");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("expected");
    // ABC from red to blue: #FF0000, #800080, #0000FF.
    QTest::newRow("span")
        << "span"
        << "" << false
        << "<span style=\"color:#FF0000\">A</span><span "
           "style=\"color:#800080\">B</span><span style=\"color:#0000FF\">C</span>";
    QTest::newRow("span compact, bold")
        << "span"
        << "b" << true
        << "<b><span style=\"color:#F00\">A</span><span style=\"color:#800080\">B</span><span "
           "style=\"color:#00F\">C</span></b>";
    // A post shows each line break: one element per line is not written where a break shows.
    QTest::newRow("bbcode, bold and strike, lines not written")
        << "bbcode"
        << "bsn" << false
        << "[b][s][color=#FF0000]A[/color][color=#800080]B[/color][color=#0000FF]C[/color][/s][/b]";
    QTest::newRow("ampersand, italic and underline")
        << "ampersand"
        << "iu" << false << "&#FF0000&o&nA&#800080&o&nB&#0000FF&o&nC";
    QTest::newRow("ampersand compact: no short form")
        << "ampersand"
        << "" << true << "&#FF0000A&#800080B&#0000FFC";
    QTest::newRow("minimessage, all four")
        << "minimessage"
        << "bius" << true << "<b><i><u><st><#FF0000>A<#800080>B<#0000FF>C";
    QTest::newRow("ansi, bold and strike, lines not written")
        << "ansi"
        << "bsn" << false
        << "\x1b[1;9m\x1b[38;2;255;0;0mA\x1b[38;2;128;0;128mB\x1b[38;2;0;0;255mC\x1b[0m";
    QTest::newRow("ampersand-x, bold, lines not written")
        << "ampersand-x"
        << "bn" << false << "&x&F&F&0&0&0&0&lA&x&8&0&0&0&8&0&lB&x&0&0&0&0&F&F&lC";
    QTest::newRow("minimessage-gradient, bold and underline")
        << "minimessage-gradient"
        << "bu" << false << "<b><u><gradient:#FF0000:#0000FF>ABC";
    QTest::newRow("section-x, strike, compact")
        << "section-x"
        << "s" << true
        << u"\u00a7x\u00a7F\u00a7F\u00a70\u00a70\u00a70\u00a70\u00a7mA"
           u"\u00a7x\u00a78\u00a70\u00a70\u00a70\u00a78\u00a70\u00a7mB"
           u"\u00a7x\u00a70\u00a70\u00a70\u00a70\u00a7F\u00a7F\u00a7mC"_qs;
    QTest::newRow("tellraw, bold and italic, lines")
        << "tellraw"
        << "bin" << false
        << "[\"\",{\"text\":\"A\",\"color\":\"#FF0000\",\"bold\":true,\"italic\":true}\n"
           ",{\"text\":\"B\",\"color\":\"#800080\",\"bold\":true,\"italic\":true}\n"
           ",{\"text\":\"C\",\"color\":\"#0000FF\",\"bold\":true,\"italic\":true}\n]";
    QTest::newRow("font compact") << "font"
                                  << "" << true
                                  << "<font color=#F00>A</font><font color=#800080>B</font><font "
                                     "color=#00F>C</font>";
    // Red, purple and blue in the palettes: Discord's red, grey and blue; IRC's 4, 38 (the
    // extended 740074) and 60 (0000FF, nearer than 12's 0000FC); Bedrock's c, 5 and 9.
    QTest::newRow("discord, bold and italic: italic not shown")
        << "discord"
        << "bi" << false << "```ansi\n\x1b[1m\x1b[31mA\x1b[30mB\x1b[34mC\x1b[0m\n```";
    QTest::newRow("irc, bold") << "irc"
                               << "b" << false
                               << "\x02\x03"
                                  "04A\x03"
                                  "38B\x03"
                                  "60C\x0f";
    // One element per line would send each character as a message of its own.
    QTest::newRow("irc, underline, lines not written") << "irc"
                                                       << "un" << false
                                                       << "\x1f\x03"
                                                          "04A\x03"
                                                          "38B\x03"
                                                          "60C\x0f";
    // Clients show ^^ as a character of its own: strike-through is not written.
    QTest::newRow("irc, strike-through not written") << "irc"
                                                     << "sb" << false
                                                     << "\x02\x03"
                                                        "04A\x03"
                                                        "38B\x03"
                                                        "60C\x0f";
    QTest::newRow("bedrock, bold and underline: underline not shown")
        << "bedrock"
        << "bu" << true << u"\u00a7c\u00a7lA\u00a75\u00a7lB\u00a79\u00a7lC"_qs;
}

void TestOutputFormats::exactOutput() {
    QFETCH(QString, format);
    QFETCH(QString, decorations);
    QFETCH(bool, compact);
    QFETCH(QString, expected);
    const Line line(QStringLiteral("ABC"), Color::fromRgb(255, 0, 0), Color::fromRgb(0, 0, 255));
    const OutputFormat chosen = *FormatNamed(format);
    QCOMPARE(FormatName(chosen), format);
    const Decorations decorated = DecorationsNamed(decorations);
    if (chosen == OutputFormat::MiniMessageGradient) {
        QCOMPARE(
            FitOutput(line.characters, line.build.colors, decorated, chosen, compact, {}, false)
                .text,
            expected);
        return;
    }
    const auto runs = compact
                          ? CompactRuns(line.characters, line.build.colors, decorated, chosen, 0)
                          : RunsPerCharacter(line.characters, line.build.colors);
    QCOMPARE(WriteOutput(line.characters, runs, decorated, chosen, compact), expected);
}

void TestOutputFormats::readBack_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decorations");
    QTest::addColumn<bool>("compact");
    const QStringList texts = {
        QStringLiteral("Hello  world"),    u"日本語　テキスト"_qs,
        u"a👍🏽b🇯🇵c"_qs,         QStringLiteral("[b]&l<x>\\<#f00>&&#1"),
        QStringLiteral("say \"hi\"\tnow"), QStringLiteral("```` 12,3 ,4,,5 ``")};
    // Every format but HTML, which a real browser reads back (tst_render).
    for (const FormatRow& row : Formats) {
        if (row.html) {
            continue;
        }
        const QString format = QString::fromUtf16(row.name);
        for (const QString decorations : {"", "bin", "u"}) {
            for (const bool compact : {false, true}) {
                for (int t = 0; t < texts.size(); ++t) {
                    QTest::addRow("%s %s %s text %d", qPrintable(format), qPrintable(decorations),
                                  compact ? "compact" : "plain", t)
                        << format << texts[t] << decorations << compact;
                }
            }
        }
    }
}

void TestOutputFormats::readBack() {
    // What the published grammar reads from the output is every character in its own colour,
    // with the decorations asked for.
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QString, decorations);
    QFETCH(bool, compact);
    const Line line(text, Color::fromRgb(255, 0, 0), Color::fromRgb(0, 0, 255));
    const OutputFormat chosen = *FormatNamed(format);
    const Decorations decorated = DecorationsNamed(decorations);
    const auto runs = compact
                          ? CompactRuns(line.characters, line.build.colors, decorated, chosen, 0)
                          : RunsPerCharacter(line.characters, line.build.colors);
    const QString output = WriteOutput(line.characters, runs, decorated, chosen, compact);
    const auto shown = ReadBack(chosen, output);
    QVERIFY2(shown.has_value(), qPrintable(output));
    QString seen;
    for (const Shown& character : *shown) {
        seen += character.text;
    }
    QCOMPARE(seen, line.text);
    // An ansi block shows bold and underline only; Bedrock bold and italic only.
    const bool discord = chosen == OutputFormat::Discord;
    const bool bedrock = chosen == OutputFormat::Bedrock;
    const bool underlined = decorated.underline && !bedrock;
    const bool struck = decorated.strikethrough && !discord && !bedrock;
    const bool spacesShow = underlined || struck;
    qsizetype at = 0;
    for (std::size_t i = 0; i < line.characters.size(); ++i) {
        const QString character = line.characters[i].toString();
        const Color color = line.build.colors[i];
        for (qsizetype unit = 0; unit < character.size();) {
            const Shown& one = (*shown)[static_cast<std::size_t>(at++)];
            unit += one.text.size();
            const bool space = character == u" " || character == u"\u3000";
            if (compact && !spacesShow && space) {
                // a space may take its neighbour's colour
            } else if (RowOf(chosen).palette) {
                // The destination shows a colour of its palette, and none of the palette's
                // colours is nearer to the character's own.
                const std::span<const Color> palette = ColorsOf(*RowOf(chosen).palette);
                const double distance = DeltaE(ToOkLab(one.color), ToOkLab(color));
                QVERIFY(std::find(palette.begin(), palette.end(), one.color) != palette.end());
                for (const Color other : palette) {
                    QVERIFY(DeltaE(ToOkLab(other), ToOkLab(color)) >= distance - 1e-12);
                }
            } else {
                QCOMPARE(HashHexRgb(one.color), HashHexRgb(color));
            }
            QCOMPARE(one.bold, decorated.bold);
            QCOMPARE(one.italic, decorated.italic && !discord);
            QCOMPARE(one.underline, underlined);
            QCOMPARE(one.strike, struck);
        }
    }
}

void TestOutputFormats::compact_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("decorations");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Left and right the same: one colour, one element.
    QTest::newRow("one colour, spaces join") << "bbcode"
                                             << ""
                                             << "ab cd"
                                             << "[color=#369]ab cd[/color]";
    QTest::newRow("underline shows spaces: still one colour") << "bbcode"
                                                              << "u"
                                                              << "ab cd"
                                                              << "[u][color=#369]ab cd[/color][/u]";
    QTest::newRow("an opening bracket ends its element")
        << "bbcode"
        << ""
        << "a[b]c"
        << "[color=#369]a[[/color][color=#369]b]c[/color]";
    QTest::newRow("an ampersand ends its element") << "ampersand"
                                                   << ""
                                                   << "a&lb"
                                                   << "&#336699a&&#336699lb";
    QTest::newRow("a section sign ends its element") << "ampersand"
                                                     << "" << u"x\u00a7ay\u00a7l"_qs
                                                     << u"&#336699x\u00a7&#336699ay\u00a7"_qs
                                                        u"&#336699l"_qs;
    QTest::newRow("merged HTML text is escaped") << "font"
                                                 << ""
                                                 << "<b>&"
                                                 << "<font color=#369>&lt;b&gt;&amp;</font>";
    QTest::newRow("minimessage: six digits, escaped") << "minimessage"
                                                      << ""
                                                      << "<b>\\"
                                                      << "<#336699>\\<b>\\\\";
    QTest::newRow("line breaks: one element per line")
        << "span"
        << "n"
        << "abc"
        << "<span style=\"color:#369\">abc</span>\r\n";
}

void TestOutputFormats::compact() {
    QFETCH(QString, format);
    QFETCH(QString, decorations);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const Line line(text, Color::fromRgb(0x33, 0x66, 0x99), Color::fromRgb(0x33, 0x66, 0x99));
    const OutputFormat chosen = *FormatNamed(format);
    const Decorations decorated = DecorationsNamed(decorations);
    const auto runs = CompactRuns(line.characters, line.build.colors, decorated, chosen, 0);
    QCOMPARE(WriteOutput(line.characters, runs, decorated, chosen, true), expected);
}

void TestOutputFormats::compactMergesWhatIsWritten_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("tolerance");
    const QString long160 = QString(RedToBlue58 + RedToBlue58 + RedToBlue58).left(160);
    for (const char* format : {"irc", "discord", "bedrock", "ansi256", "ansi16"}) {
        for (const double tolerance : {0.0, JustNoticeable, 0.08}) {
            QTest::addRow("%s abcdefghij, tolerance %g", format, tolerance)
                << format << "abcdefghij" << tolerance;
            QTest::addRow("%s 160 characters, tolerance %g", format, tolerance)
                << format << QString(long160).replace(u',', u';') << tolerance;
        }
    }
}

void TestOutputFormats::compactMergesWhatIsWritten() {
    // Neighbours that the palette shows in one colour are one element, however far apart
    // their own colours are: no two neighbouring elements write the same code, within the
    // budget's merges too, and every character still shows within the tolerance of the
    // palette colour it shows without loss.
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(double, tolerance);
    const Line line(text, Color::fromRgb(255, 0, 0), Color::fromRgb(0, 0, 255));
    const OutputFormat chosen = *FormatNamed(format);
    const Palette palette = *RowOf(chosen).palette;
    const auto runs = CompactRuns(line.characters, line.build.colors, {}, chosen, tolerance);
    for (std::size_t r = 1; r < runs.size(); ++r) {
        QVERIFY2(
            NearestIn(palette, runs[r - 1].color) != NearestIn(palette, runs[r].color),
            qPrintable(QStringLiteral("runs %1 and %2 of %3").arg(r - 1).arg(r).arg(runs.size())));
    }
    const QString output = WriteOutput(line.characters, runs, {}, chosen, true);
    const auto shown = ReadBack(chosen, output);
    QVERIFY2(shown.has_value(), qPrintable(output));
    QCOMPARE(shown->size(), line.characters.size());
    const std::span<const Color> colors = ColorsOf(palette);
    for (std::size_t i = 0; i < shown->size(); ++i) {
        const Color own = colors[std::size_t(NearestIn(palette, line.build.colors[i]))];
        if ((*shown)[i].text == u" ") {
            continue; // a space may take its neighbour's colour
        }
        if (tolerance == 0.0) {
            QCOMPARE(HashHexRgb((*shown)[i].color), HashHexRgb(own));
        } else {
            QVERIFY(DeltaE(ToOkLab((*shown)[i].color), ToOkLab(own)) <= tolerance + 1e-9);
        }
    }
}

void TestOutputFormats::streamedOutputIsTheWrittenOutput_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("compact");
    for (const FormatRow& row : Formats) {
        for (const bool compact : {false, true}) {
            QTest::addRow("%s%s", qPrintable(QString::fromUtf16(row.name)),
                          compact ? ", compact" : "")
                << QString::fromUtf16(row.name) << compact;
        }
    }
}

void TestOutputFormats::streamedOutputIsTheWrittenOutput() {
    // A long text of pairs, clusters and characters each format escapes, in few colours (so
    // that compact runs span many characters): streamed in pieces, the bytes are those of the
    // whole output, wherever the pieces end.
    QFETCH(QString, format);
    QFETCH(bool, compact);
    const QStringList pool = {u"a"_qs,       u" "_qs,      u"<"_qs,  u"&"_qs,
                              u"["_qs,       u"\u00a7"_qs, u"\\"_qs, u"\U0001F44D\U0001F3FD"_qs,
                              u"e\u0301"_qs, u"漢"_qs};
    QString text;
    for (int i = 0; i < 20000; ++i) {
        text += pool[(i * 7 + i / 13) % pool.size()];
    }
    GradientSettings settings;
    settings.text = text;
    settings.colors[SlotLeft] = Color::fromRgb(0x33, 0x66, 0x99);
    settings.colors[SlotRight] = Color::fromRgb(0x33, 0x66, 0xA0);
    const GradientBuild build = BuildGradient(settings, {}, TextCut::Whole);
    QCOMPARE(build.texts.size(), std::size_t(20000));
    const OutputFormat chosen = *FormatNamed(format);
    const Decorations decorated = DecorationsNamed(QStringLiteral("bun"));
    const QByteArray whole =
        FitOutput(build.texts, build.colors, decorated, chosen, compact, LengthLimit{}, false)
            .text.toUtf8();
    QByteArray streamed;
    int pieces = 0;
    StreamOutput(build.texts, build.colors, decorated, chosen, compact, [&](QByteArrayView piece) {
        streamed += piece;
        ++pieces;
    });
    QVERIFY(pieces > 1);
    QCOMPARE(streamed.size(), whole.size());
    QVERIFY(streamed == whole);
}

void TestOutputFormats::budget() {
    const Line line(RedToBlue58, Color::fromRgb(255, 0, 0), Color::fromRgb(0, 0, 255));
    QCOMPARE(line.characters.size(), std::size_t(58));
    const Decorations none;
    const auto fit = [&](OutputFormat format, int limit, bool more) {
        return FitOutput(line.characters, line.build.colors, none, format, false, {limit}, more);
    };
    // Without a limit: the plain form.
    const FittedOutput plain = fit(OutputFormat::HtmlFont, 0, false);
    QCOMPARE(plain.characters, 1624);
    QCOMPARE(plain.tolerance, 0.0);
    QVERIFY(plain.fits);
    // A limit the lossless compact form cannot meet but a just-noticeable loss can.
    const FittedOutput close = fit(OutputFormat::HtmlFont, 1000, false);
    QVERIFY(close.fits);
    QCOMPARE(close.tolerance, JustNoticeable);
    QVERIFY(close.characters <= 1000);
    // A limit nothing within the just-noticeable difference meets: over, unless more loss is
    // allowed.
    const FittedOutput over = fit(OutputFormat::BBCode, 255, false);
    QVERIFY(!over.fits);
    QVERIFY(over.characters > 255);
    QVERIFY(over.characters < 1392);
    const FittedOutput looser = fit(OutputFormat::BBCode, 255, true);
    QVERIFY(looser.fits);
    QVERIFY(looser.tolerance > JustNoticeable);
    // Nothing can fit: the smallest found, marked over.
    const FittedOutput impossible = fit(OutputFormat::HtmlFont, 10, true);
    QVERIFY(!impossible.fits);
    QVERIFY(impossible.characters < close.characters);
}

void TestOutputFormats::tellrawBudgetCountsTheCommand() {
    // The chat box holds "/tellraw @a " before the JSON, and the game counts it against the
    // 256 units: a text whose JSON alone is 249 units does not fit.
    const QString x = QStringLiteral("x");
    const std::vector<QStringView> characters(215, x);
    const std::vector<Color> colors(215, Color::fromRgb(0x33, 0x66, 0x99));
    const LengthLimit chat{256, LengthUnit::Utf16Units};
    const FittedOutput over =
        FitOutput(characters, colors, {}, OutputFormat::Tellraw, true, chat, true);
    QCOMPARE(over.text.size(), 249);
    QCOMPARE(over.characters, 12 + 249);
    QVERIFY(!over.fits);
    const auto fewer = std::span(characters).first(203);
    const FittedOutput fits = FitOutput(fewer, std::span(colors).first(203), {},
                                        OutputFormat::Tellraw, false, chat, false);
    QCOMPARE(fits.text.size(), 237); // compact: one component
    QCOMPARE(fits.characters, 12 + 237);
    QVERIFY(fits.fits);
    // Another limit of characters, or another format, counts the output alone.
    const FittedOutput ampersand =
        FitOutput(characters, colors, {}, OutputFormat::Ampersand, true, chat, false);
    QCOMPARE(ampersand.characters, ampersand.text.size());
    const FittedOutput forum =
        FitOutput(characters, colors, {}, OutputFormat::Tellraw, true, {255}, false);
    QCOMPARE(forum.characters, 249);
}

void TestOutputFormats::budgetEdges_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("utf16");        // the limit counts UTF-16 units, else characters
    QTest::addColumn<bool>("measureUtf16"); // the plain output measured in units, else characters
    QTest::addColumn<int>("offset");        // the limit: the plain output's length plus this
    QTest::addColumn<bool>("plain");        // the plain output is what comes out
    const QString emoji = QStringLiteral(u"\U0001F600\U0001F601\U0001F602\U0001F603");
    QTest::newRow("exactly the limit: plain") << "abcdef" << false << false << 0 << true;
    QTest::newRow("one over the limit: not plain") << "abcdef" << false << false << -1 << false;
    QTest::newRow("emoji, characters, exactly the limit: plain")
        << emoji << false << false << 0 << true;
    QTest::newRow("emoji, characters, one over: not plain")
        << emoji << false << false << -1 << false;
    QTest::newRow("emoji, units, limit of its characters: not plain")
        << emoji << true << false << 0 << false;
    QTest::newRow("emoji, units, exactly the limit: plain") << emoji << true << true << 0 << true;
}

void TestOutputFormats::budgetEdges() {
    // The budget's edges: an output of exactly the limit fits as it is, and each limit counts
    // in its own unit (a game counting UTF-16 units takes an emoji for two).
    QFETCH(QString, text);
    QFETCH(bool, utf16);
    QFETCH(bool, measureUtf16);
    QFETCH(int, offset);
    QFETCH(bool, plain);
    const Line line(text, Color::fromRgb(255, 0, 0), Color::fromRgb(0, 0, 255));
    const QString plainOutput =
        WriteOutput(line.characters, RunsPerCharacter(line.characters, line.build.colors), {},
                    OutputFormat::HtmlFont, false);
    const auto measure = [](const QString& output, bool units) {
        return units ? output.size() : output.toUcs4().size();
    };
    const int limit = static_cast<int>(measure(plainOutput, measureUtf16)) + offset;
    const LengthUnit unit = utf16 ? LengthUnit::Utf16Units : LengthUnit::CodePoints;
    const FittedOutput fitted = FitOutput(line.characters, line.build.colors, {},
                                          OutputFormat::HtmlFont, false, {limit, unit}, false);
    QCOMPARE(fitted.text == plainOutput, plain);
    QCOMPARE(fitted.characters, measure(fitted.text, utf16));
    QCOMPARE(fitted.fits, fitted.characters <= limit);
    if (plain) {
        QVERIFY(fitted.fits);
        QCOMPARE(fitted.tolerance, 0.0);
    }
}

void TestOutputFormats::namedLimitsCountInTheirDestinationsUnit_data() {
    QTest::addColumn<int>("row"); // of NamedDestinations
    for (std::size_t row = 0; row < NamedDestinations.size(); ++row) {
        if (NamedDestinations[row].limit > 0) {
            QTest::newRow(NamedDestinations[row].name) << int(row);
        }
    }
}

void TestOutputFormats::namedLimitsCountInTheirDestinationsUnit() {
    // A destination chosen counts in its own unit; the same number as one's own limit counts
    // characters. Minecraft measures chat as a Java string; the forums count characters.
    QFETCH(int, row);
    const NamedDestination& destination = NamedDestinations[static_cast<std::size_t>(row)];
    QCOMPARE(destination.unit, destination.name == QByteArrayView("minecraft-chat")
                                   ? LengthUnit::Utf16Units
                                   : LengthUnit::CodePoints);
    OutputChoice named;
    named.destination = &destination;
    QCOMPARE(named.lengthLimit(), (LengthLimit{destination.limit, destination.unit}));
    OutputChoice own;
    own.ownLimit = destination.limit;
    QCOMPARE(own.lengthLimit(), (LengthLimit{destination.limit, LengthUnit::CodePoints}));
    // The fitted output is measured in that unit: emoji are two UTF-16 units each.
    const Line line(QStringLiteral("\U0001F600 smile \U0001F680 rocket"), Color::fromRgb(255, 0, 0),
                    Color::fromRgb(0, 0, 255));
    for (const OutputChoice& choice : {named, own}) {
        const FittedOutput fitted =
            FitOutput(line.characters, line.build.colors, {}, OutputFormat::HtmlSpan, false,
                      choice.lengthLimit(), false);
        QCOMPARE(fitted.characters, LengthIn(fitted.text, choice.lengthLimit().unit));
    }
}

void TestOutputFormats::budgetKeepsEveryCharacterClose_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("more");
    QTest::newRow("1,000, just noticeable") << 1000 << false;
    QTest::newRow("800, just noticeable") << 800 << false;
    QTest::newRow("255, more loss") << 255 << true;
}

void TestOutputFormats::budgetKeepsEveryCharacterClose() {
    // Read back, every character stays within the loss the budget reports.
    QFETCH(int, limit);
    QFETCH(bool, more);
    const Line line(RedToBlue58, Color::fromRgb(255, 0, 0), Color::fromRgb(0, 0, 255));
    const FittedOutput fitted = FitOutput(line.characters, line.build.colors, Decorations{},
                                          OutputFormat::BBCode, false, {limit}, more);
    const auto shown = ReadBBCode(fitted.text);
    QVERIFY(shown.has_value());
    QCOMPARE(shown->size(), std::size_t(58));
    double worst = 0;
    for (std::size_t i = 0; i < 58; ++i) {
        if ((*shown)[i].text == u" ") {
            continue;
        }
        worst = std::max(worst, DeltaE(ToOkLab((*shown)[i].color), ToOkLab(line.build.colors[i])));
    }
    QVERIFY2(worst <= fitted.tolerance + 1e-9,
             qPrintable(QStringLiteral("%1 > %2").arg(worst).arg(fitted.tolerance)));
    QCOMPARE(fitted.fits, fitted.characters <= limit);
}

QTEST_APPLESS_MAIN(TestOutputFormats)
#include "tst_output_formats.moc"
