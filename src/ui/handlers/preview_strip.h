#pragma once

#include <span>

// The preview strip of the main window: the row of coloured characters on the background
// colour, the two scroll buttons, the text field and decoration boxes, the size label and the copy
// button. Reads its inputs from the controls at every build.

#include "core/gradient/gradient_settings.h"
#include "core/markup/markup_writer.h"
#include "core/session/session.h"

namespace tintlex {

class MainWindow;

class PreviewStrip {
public:
    /// How far one click of a scroll button slides the row, in pixels.
    static constexpr int SlidePixels = 40;

    PreviewStrip(MainWindow& window, Session& session);

    /// Gives the row a font as high as the area.
    void setUpRow();

    /// The inputs of the markup as the controls hold them now.
    GradientSettings readSettings() const;

    /// Builds the preview and the markup when the text is long enough, else hides the preview.
    void applyRefreshRule();
    /// Builds the characters, colours and markup (BuildGradient), then lays out and shows them.
    void buildMarkup();
    /// Hides the row; the markup and its size stay.
    void hideSamples();

    /// Slides the row left (0) or right (1) by a step, stopping exactly at the end.
    void slide(int index);
    /// A decoration box changed: restyle every label, then rebuild.
    void onDecorationToggled(int index);
    void onTextEdited();
    void onTextFocused();
    /// Puts the last markup on the clipboard.
    void copyMarkup();

    /// The last output built, in the format chosen: what the copy button copies (empty while
    /// the text is too short).
    const QString& lastMarkup() const { return lastMarkup_; }
    /// How many characters the last build laid out on the row.
    int previewLength() const { return previewLength_; }

    /// Colours the size caption again in the palette's colours.
    void recolorSize();

private:
    void layOut(int n);
    /// The row is hidden for a text too short for the kind: says so, and offers no copy.
    void showTooShort(GradientKind kind);
    /// The size label's caption, set only when it changes.
    void showSize(const QString& caption, bool over = false);
    /// The contrast badge: shown, with the worst character, while one stands out too little.
    void showContrast(std::span<const Color> colors, std::span<const QStringView> characters,
                      Color background);
    /// Shows the contrast and the size of the built characters and keeps the output chosen.
    void showMarkup(std::span<const QStringView> characters, std::span<const Color> colors,
                    const Decorations& decorations);

    MainWindow& window_;
    Session& session_;
    Markup lastBuilt_;             // the tool's own markup; the tooltips ask it for their colours
    QString lastMarkup_;           // the output chosen, as the copy button copies it
    bool lastMarkupIsHtml_ = true; // it goes on the clipboard as HTML too
    int previewLength_ = 0;        // characters of the last build
    bool sizeOver_ = false;        // the size shown is over the destination's limit
};

} // namespace tintlex
