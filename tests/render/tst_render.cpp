// The outputs where people paste them: both HTML formats in a real browser (headless
// Chromium), reading back each character's computed colour, weight, slant and lines, and ANSI
// in a real terminal (tmux), reading back the screen with its colours.

#include "core/markup/gradient_build.h"
#include "core/markup/output_formats.h"
#include "support/format_readers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tintlex;

namespace {

struct Case {
    QString name;
    QString text;
    OutputFormat format;
    bool compact;
    Decorations decorations;
    Color right = Color::fromRgb(0, 0, 255); // red to this; red itself merges the whole text
};

// The characters and their colours from red to blue.
struct Built {
    QString text;
    GradientBuild build;
    std::vector<QStringView> characters;
    explicit Built(const QString& source, Color right = Color::fromRgb(0, 0, 255)) : text(source) {
        GradientSettings settings;
        settings.text = text;
        settings.colors[SlotLeft] = Color::fromRgb(255, 0, 0);
        settings.colors[SlotRight] = right;
        build = BuildGradient(settings);
        for (const CharacterSpan& span : build.characters) {
            characters.push_back(QStringView(text).sliced(span.start, span.length));
        }
    }
    QString output(const Case& c) const {
        const auto runs = c.compact
                              ? CompactRuns(characters, build.colors, c.decorations, c.format, 0.0)
                              : RunsPerCharacter(characters, build.colors);
        return WriteOutput(characters, runs, c.decorations, c.format, c.compact);
    }
    // What each code point should show: its character's colour.
    std::vector<std::pair<QString, Color>> expected() const {
        std::vector<std::pair<QString, Color>> expected;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const QString character = characters[i].toString();
            for (qsizetype unit = 0; unit < character.size();) {
                const qsizetype length = character[unit].isHighSurrogate() ? 2 : 1;
                expected.emplace_back(character.mid(unit, length), build.colors[i]);
                unit += length;
            }
        }
        return expected;
    }
};

QString CssColor(Color color) {
    const Rgb rgb = SplitRgb(color);
    return QStringLiteral("rgb(%1, %2, %3)").arg(rgb.red).arg(rgb.green).arg(rgb.blue);
}

const char* const ReadBackScript = R"(
const out = [];
for (const block of document.querySelectorAll('.case')) {
  const shown = [];
  const walker = document.createTreeWalker(block, NodeFilter.SHOW_TEXT);
  let node;
  while ((node = walker.nextNode())) {
    for (const ch of Array.from(node.data)) {
      if (ch === '\r' || ch === '\n') continue;
      const element = node.parentElement;
      const style = getComputedStyle(element);
      let underline = false, strike = false;
      for (let a = element; a && a !== block; a = a.parentElement) {
        const lines = getComputedStyle(a).textDecorationLine;
        underline = underline || lines.includes('underline');
        strike = strike || lines.includes('line-through');
      }
      shown.push([ch, style.color, style.fontWeight >= 700, style.fontStyle === 'italic',
                  underline, strike]);
    }
  }
  out.push(shown);
}
report(out);
)";

// Opens `body` in headless Chromium and runs `script` after it, which hands what it finds to
// report(value). The value as JSON, or nothing and `*failure` saying why.
std::optional<QJsonDocument> RunInChromium(const QString& body, const QString& script,
                                           QString* failure) {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) {
        *failure = QStringLiteral("chromium is missing (scripts/setup installs it)");
        return std::nullopt;
    }
    const QString page = QStringLiteral("<!DOCTYPE html>\n<meta charset=\"utf-8\">\n<body>\n") +
                         body + QStringLiteral(R"(<script>
function report(value) {
  const pre = document.createElement('pre');
  pre.id = 'result';
  pre.textContent = JSON.stringify(value);
  document.body.appendChild(pre);
}
)") + script + QStringLiteral("</script>\n");
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("page.html")));
    if (!file.open(QIODevice::WriteOnly)) {
        *failure = file.errorString();
        return std::nullopt;
    }
    file.write(page.toUtf8());
    file.close();

    QProcess browser;
    browser.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                             QStringLiteral("--disable-gpu"), QStringLiteral("--dump-dom"),
                             QUrl::fromLocalFile(file.fileName()).toString()});
    if (!browser.waitForFinished(90000)) {
        *failure = QStringLiteral("chromium did not finish");
        return std::nullopt;
    }
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
    const qsizetype start = dom.indexOf(QLatin1String("<pre id=\"result\">"));
    const qsizetype end = dom.indexOf(QLatin1String("</pre>"), start);
    if (start < 0 || end <= start) {
        *failure = QString::fromUtf8(browser.readAllStandardError());
        return std::nullopt;
    }
    QString json = dom.mid(start + 17, end - start - 17);
    json.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return QJsonDocument::fromJson(json.toUtf8());
}

} // namespace

class TestRender : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void htmlInABrowser();
    void ansiInATerminal_data();
    void ansiInATerminal();
};

void TestRender::htmlInABrowser() {
    const QStringList texts = {QStringLiteral("a<b>&c \"q\""), u"日本語　のテキスト"_qs,
                               u"x👍🏽y🇯🇵z"_qs};
    const QStringList decorationSets = {QString(), QStringLiteral("bius"), QStringLiteral("un")};
    std::vector<Case> cases;
    for (const OutputFormat format : {OutputFormat::HtmlFont, OutputFormat::HtmlSpan}) {
        for (const bool compact : {false, true}) {
            for (const QString& text : texts) {
                for (const QString& set : decorationSets) {
                    const Decorations decorations{set.contains(u'b'), set.contains(u'i'),
                                                  set.contains(u'u'), set.contains(u's'),
                                                  set.contains(u'n')};
                    // The tool's own markup writes "<" and "&" as they are; a browser reads
                    // those as markup, as it always has. Its other texts are checked here.
                    if (format == OutputFormat::HtmlFont && !compact && text.contains(u'<')) {
                        continue;
                    }
                    for (const Color right :
                         {Color::fromRgb(0, 0, 255), Color::fromRgb(255, 0, 0)}) {
                        cases.push_back({QStringLiteral("%1 %2 %3 %4 '%5'")
                                             .arg(FormatName(format), compact ? "compact" : "plain",
                                                  set, HashHexRgb(right), text),
                                         text, format, compact, decorations, right});
                    }
                }
            }
        }
    }
    QString body;
    for (const Case& c : cases) {
        body += QStringLiteral("<div class=\"case\">") + Built(c.text, c.right).output(c) +
                QStringLiteral("</div>\n");
    }
    QString failure;
    const auto shownBlocks = RunInChromium(body, QString::fromUtf8(ReadBackScript), &failure);
    QVERIFY2(shownBlocks.has_value(), qPrintable(failure));
    const QJsonArray blocks = shownBlocks->array();
    QCOMPARE(blocks.size(), static_cast<qsizetype>(cases.size()));

    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        const Built built(c.text, c.right);
        const auto expected = built.expected();
        const QJsonArray shown = blocks[static_cast<qsizetype>(k)].toArray();
        QVERIFY2(shown.size() == static_cast<qsizetype>(expected.size()),
                 qPrintable(c.name + QStringLiteral(": %1 characters shown").arg(shown.size())));
        const bool spacesFree =
            c.compact && !c.decorations.underline && !c.decorations.strikethrough;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QJsonArray one = shown[i].toArray();
            const auto& [character, color] = expected[static_cast<std::size_t>(i)];
            const QString where = c.name + QStringLiteral(" at %1").arg(i);
            QVERIFY2(one[0].toString() == character, qPrintable(where));
            const bool space = character == u" " || character == u"\u3000";
            if (!(spacesFree && space)) {
                QVERIFY2(one[1].toString() == CssColor(color),
                         qPrintable(where + QStringLiteral(": ") + one[1].toString()));
            }
            QVERIFY2(one[2].toBool() == c.decorations.bold, qPrintable(where));
            QVERIFY2(one[3].toBool() == c.decorations.italic, qPrintable(where));
            QVERIFY2(one[4].toBool() == c.decorations.underline, qPrintable(where));
            QVERIFY2(one[5].toBool() == c.decorations.strikethrough, qPrintable(where));
        }
    }
}

void TestRender::ansiInATerminal_data() {
    QTest::addColumn<QString>("format");
    for (const char* format : {"ansi", "ansi256", "ansi16", "discord"}) {
        QTest::newRow(format) << QString::fromLatin1(format);
    }
}

void TestRender::ansiInATerminal() {
    // The terminal's reading of the output is the published grammar's: each character in the
    // colour and decorations that the reader takes from the bytes written (for a Discord block,
    // its body, whose SGR 30 to 37 the terminal shows in its own palette, the reader in
    // Discord's). 24-bit colours are the characters' own.
    QFETCH(QString, format);
    const OutputFormat chosen = *FormatNamed(format);
    const bool discord = chosen == OutputFormat::Discord;
    const QString tmux = QStandardPaths::findExecutable(QStringLiteral("tmux"));
    QVERIFY2(!tmux.isEmpty(), "tmux is missing (scripts/setup installs it)");
    const QString text = u"Héllo 日本 👍!"_qs;
    const Built built(text);
    for (const bool compact : {false, true}) {
        const Case c{QString(), text, chosen, compact,
                     Decorations{true, false, true, false, false}};
        QString output = built.output(c);
        const auto written = discord ? test::ReadDiscord(output) : test::ReadAnsi(output);
        QVERIFY2(written.has_value(), qPrintable(output));
        if (discord) {
            output = output.mid(8, output.size() - 12); // within the fences
        }
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("out")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(output.toUtf8());
        file.close();
        const QString socket = QStringLiteral("tintlex-test-%1-%2-%3")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(format)
                                   .arg(int(compact));
        const auto run = [&](const QStringList& arguments) {
            QProcess process;
            process.start(tmux, QStringList{QStringLiteral("-L"), socket, QStringLiteral("-f"),
                                            QStringLiteral("/dev/null")} +
                                    arguments);
            process.waitForFinished(10000);
            return process.readAllStandardOutput();
        };
        run({QStringLiteral("new-session"), QStringLiteral("-d"), QStringLiteral("-x"),
             QStringLiteral("80"), QStringLiteral("-y"), QStringLiteral("3"),
             QStringLiteral("cat '%1'; sleep 30").arg(file.fileName())});
        QByteArray screen;
        for (int attempt = 0; attempt < 100 && !screen.contains("!"); ++attempt) {
            QTest::qWait(100);
            screen =
                run({QStringLiteral("capture-pane"), QStringLiteral("-p"), QStringLiteral("-e")});
        }
        QVERIFY2(screen.contains("!"), screen.toHex().constData());
        run({QStringLiteral("kill-server")});
        // The terminal's own account of the screen: the first line, with its attributes reset
        // at the end as a reader expects.
        QString line = QString::fromUtf8(screen.left(screen.indexOf('\n')));
        line += QStringLiteral("\x1b[0m");
        const auto shown = test::ReadAnsi(line, discord);
        QVERIFY2(shown.has_value(), qPrintable(line));
        const auto expected = built.expected();
        QCOMPARE(shown->size(), expected.size());
        QCOMPARE(written->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE((*shown)[i].text, expected[i].first);
            if (!(compact && expected[i].first == u" ")) {
                QCOMPARE(HashHexRgb((*shown)[i].color), HashHexRgb((*written)[i].color));
                if (chosen == OutputFormat::Ansi) {
                    QCOMPARE(HashHexRgb((*shown)[i].color), HashHexRgb(expected[i].second));
                }
            }
            QVERIFY((*shown)[i].bold);
            QVERIFY((*shown)[i].underline);
            QVERIFY(!(*shown)[i].italic);
        }
    }
}

QTEST_GUILESS_MAIN(TestRender)
#include "tst_render.moc"
