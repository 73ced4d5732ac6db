#pragma once

// One complete build from the settings: the characters, their colours and the markup, as
// values. The preview strip and --print both build through it; the preview only lays out and
// paints what it gives.

#include "core/gradient/gradient_settings.h"
#include "core/markup/markup_writer.h"
#include "core/text/sample_text.h"

#include <QString>
#include <QStringView>
#include <span>
#include <vector>

namespace tintlex {

struct GradientBuild {
    QString text;                          // settings.text, shared: the characters' own
    std::vector<CharacterSpan> characters; // spans of text
    std::vector<QStringView> texts;        // each character's text: views into text
    std::vector<Color> colors;             // one per character
    Markup markup;
};

/// The decorations the settings ask for.
Decorations DecorationsOf(const GradientSettings& settings);

/// Which characters of the text a build colours: those of the preview (the first hundred code
/// units, as the window shows them), or all.
enum class TextCut { Preview, Whole };

/// Builds the markup for the settings. `previous` holds the colours the characters had before
/// (black where it is shorter); a pattern that gives a character no colour leaves it so.
GradientBuild BuildGradient(const GradientSettings& settings, std::span<const Color> previous = {},
                            TextCut cut = TextCut::Preview);

} // namespace tintlex
