#pragma once

// The inputs of one build of the markup, as plain values. The main window reads them afresh
// from its controls for every rebuild; nothing here keeps a copy between builds.

#include "core/color/color.h"
#include "core/gradient/color_stops.h"
#include "core/gradient/segment.h"
#include "core/text/named_rows.h"
#include "core/text/sample_text.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tintlex {

enum GradientKind : std::int16_t { TwoColor = 0, ThreeColor = 1, Alternate = 2, Stops = 3 };

/// One gradient kind, with the facts that code would otherwise spell in conditionals. The kind
/// buttons, --help, the error texts and the checks of stored numbers read them.
struct KindRow {
    GradientKind kind;
    const char16_t* name;     // --kind
    const char* label;        // the kind's button, translated there (in MainWindow's context)
    int patterns;             // its patterns: one thumbnail each
    int minimumLength;        // the fewest characters it can be built from
    bool usesEnds;            // whether the left and right colour slots take part
    bool usesMiddle;          // whether the middle colour slot takes part
    const char* galleryTitle; // the pattern gallery's frame, translated there ("tintlex")
    int bandWidth;            // a thumbnail's band, in pixels: 64 / bandWidth bands
    bool schemeKeepsPattern;  // a saved scheme keeps the pattern; else it loads with the first
    bool designed;            // one of the window's own three, kept in the settings and scheme
                              // files that other programs read; the others are kept apart
};
// The stops kind takes its colours from stops of its own (GradientSettings::stops), its patterns
// being the ways a run between two stops is filled (SegmentMode).
inline constexpr std::array<KindRow, 4> Kinds = {{
    {TwoColor, u"two", QT_TRANSLATE_NOOP("tintlex::MainWindow", "２色ｸﾞﾗﾃﾞ"), 3, 3, true, false,
     QT_TRANSLATE_NOOP("tintlex", "ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ"), 2, true, true},
    {ThreeColor, u"three", QT_TRANSLATE_NOOP("tintlex::MainWindow", "３色ｸﾞﾗﾃﾞ"), 9, 5, true, true,
     QT_TRANSLATE_NOOP("tintlex", "ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ"), 2, true, true},
    {Alternate, u"alternate", QT_TRANSLATE_NOOP("tintlex::MainWindow", "色交互"), 5, 3, true, true,
     QT_TRANSLATE_NOOP("tintlex", "交互ﾊﾟﾀｰﾝ"), 4, false, true},
    {Stops, u"stops", QT_TRANSLATE_NOOP("tintlex::MainWindow", "ストップ"), 3, 2, false, false,
     QT_TRANSLATE_NOOP("tintlex", "ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ"), 2, true, false},
}};
inline constexpr int KindCount = static_cast<int>(Kinds.size());
static_assert(RowsStandAtTheirValues(Kinds, &KindRow::kind), "a kind's row stands at its value");
/// The window's own kinds: the first rows of the table.
inline constexpr int DesignedKindCount = [] {
    int count = 0;
    while (count < KindCount && Kinds[static_cast<std::size_t>(count)].designed) {
        ++count;
    }
    return count;
}();
static_assert(DesignedKindCount == 3, "the designed kinds come first");

/// The kind's row.
constexpr const KindRow& KindOf(GradientKind kind) {
    return Kinds[static_cast<std::size_t>(kind)];
}
/// Whether a number stored in the files that other programs read names a kind: one of the
/// designed kinds.
constexpr bool IsDesignedKind(int number) {
    return number >= 0 && number < DesignedKindCount;
}

enum ColorSlot : std::int16_t { SlotBackground = 0, SlotLeft = 1, SlotRight = 2, SlotMiddle = 3 };
inline constexpr int SlotCount = 4;
/// The slots that give a gradient its colours, every one a kind can use (the middle only where
/// its row says so), in the order they are drawn and moved.
inline constexpr std::array<ColorSlot, 3> GradientSlots = {SlotLeft, SlotRight, SlotMiddle};
/// Whether the kind takes its colours from the left and right slots.
constexpr bool UsesEnds(GradientKind kind) {
    return KindOf(kind).usesEnds;
}
/// Whether the kind takes its colours from the middle slot too.
constexpr bool UsesMiddle(GradientKind kind) {
    return KindOf(kind).usesMiddle;
}

/// The highest pattern number of each kind.
inline constexpr std::array<int, KindCount> MaxPatternOfKind = [] {
    std::array<int, KindCount> most{};
    for (std::size_t i = 0; i < Kinds.size(); ++i) {
        most[i] = Kinds[i].patterns - 1;
    }
    return most;
}();
/// The most patterns a kind has: one thumbnail each in the gallery.
inline constexpr int MostPatterns = [] {
    int most = 0;
    for (const KindRow& row : Kinds) {
        most = row.patterns > most ? row.patterns : most;
    }
    return most;
}();

/// The kind named on the command line, if any.
std::optional<GradientKind> KindNamed(QStringView name);
/// Every kind's name, for messages: "two, three or alternate"; `marked` gets " (default)".
QString KindNameList(std::optional<GradientKind> marked = std::nullopt);
/// The pattern numbers of every kind as people read them (counted from 1, as the window
/// numbers its thumbnails), for messages: "1-3 for two, 1-9 for three, ...".
QString PatternRangeList();

/// The slot colours before the user chose any: a black background, black on the left, white
/// on the right and a mid grey in the middle.
inline constexpr std::array<Color, SlotCount> DefaultSlotColors = {
    Color::fromRgb(0, 0, 0), Color::fromRgb(0, 0, 0), Color::fromRgb(255, 255, 255),
    Color::fromRgb(127, 127, 127)};

struct GradientSettings {
    QString text;
    GradientKind kind = TwoColor;
    std::array<std::int16_t, KindCount> patternByKind{};
    std::array<Color, SlotCount> colors = DefaultSlotColors;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool lineBreaks = false;
    ColorSpace space = ColorSpace::Srgb;
    // The stops kind's colours (the slots but the background are not used then); its pattern
    // is how the runs between them are filled.
    std::vector<ColorStop> stops;

    /// The pattern in force for the selected kind.
    std::int16_t pattern() const { return patternByKind[kind]; }
    /// How the stops kind fills the runs between its stops.
    SegmentMode stopsMode() const { return static_cast<SegmentMode>(patternByKind[Stops]); }
};

/// The fewest characters a kind can be built from (its row's minimum).
int MinimumLength(GradientKind kind);

/// Whether the whole text (not only its first hundred units) has enough characters for the kind.
bool TextLongEnough(const QString& text, GradientKind kind);

} // namespace tintlex
