// The outputs where people paste them: both HTML formats in a real browser (headless
// Chromium), reading back each character's computed colour, weight, slant and lines, and ANSI
// in a real terminal (tmux), reading back the screen with its colours. And the CSS colours and
// gradients the tool reads, as the same browser reads them.

#include "core/color/css_color.h"
#include "core/color/oklab.h"
#include "core/gradient/color_stops.h"
#include "core/markup/gradient_build.h"
#include "core/markup/output_formats.h"
#include "support/format_readers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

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

// Opens `body` in headless Chromium in a window of `width` by `height` pixels, in sRGB at one
// pixel per CSS pixel, and gives back its screenshot, or nothing and `*failure` saying why.
std::optional<QImage> ScreenshotInChromium(const QString& body, int width, int height,
                                           QString* failure) {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) {
        *failure = QStringLiteral("chromium is missing (scripts/setup installs it)");
        return std::nullopt;
    }
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("page.html")));
    if (!file.open(QIODevice::WriteOnly)) {
        *failure = file.errorString();
        return std::nullopt;
    }
    file.write((QStringLiteral("<!DOCTYPE html>\n<meta charset=\"utf-8\">\n<body style=\"margin: "
                               "0\">\n") +
                body)
                   .toUtf8());
    file.close();
    const QString shot = folder.filePath(QStringLiteral("shot.png"));
    QProcess browser;
    browser.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                             QStringLiteral("--disable-gpu"), QStringLiteral("--hide-scrollbars"),
                             QStringLiteral("--force-color-profile=srgb"),
                             QStringLiteral("--force-device-scale-factor=1"),
                             QStringLiteral("--window-size=%1,%2").arg(width).arg(height),
                             QStringLiteral("--screenshot=") + shot,
                             QUrl::fromLocalFile(file.fileName()).toString()});
    if (!browser.waitForFinished(90000)) {
        *failure = QStringLiteral("chromium did not finish");
        return std::nullopt;
    }
    QImage image(shot);
    if (image.isNull()) {
        *failure = QString::fromUtf8(browser.readAllStandardError());
        return std::nullopt;
    }
    return image;
}

// Paints each of COLORS on a canvas and reads back its sRGB bytes (null for a colour Chromium
// does not read); gives each of GRADIENTS, an original and our writing of it, to an element and
// reads back the computed linear-gradient(): its direction and a [bytes, position] per stop
// (a stop of two positions as two).
const char* const CssReadBackScript = R"(
const canvas = document.createElement('canvas');
canvas.width = 1;
canvas.height = 1;
const context = canvas.getContext('2d', {willReadFrequently: true});
function painted(css) {
  if (!CSS.supports('color', css)) return null;
  context.clearRect(0, 0, 1, 1);
  context.fillStyle = css;
  context.fillRect(0, 0, 1, 1);
  return Array.from(context.getImageData(0, 0, 1, 1).data);
}
function split(text, separates) {
  const parts = [];
  let depth = 0, start = 0;
  for (let i = 0; i <= text.length; ++i) {
    const c = text[i];
    if (c === '(') ++depth;
    else if (c === ')') --depth;
    else if (i === text.length || (depth === 0 && separates(c))) {
      const part = text.slice(start, i).trim();
      if (part) parts.push(part);
      start = i + 1;
    }
  }
  return parts;
}
const space = c => /\s/.test(c);
function gradient(css) {
  const element = document.createElement('div');
  document.body.appendChild(element);
  element.style.backgroundImage = css;
  const computed = getComputedStyle(element).backgroundImage;
  element.remove();
  if (!computed.startsWith('linear-gradient(')) return {computed, direction: null, stops: null};
  const parts = split(computed.slice(16, computed.lastIndexOf(')')), c => c === ',');
  const direction = painted(split(parts[0], space)[0]) === null ? parts.shift() : null;
  const stops = [];
  for (const part of parts) {
    const [color, ...positions] = split(part, space);
    if (positions.length === 0) stops.push([painted(color), null]);
    for (const position of positions) stops.push([painted(color), position]);
  }
  return {computed, direction, stops};
}
report({colors: COLORS.map(painted),
        gradients: GRADIENTS.map(([original, written]) => [gradient(original), gradient(written)])});
)";

// A colour as a CSS text; for one outside sRGB, the OKLab colour the text stands for.
// Chromium paints such a colour on a canvas clipped channel by channel, where CSS Color 4 and
// the tool lower its chroma at the same lightness and hue until clipping changes it by less
// than the eye notices. Just outside sRGB the two agree; further out they part
// (oklch(0.9 0.3 90): #FFD71C mapped, #FFCB00 clipped), so such a colour is checked to be read
// as the same OKLab colour by both: Chromium's is that colour clipped, the tool's that colour
// mapped.
struct CssColorCase {
    QString css;
    std::optional<OkLab> outside = std::nullopt;
};

// The colour Chromium paints, or nothing for what is not an opaque colour.
std::optional<Color> PaintedColor(const QJsonValue& painted) {
    const QJsonArray bytes = painted.toArray();
    if (bytes.size() != 4 || bytes[3].toInt() != 255) {
        return std::nullopt;
    }
    return Color::fromRgb(bytes[0].toInt(), bytes[1].toInt(), bytes[2].toInt());
}

// Whether two colours match to within rounding.
bool Matches(Color ours, std::optional<Color> theirs) {
    if (!theirs) {
        return false;
    }
    const Rgb a = SplitRgb(ours);
    const Rgb b = SplitRgb(*theirs);
    return std::abs(a.red - b.red) <= 1 && std::abs(a.green - b.green) <= 1 &&
           std::abs(a.blue - b.blue) <= 1;
}

QString Named(std::optional<Color> color) {
    return color ? HashHexRgb(*color) : QStringLiteral("none");
}

// A stop's position as Chromium computes it ("40%"), or nothing; not a number (equal to none)
// for anything else.
std::optional<double> PositionOf(const QJsonValue& position) {
    if (position.isNull()) {
        return std::nullopt;
    }
    const QString text = position.toString();
    bool ok = false;
    const double percent = text.chopped(text.endsWith(u'%') ? 1 : 0).toDouble(&ok);
    return ok && text.endsWith(u'%') ? percent : std::nan("");
}

} // namespace

class TestRender : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void htmlInABrowser();
    void cssInABrowser();
    void cssMixingInABrowser();
    void ansiInATerminal_data();
    void ansiInATerminal();
    void textsControlsInATerminal_data();
    void textsControlsInATerminal();
};

namespace {

// What tmux shows for `output` written to its pane by cat: the first line of the screen with
// its colours as SGR (capture-pane -e), and the pane's title. Waits until `until` shows.
struct TmuxScreen {
    QString line;
    QByteArray title;
};
std::optional<TmuxScreen> ShownInTmux(const QString& output, const QString& socket,
                                      const QByteArray& until, QString* failure) {
    const QString tmux = QStandardPaths::findExecutable(QStringLiteral("tmux"));
    if (tmux.isEmpty()) {
        *failure = QStringLiteral("tmux is missing (scripts/setup installs it)");
        return std::nullopt;
    }
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("out")));
    if (!file.open(QIODevice::WriteOnly)) {
        *failure = file.errorString();
        return std::nullopt;
    }
    file.write(output.toUtf8());
    file.close();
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
    for (int attempt = 0; attempt < 100 && !screen.contains(until); ++attempt) {
        QTest::qWait(100);
        screen = run({QStringLiteral("capture-pane"), QStringLiteral("-p"), QStringLiteral("-e")});
    }
    const QByteArray title = run(
        {QStringLiteral("display-message"), QStringLiteral("-p"), QStringLiteral("#{pane_title}")});
    run({QStringLiteral("kill-server")});
    if (!screen.contains(until)) {
        *failure = QString::fromLatin1(screen.toHex());
        return std::nullopt;
    }
    return TmuxScreen{QString::fromUtf8(screen.left(screen.indexOf('\n'))), title.trimmed()};
}

} // namespace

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

void TestRender::cssInABrowser() {
    const std::vector<CssColorCase> colors = {
        {"red"},
        {"RebeccaPurple"},
        {"  lightgoldenrodyellow "},
        {"DarkSlateGrey"},
        {"#0f0"},
        {"#1E90ff"},
        {"#abcf"},
        {"#12abEFff"},
        {"rgb(255, 99, 71)"},
        {"rgba(131,58,180,1)"},
        {"rgb(50%, 25%, 10%)"},
        {"rgb(12.5% 33% 66.6%)"},
        {"rgb(300 -20 127.5)"},
        {"RGB( 10 20 30 / 100% )"},
        {"rgb(none 50% 64)"},
        {"hsl(120, 100%, 25%)"},
        {"hsla(210, 60%, 40%, 1)"},
        {"hsl(0.5turn 80% 60%)"},
        {"hsl(3rad 50% 50%)"},
        {"hsl(200grad 40% 70%)"},
        {"hsl(-30deg 70% 45%)"},
        {"hsl(390 100 50)"},
        {"hsl(290 35% 82% / 1)"},
        {"oklab(0.627955 0.224863 0.125846)"},
        {"oklab(50% -0.1 0.1)"},
        {"oklab(70% 25% -30%)"},
        {"oklch(70% 0.1 30deg)"},
        {"oklch(0.6 30% 0.7turn)"},
        {"rgb(0.5 126.5 254.5)"},
        {"rgb(50.2% 49.8% 0.2%)"},
        {"hsl(45 50% 50%)"},
        {"oklab(0.9 -0.3 0.2)", OkLab{0.9, -0.3, 0.2}},
        {"oklch(0.6 0.2 250)", FromOkLch({0.6, 0.2, 250})},
        {"OKLCH(0.7 0.35 145)", FromOkLch({0.7, 0.35, 145})},
        {"oklch(0.9 0.3 90)", FromOkLch({0.9, 0.3, 90})},
        {"oklch(0.4 0.3 300)", FromOkLch({0.4, 0.3, 300})},
        {"oklch(62.7% 0.265 303.9)", FromOkLch({0.627, 0.265, 303.9})},
    };
    // Every named colour.
    const QString names = QStringLiteral(
        "aliceblue antiquewhite aqua aquamarine azure beige bisque black blanchedalmond blue "
        "blueviolet brown burlywood cadetblue chartreuse chocolate coral cornflowerblue cornsilk "
        "crimson cyan darkblue darkcyan darkgoldenrod darkgray darkgreen darkgrey darkkhaki "
        "darkmagenta darkolivegreen darkorange darkorchid darkred darksalmon darkseagreen "
        "darkslateblue darkslategray darkslategrey darkturquoise darkviolet deeppink deepskyblue "
        "dimgray dimgrey dodgerblue firebrick floralwhite forestgreen fuchsia gainsboro "
        "ghostwhite gold goldenrod gray green greenyellow grey honeydew hotpink indianred indigo "
        "ivory khaki lavender lavenderblush lawngreen lemonchiffon lightblue lightcoral "
        "lightcyan lightgoldenrodyellow lightgray lightgreen lightgrey lightpink lightsalmon "
        "lightseagreen lightskyblue lightslategray lightslategrey lightsteelblue lightyellow "
        "lime limegreen linen magenta maroon mediumaquamarine mediumblue mediumorchid "
        "mediumpurple mediumseagreen mediumslateblue mediumspringgreen mediumturquoise "
        "mediumvioletred midnightblue mintcream mistyrose moccasin navajowhite navy oldlace "
        "olive olivedrab orange orangered orchid palegoldenrod palegreen paleturquoise "
        "palevioletred papayawhip peachpuff peru pink plum powderblue purple rebeccapurple red "
        "rosybrown royalblue saddlebrown salmon sandybrown seagreen seashell sienna silver "
        "skyblue slateblue slategray slategrey snow springgreen steelblue tan teal thistle "
        "tomato turquoise violet wheat white whitesmoke yellow yellowgreen");
    std::vector<CssColorCase> allColors = colors;
    for (const QString& name : names.split(u' ')) {
        allColors.push_back({name});
    }
    QCOMPARE(allColors.size() - colors.size(), std::size_t{148});

    // Gradients as style sheets and gradient makers write them (the last has colours just
    // outside sRGB).
    const QStringList gradients = {
        QStringLiteral("linear-gradient(to right, #ff7e5f, #feb47b)"),
        QStringLiteral("linear-gradient(90deg, rgba(131,58,180,1) 0%, rgba(253,29,29,1) 50%, "
                       "rgba(252,176,69,1) 100%)"),
        QStringLiteral("linear-gradient(90deg, rgba(2,0,36,1) 0%, rgba(9,9,121,1) 35%, "
                       "rgba(0,212,255,1) 100%)"),
        QStringLiteral("linear-gradient(0.25turn, #3f87a6, #ebf8e1, #f69d3c)"),
        QStringLiteral("linear-gradient(to right, #ff8177 0%, #ff867a 0%, #ff8c7f 21%, #f99185 "
                       "52%, #cf556c 78%, #b12a5b 100%)"),
        QStringLiteral("linear-gradient(to right, #f00 0%, #ff0 17%, #0f0 33%, #0ff 50%, #00f 67%, "
                       "#f0f 83%, #f00 100%)"),
        QStringLiteral("linear-gradient(90deg, red, orange, yellow, green, blue, indigo, violet)"),
        QStringLiteral("linear-gradient(to right, red 20%, orange 20% 40%, yellow 40% 60%, green "
                       "60% 80%, blue 80%)"),
        QStringLiteral("linear-gradient(90deg, hsl(240deg 100% 20%) 0%, hsl(289deg 100% 21%) 11%, "
                       "hsl(315deg 100% 27%) 22%, hsl(329deg 100% 36%) 33%, hsl(337deg 100% 43%) "
                       "44%, hsl(357deg 91% 59%) 56%, hsl(17deg 100% 59%) 67%, hsl(34deg 100% 53%) "
                       "78%, hsl(45deg 100% 50%) 89%, hsl(55deg 100% 50%) 100%)"),
        QStringLiteral("linear-gradient(to right, oklch(58.5% 0.233 277.117), oklch(62.7% 0.265 "
                       "303.9), oklch(65.6% 0.241 354.308))"),
    };
    std::vector<std::vector<CssStop>> ours;
    QJsonArray colorList;
    QJsonArray gradientList;
    for (const CssColorCase& c : allColors) {
        colorList.append(c.css);
    }
    for (const QString& g : gradients) {
        QString error;
        ours.push_back(ParseCssStops(g, &error));
        QVERIFY2(!ours.back().empty(), qPrintable(g + QStringLiteral(": ") + error));
        const QString written = WriteCssGradient(ours.back());
        QVERIFY2(ParseCssStops(written, &error) == ours.back(),
                 qPrintable(written + QStringLiteral(": ") + error));
        gradientList.append(QJsonArray{g, written});
    }
    const auto json = [](const QJsonArray& array) {
        return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    };
    QString failure;
    const auto shown =
        RunInChromium(QString(),
                      QStringLiteral("const COLORS = ") + json(colorList) +
                          QStringLiteral(";\nconst GRADIENTS = ") + json(gradientList) +
                          QStringLiteral(";\n") + QString::fromUtf8(CssReadBackScript),
                      &failure);
    QVERIFY2(shown.has_value(), qPrintable(failure));
    const QJsonArray painted = shown->object().value(QStringLiteral("colors")).toArray();
    QCOMPARE(painted.size(), static_cast<qsizetype>(allColors.size()));
    for (std::size_t i = 0; i < allColors.size(); ++i) {
        const CssColorCase& c = allColors[i];
        QString error;
        const auto color = ParseCssColor(c.css, &error);
        QVERIFY2(color.has_value(), qPrintable(c.css + QStringLiteral(": ") + error));
        const auto theirs = PaintedColor(painted[static_cast<qsizetype>(i)]);
        const QString shownColors = c.css + QStringLiteral(": ") + HashHexRgb(*color) +
                                    QStringLiteral(", Chromium ") + Named(theirs);
        if (!c.outside) {
            QVERIFY2(Matches(*color, theirs), qPrintable(shownColors));
            continue;
        }
        // Outside sRGB: Chromium reads the text as the same OKLab colour and clips it; the
        // tool reads the same colour and maps it.
        const LinearRgb light = LinearFromOkLab(*c.outside);
        const Color clipped =
            Color::fromRgb(ChannelFromLinear(light.red), ChannelFromLinear(light.green),
                           ChannelFromLinear(light.blue));
        QVERIFY2(Matches(clipped, theirs), qPrintable(shownColors));
        QVERIFY2(*color == FromOkLab(*c.outside), qPrintable(shownColors));
    }

    const QJsonArray read = shown->object().value(QStringLiteral("gradients")).toArray();
    QCOMPARE(read.size(), gradients.size());
    for (qsizetype k = 0; k < gradients.size(); ++k) {
        const QString& g = gradients[k];
        const std::vector<CssStop>& stops = ours[static_cast<std::size_t>(k)];
        const QJsonObject original = read[k][0].toObject();
        const QJsonObject written = read[k][1].toObject();
        const QString where =
            g + QStringLiteral("\n  Chromium: ") + original[QStringLiteral("computed")].toString() +
            QStringLiteral("\n  written: ") + written[QStringLiteral("computed")].toString();
        QVERIFY2(written[QStringLiteral("direction")].toString() == u"90deg", qPrintable(where));
        const QJsonArray originalStops = original[QStringLiteral("stops")].toArray();
        const QJsonArray writtenStops = written[QStringLiteral("stops")].toArray();
        QVERIFY2(originalStops.size() == static_cast<qsizetype>(stops.size()), qPrintable(where));
        QVERIFY2(writtenStops.size() == static_cast<qsizetype>(stops.size()), qPrintable(where));
        for (qsizetype i = 0; i < originalStops.size(); ++i) {
            const QJsonArray theirs = originalStops[i].toArray();
            const QJsonArray fromOurs = writtenStops[i].toArray();
            const CssStop& stop = stops[static_cast<std::size_t>(i)];
            const QString at = where + QStringLiteral("\n  stop %1").arg(i);
            const auto originalColor = PaintedColor(theirs[0]);
            const auto writtenColor = PaintedColor(fromOurs[0]);
            const QString shownStop = at + QStringLiteral(": ") + HashHexRgb(stop.color) +
                                      QStringLiteral(", Chromium ") + Named(originalColor) +
                                      QStringLiteral(", written ") + Named(writtenColor);
            // Our reading as Chromium reads the original, and our writing as Chromium reads it.
            QVERIFY2(Matches(stop.color, originalColor), qPrintable(shownStop));
            QVERIFY2(writtenColor == stop.color, qPrintable(shownStop));
            QVERIFY2(Matches(*writtenColor, originalColor), qPrintable(shownStop));
            QVERIFY2(PositionOf(theirs[1]) == stop.position, qPrintable(at));
            QVERIFY2(PositionOf(fromOurs[1]) == PositionOf(theirs[1]), qPrintable(at));
        }
    }
}

void TestRender::cssMixingInABrowser() {
    // Stops filled in each pattern and colour space that CSS can say, written with the clause
    // that says it: the browser's gradient shows our colours along the whole width.
    struct MixingCase {
        QString stops;
        StopsFill fill;
        QString clause;
    };
    const std::vector<MixingCase> cases = {
        {"FF0000,0000FF", {RgbLinear, ColorSpace::Srgb}, ""},
        {"FF0000,FFFF00@40,0000FF", {RgbLinear, ColorSpace::Perceptual}, "in oklab"},
        {"FFD700,00FFFF@30,8A2BE2@70,FF4500", {RgbLinear, ColorSpace::Perceptual}, "in oklab"},
        {"FF8080,4060FF", {HueDown, ColorSpace::Srgb}, "in hsl decreasing hue"},
        {"FF0000,FFFF00@30,0000FF", {HueUp, ColorSpace::Srgb}, "in hsl increasing hue"},
        {"FF8080,4060FF", {HueUp, ColorSpace::Srgb}, "in hsl increasing hue"},
        {"FF8080,4060FF", {HueDown, ColorSpace::Perceptual}, "in oklch decreasing hue"},
        {"E06060,60A0E0", {HueUp, ColorSpace::Perceptual}, "in oklch increasing hue"},
        {"C04040,4040C0", {HueDown, ColorSpace::Perceptual}, "in oklch decreasing hue"},
    };
    constexpr int width = 400;
    constexpr int band = 8; // each gradient's height
    QString body;
    std::vector<std::vector<ColorStop>> stopsOf;
    for (const MixingCase& c : cases) {
        QString error;
        stopsOf.push_back(StopsFromText(c.stops, &error));
        const std::vector<ColorStop>& stops = stopsOf.back();
        QVERIFY2(!stops.empty(), qPrintable(error));
        const std::optional<CssMixing> mixing = CssMixingOf(stops, c.fill, &error);
        QVERIFY2(mixing.has_value(), qPrintable(c.stops + QStringLiteral(": ") + error));
        QCOMPARE(CssMixingClause(*mixing), c.clause);
        std::vector<CssStop> cssStops;
        cssStops.reserve(stops.size());
        for (const ColorStop& stop : stops) {
            cssStops.push_back({stop.color, stop.position});
        }
        const QString written = WriteCssGradient(cssStops, *mixing);
        // Read back, the gradient gives the same stops and the same fill.
        CssMixing read = CssMixing::Srgb;
        QCOMPARE(ParseCssStops(written, &error, &read), cssStops);
        QCOMPARE(read, *mixing);
        QCOMPARE(StopsFillOf(stops, read, &error), std::optional(c.fill));
        body += QStringLiteral("<div style=\"width: %1px; height: %2px; background-image: %3\">"
                               "</div>\n")
                    .arg(width)
                    .arg(band)
                    .arg(written);
    }
    QString failure;
    const auto shot =
        ScreenshotInChromium(body, width, band * static_cast<int>(cases.size()) + 40, &failure);
    QVERIFY2(shot.has_value(), qPrintable(failure));
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const MixingCase& c = cases[k];
        // Pixel x covers (x + 0.5) / width of the way, a character x / (width - 1): a hair apart.
        const std::vector<Color> ours = StopColors(stopsOf[k], width, c.fill.mode, c.fill.space);
        const int y = band * static_cast<int>(k) + band / 2;
        for (int x = 0; x < width; x += 5) {
            const QRgb pixel = shot->pixel(x, y);
            const Color theirs = Color::fromRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
            const Color mine = ours[static_cast<std::size_t>(x)];
            const double apart = DeltaE(ToOkLab(mine), ToOkLab(theirs));
            QVERIFY2(apart <= JustNoticeable,
                     qPrintable(QStringLiteral("%1 %2 at %3 px: ours %4, Chromium %5 (%6 apart)")
                                    .arg(c.stops, c.clause)
                                    .arg(x)
                                    .arg(HashHexRgb(mine), HashHexRgb(theirs))
                                    .arg(apart)));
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
        const QString socket = QStringLiteral("tintlex-test-%1-%2-%3")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(format)
                                   .arg(int(compact));
        QString failure;
        const auto screen = ShownInTmux(output, socket, "!", &failure);
        QVERIFY2(screen.has_value(), qPrintable(failure));
        // The terminal's own account of the screen: the first line, with its attributes reset
        // at the end as a reader expects.
        const QString line = screen->line + QStringLiteral("\x1b[0m");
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

void TestRender::textsControlsInATerminal_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("seen");
    const QString overwrite = u"log ok\rFAKE entry"_qs;
    const QString sequences = u"ab\x1b]2;PWNED\x07"_qs
                              u"cd\x1b[31mRED"_qs;
    for (const char* format : {"ansi", "ansi256", "ansi16"}) {
        QTest::addRow("%s: a CR", format) << format << overwrite << u"log ok\u240dFAKE entry"_qs;
        QTest::addRow("%s: a title and a colour", format)
            << format << sequences << u"ab\u241b]2;PWNED\u2407cd\u241b[31mRED"_qs;
    }
}

void TestRender::textsControlsInATerminal() {
    // A real terminal shows the text's controls as their pictures, in the colours written: no
    // CR writes over the line, no title is set, no colour of the text's own is taken. One
    // colour, so that the compact form merges whole sequences into one run.
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QString, seen);
    const OutputFormat chosen = *FormatNamed(format);
    const Built built(text, Color::fromRgb(255, 0, 0));
    for (const bool compact : {false, true}) {
        const Case c{QString(), text, chosen, compact, Decorations{}};
        const QString output = built.output(c);
        const QString socket = QStringLiteral("tintlex-test-%1-controls-%2-%3")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QTest::currentDataTag())
                                   .arg(int(compact))
                                   .replace(u' ', u'-')
                                   .remove(u':');
        QString failure;
        const auto screen = ShownInTmux(output, socket, seen.right(3).toUtf8(), &failure);
        QVERIFY2(screen.has_value(), qPrintable(failure));
        QVERIFY2(!screen->title.contains("PWNED"), screen->title.constData());
        const auto shown = test::ReadAnsi(screen->line + QStringLiteral("\x1b[0m"));
        QVERIFY2(shown.has_value(), qPrintable(screen->line));
        QString shownText;
        for (const test::Shown& character : *shown) {
            shownText += character.text;
        }
        QCOMPARE(shownText, seen);
        // Every character in the one colour written, as the tests' reader reads it.
        const auto written = test::ReadAnsi(output);
        QVERIFY2(written.has_value(), qPrintable(output));
        for (const test::Shown& character : *shown) {
            QCOMPARE(HashHexRgb(character.color), HashHexRgb(written->front().color));
        }
    }
}

QTEST_GUILESS_MAIN(TestRender)
#include "tst_render.moc"
