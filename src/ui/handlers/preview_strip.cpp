#include "ui/handlers/preview_strip.h"

#include "core/gradient/color_sequence.h"
#include "core/gradient/gradient_build.h"
#include "core/session/session.h"
#include "core/text/sample_text.h"
#include "platform/qt_color.h"
#include "ui/windows/main_window.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace tintlex {
namespace {

ColorRef TextColor(const QLabel* label) {
    return FromQColor(label->palette().color(QPalette::WindowText));
}

void SetTextColor(QLabel* label, ColorRef color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    label->setPalette(palette);
}

int Right(const QLabel* label) {
    return label->x() + label->width();
}

// Bold text is wider. A family without a bold face of its own is emboldened by drawing, which
// keeps the advances; a pixel more per character keeps the row as wide as real bold makes it.
void SetBold(QFont& font, bool bold) {
    font.setBold(bold);
    const QString family = font.family();
    const QStringList styles = QFontDatabase::styles(family);
    const bool hasBoldFace = std::any_of(styles.begin(), styles.end(), [&](const QString& style) {
        return QFontDatabase::weight(family, style) >= QFont::DemiBold;
    });
    font.setLetterSpacing(QFont::AbsoluteSpacing, bold && !hasBoldFace ? 1.0 : 0.0);
}

} // namespace

PreviewStrip::PreviewStrip(MainWindow& form, Session& session) : form_(form), session_(session) {}

void PreviewStrip::CreateSampleLabels() {
    QLabel* first = form_.previewLabels[0];
    // The characters fill the height of the area: its inner height in points, at the screen's
    // own resolution (1440 twips to the inch, 20 twips to the point).
    const double dotsPerInch = first->logicalDpiY();
    const auto points =
        static_cast<float>(1440.0 / dotsPerInch * form_.previewArea->innerSize().height() / 20.0);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(points);
    for (int i = 0; i < MaxSampleChars; ++i) {
        QLabel* label = form_.previewLabels[static_cast<std::size_t>(i)];
        if (label == nullptr) {
            label = new QLabel(first->text(), first->parentWidget());
            label->setObjectName(QStringLiteral("previewLabels_") + QString::number(i));
            label->setAttribute(Qt::WA_TranslucentBackground);
            label->hide();
            form_.previewLabels[static_cast<std::size_t>(i)] = label;
        }
        label->setFont(font);
        label->move(label->x(), 0);
        label->adjustSize();
    }
}

GradientSettings PreviewStrip::ReadSettings() const {
    GradientSettings settings;
    settings.text = form_.textEdit->text();
    settings.kind = form_.kind();
    settings.patternByKind = session_.patternByKind;
    for (std::size_t slot = 0; slot < settings.colors.size(); ++slot) {
        settings.colors[slot] = FromQColor(form_.slotSwatches[slot]->background());
    }
    settings.bold = form_.boldBox->isChecked();
    settings.italic = form_.italicBox->isChecked();
    settings.underline = form_.underlineBox->isChecked();
    settings.strikethrough = form_.strikeBox->isChecked();
    settings.lineBreaks = form_.lineBreakBox->isChecked();
    return settings;
}

void PreviewStrip::ApplyRefreshRule() {
    const GradientKind kind = form_.kind();
    if (TextLongEnough(form_.textEdit->text(), kind)) {
        BuildMarkup();
    } else {
        HideSamples();
    }
}

void PreviewStrip::BuildMarkup() {
    const GradientSettings settings = ReadSettings();
    const QStringView text = settings.text;
    const std::vector<CharacterSpan> characters = SampleCharacters(text);
    const int n = static_cast<int>(characters.size());
    session_.labelsInUse = static_cast<std::int16_t>(n);

    HideSamples();
    for (int i = 0; i < n; ++i) {
        const CharacterSpan span = characters[static_cast<std::size_t>(i)];
        QLabel* label = form_.previewLabels[static_cast<std::size_t>(i)];
        label->setText(text.sliced(span.start, span.length).toString());
        label->adjustSize();
    }
    LayOut(n);

    const auto colors =
        ColorSequence(n, settings.kind, settings.pattern(), settings.colors[SlotLeft],
                      settings.colors[SlotRight], settings.colors[SlotMiddle]);
    for (int i = 0; i < n; ++i) {
        if (const auto& color = colors[static_cast<std::size_t>(i)]) {
            SetTextColor(form_.previewLabels[static_cast<std::size_t>(i)], *color);
        }
    }

    // A build always starts at the left end.
    const int areaWidth = form_.previewArea->innerSize().width();
    form_.slideButtons[MainWindow::SlideLeft]->setEnabled(
        n > 0 && Right(form_.previewLabels[n - 1]) > areaWidth);
    form_.slideButtons[MainWindow::SlideRight]->setEnabled(false);

    for (int i = 0; i < n; ++i) {
        form_.previewLabels[static_cast<std::size_t>(i)]->show();
    }
    form_.previewArea->refresh();
    WriteMarkup(n, DecorationsOf(settings));
}

void PreviewStrip::LayOut(int n) {
    // Widths and lefts are whole pixels, so adding them in single precision, as the row was
    // always laid out, and in integers give the same positions.
    int left = 0;
    for (int i = 0; i < n; ++i) {
        QLabel* label = form_.previewLabels[static_cast<std::size_t>(i)];
        label->move(left, 0);
        left += label->width();
    }
}

void PreviewStrip::WriteMarkup(int n, const Decorations& decorations) {
    std::vector<QString> captions;
    std::vector<QStringView> characters;
    std::vector<ColorRef> colors;
    captions.reserve(static_cast<std::size_t>(n));
    characters.reserve(static_cast<std::size_t>(n));
    colors.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const QLabel* label = form_.previewLabels[static_cast<std::size_t>(i)];
        captions.push_back(label->text());
        characters.emplace_back(captions.back());
        colors.push_back(TextColor(label));
    }
    const Markup markup = tintlex::WriteMarkup(characters, colors, decorations);
    for (int i = 0; i < n; ++i) {
        form_.previewLabels[static_cast<std::size_t>(i)]->setToolTip(
            markup.Tooltip(static_cast<std::size_t>(i)).toString());
    }
    session_.lastMarkup = markup.text;
    form_.sizeLabel->setText(SizeCaption(markup.byteCount, QLocale()));
    form_.sizeLabel->adjustSize();
}

void PreviewStrip::HideSamples() {
    for (QLabel* label : form_.previewLabels) {
        label->hide();
    }
}

void PreviewStrip::slide(int index) {
    const int n = session_.labelsInUse;
    if (n == 0 || form_.previewLabels[0]->isHidden()) {
        return; // nothing shown to slide
    }
    QLabel* first = form_.previewLabels[0];
    QLabel* last = form_.previewLabels[static_cast<std::size_t>(n - 1)];
    const int areaWidth = form_.previewArea->innerSize().width();

    HideSamples();
    int shift = 0;
    if (index == MainWindow::SlideLeft) {
        shift = -SlidePixels;
        const int overhang = Right(last) - areaWidth;
        if (overhang - SlidePixels <= 0) {
            shift = -overhang;
            form_.slideButtons[MainWindow::SlideLeft]->setEnabled(false);
        }
    } else {
        shift = SlidePixels;
        if (first->x() + SlidePixels >= 0) {
            shift = -first->x();
        }
    }
    for (int i = 0; i < n; ++i) {
        QLabel* label = form_.previewLabels[static_cast<std::size_t>(i)];
        label->move(label->x() + shift, 0);
    }
    if (index == MainWindow::SlideLeft) {
        if (Right(last) - areaWidth == 0) {
            form_.slideButtons[MainWindow::SlideLeft]->setEnabled(false);
        }
        form_.slideButtons[MainWindow::SlideRight]->setEnabled(true);
    } else {
        if (first->x() == 0) {
            form_.slideButtons[MainWindow::SlideRight]->setEnabled(false);
        }
        form_.slideButtons[MainWindow::SlideLeft]->setEnabled(true);
    }
    for (int i = 0; i < n; ++i) {
        form_.previewLabels[static_cast<std::size_t>(i)]->show();
    }
    form_.previewArea->refresh();
}

void PreviewStrip::onDecorationToggled(int index) {
    if (index == 4) { // line breaks change the markup only
        ApplyRefreshRule();
        return;
    }
    const bool set = form_.checks()[static_cast<std::size_t>(index)]->isChecked();
    for (QLabel* label : form_.previewLabels) {
        label->hide();
        QFont font = label->font();
        switch (index) {
        case 0:
            SetBold(font, set);
            break;
        case 1:
            font.setItalic(set);
            break;
        case 2:
            font.setUnderline(set);
            break;
        case 3:
            font.setStrikeOut(set);
            break;
        default:
            break;
        }
        label->setFont(font);
    }
    ApplyRefreshRule();
}

void PreviewStrip::onTextEdited() {
    ApplyRefreshRule();
}

void PreviewStrip::onTextFocused() {
    form_.textEdit->selectAll();
}

void PreviewStrip::copyMarkup() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(session_.lastMarkup);
}

} // namespace tintlex
