#include "ui/handlers/preview_strip.h"

#include "core/color/contrast.h"
#include "core/editing/channel_math.h"
#include "core/gradient/readability.h"
#include "core/markup/gradient_build.h"
#include "core/markup/readable_output.h"
#include "core/session/session.h"
#include "core/text/codepage932.h"
#include "core/text/sample_text.h"
#include "platform/qt_color.h"
#include "platform/system_colors.h"
#include "ui/windows/main_window.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <climits>

namespace tintlex {
namespace {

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

// The size label's caption: SizeCaption's in Japanese ("567 byte", as the window always
// wrote it); a translation counts the unit ("1 byte", "567 bytes").
QString SizeShown(qsizetype bytes) {
    const int count = static_cast<int>(std::min<qsizetype>(bytes, INT_MAX));
    return QCoreApplication::translate("tintlex", "%1 byte", "the size label: the grouped digits",
                                       count)
        .arg(GroupedCount(bytes, QLocale()));
}

} // namespace

PreviewStrip::PreviewStrip(MainWindow& window, Session& session)
    : window_(window), session_(session) {
    window_.previewRow->setTooltipSource([this](int index) {
        const auto i = static_cast<std::size_t>(index);
        return i < lastBuilt_.tooltipAt.size() ? lastBuilt_.tooltip(i).toString() : QString();
    });
}

void PreviewStrip::setUpRow() {
    PreviewRow* row = window_.previewRow;
    // The characters fill the height of the area: its inner height in points, at the screen's
    // own resolution (1440 twips to the inch, 20 twips to the point).
    const double dotsPerInch = row->logicalDpiY();
    const auto points =
        static_cast<float>(1440.0 / dotsPerInch * window_.previewArea->innerSize().height() / 20.0);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(points);
    row->setRowFont(font);
}

GradientSettings PreviewStrip::readSettings() const {
    GradientSettings settings;
    settings.text = window_.textEdit->text();
    settings.kind = window_.kind();
    settings.patternByKind = session_.patternByKind;
    for (std::size_t slot = 0; slot < settings.colors.size(); ++slot) {
        settings.colors[slot] = FromQColor(window_.slotSwatches[slot]->background());
    }
    settings.bold = window_.boldBox->isChecked();
    settings.italic = window_.italicBox->isChecked();
    settings.underline = window_.underlineBox->isChecked();
    settings.strikethrough = window_.strikeBox->isChecked();
    settings.lineBreaks = window_.lineBreakBox->isChecked();
    settings.space = window_.colorSpace();
    if (settings.kind == Stops) {
        settings.stops = window_.stopBar->stops();
    }
    return settings;
}

void PreviewStrip::applyRefreshRule() {
    const GradientKind kind = window_.kind();
    if (TextLongEnough(window_.textEdit->text(), kind)) {
        buildMarkup();
    } else {
        hideSamples();
        showTooShort(kind);
    }
}

void PreviewStrip::showContrast(std::span<const Color> colors,
                                std::span<const QStringView> characters, Color background) {
    const ContrastReport report = LowestContrast(colors, background);
    const bool low = report.worst >= 0 && report.lowest < BodyTextContrast;
    if (low) {
        const QString ratio = QLocale().toString(report.lowest, 'f', 1);
        window_.contrastBadge->setText(
            QCoreApplication::translate("tintlex", "⚠ コントラスト %1 : 1").arg(ratio));
        window_.contrastBadge->setToolTip(
            QCoreApplication::translate(
                "tintlex", "%1 文字目の「%2」が背景色と %3 : 1 で、最も読みにくい文字です"
                           "（4.5 : 1 以上が目安）")
                .arg(report.worst + 1)
                .arg(characters[static_cast<std::size_t>(report.worst)].toString(), ratio));
        window_.contrastBadge->setAccessibleName(window_.contrastBadge->toolTip());
    }
    window_.contrastBadge->setVisible(low);
    window_.contrastFixButton->setVisible(low);
}

void PreviewStrip::showTooShort(GradientKind kind) {
    window_.contrastBadge->hide();
    window_.contrastFixButton->hide();
    // Nothing is shown, so nothing can be copied: no markup of a text no longer there.
    lastMarkup_.clear();
    window_.copyButton->setEnabled(false);
    showSize(QCoreApplication::translate("tintlex", "--- Byte"));
    QColor grey = ToQColor(CaptionColor(FromQColor(window_.previewArea->background())));
    grey.setAlpha(150);
    window_.previewRow->setHint(QCoreApplication::translate("tintlex", "%1文字以上入力してください")
                                    .arg(MinimumLength(kind)),
                                grey);
}

void PreviewStrip::buildMarkup() {
    PreviewRow& row = *window_.previewRow;
    const GradientSettings settings = readSettings();
    // A pattern that gives a character no colour leaves it the colour it has on the row.
    std::array<Color, PreviewRow::Capacity> previous{};
    for (int i = 0; i < PreviewRow::Capacity; ++i) {
        previous[static_cast<std::size_t>(i)] = row.color(i);
    }
    GradientBuild build = BuildGradient(settings, previous);
    const std::span<const QStringView> characters = build.texts;
    const int n = static_cast<int>(characters.size());
    previewLength_ = n;

    for (int i = 0; i < n; ++i) {
        row.setCharacter(i, characters[static_cast<std::size_t>(i)]);
    }
    layOut(n);
    for (int i = 0; i < n; ++i) {
        row.setColor(i, build.colors[static_cast<std::size_t>(i)]);
    }

    // A build always starts at the left end.
    const int areaWidth = window_.previewArea->innerSize().width();
    window_.slideButtons[MainWindow::SlideLeft]->setEnabled(n > 0 && row.right(n - 1) > areaWidth);
    window_.slideButtons[MainWindow::SlideRight]->setEnabled(false);

    row.showCharacters(n);
    row.setHint(QString(), QColor());
    window_.copyButton->setEnabled(true);
    lastBuilt_ = std::move(build.markup);
    showMarkup(characters, build.colors, DecorationsOf(settings));
}

void PreviewStrip::layOut(int n) {
    // Widths and lefts are whole pixels, so adding them in single precision, as the row was
    // always laid out, and in integers give the same positions.
    PreviewRow& row = *window_.previewRow;
    int left = 0;
    for (int i = 0; i < n; ++i) {
        row.setLeft(i, left);
        left += row.width(i);
    }
}

void PreviewStrip::showMarkup(std::span<const QStringView> characters,
                              std::span<const Color> colors, const Decorations& decorations) {
    const OutputChoice choice = window_.outputRow->choice();
    // A format of few colours is judged in the colours it writes.
    showContrast(RowOf(choice.format).palette
                     ? ColorsAsWritten(choice.format, choice.dither,
                                       std::vector<Color>(colors.begin(), colors.end()))
                     : std::vector<Color>(colors.begin(), colors.end()),
                 characters, FromQColor(window_.previewArea->background()));
    lastMarkupIsHtml_ = IsHtml(choice.format);
    if (choice.isDefault()) {
        lastMarkup_ = lastBuilt_.text;
        showSize(SizeShown(lastBuilt_.byteCount));
        return;
    }
    // Another format, the compact form or a limit: the tooltips keep the characters' own
    // colours, the copy button gets the output chosen.
    const std::vector<Color> shown = ColorsToWrite(
        choice.format, choice.dither, std::vector<Color>(colors.begin(), colors.end()));
    const LengthLimit limit = choice.lengthLimit();
    const FittedOutput fitted = FitOutput(characters, shown, decorations, choice.format,
                                          choice.compact, limit, choice.moreLoss);
    lastMarkup_ = fitted.text;
    if (limit.count > 0) {
        const bool units = limit.unit == LengthUnit::Utf16Units;
        // IRC's limit is one message's bytes; the longest message is shown.
        showSize((choice.format == OutputFormat::Irc
                      ? QCoreApplication::translate("tintlex", "%1 / %2 バイト（1 メッセージ）")
                  : units ? QCoreApplication::translate("tintlex", "%1 / %2 文字（UTF-16 換算）")
                          : QCoreApplication::translate("tintlex", "%1 / %2 文字"))
                     .arg(QLocale().toString(static_cast<qlonglong>(fitted.characters)),
                          QLocale().toString(limit.count)),
                 !fitted.fits);
    } else {
        showSize(SizeShown(cp932::ByteCount(fitted.text)));
    }
}

void PreviewStrip::showSize(const QString& caption, bool over) {
    if (window_.sizeLabel->text() != caption) {
        window_.sizeLabel->setText(caption);
        window_.sizeLabel->adjustSize();
    }
    sizeOver_ = over;
    // Over the destination's limit: red, and said so to a screen reader.
    const QColor wanted =
        over ? WarningColor(QColor(Qt::red)) : window_.palette().color(QPalette::WindowText);
    if (window_.sizeLabel->palette().color(QPalette::WindowText) != wanted) {
        QPalette palette = window_.sizeLabel->palette();
        palette.setColor(QPalette::WindowText, wanted);
        window_.sizeLabel->setPalette(palette);
    }
    window_.sizeLabel->setAccessibleDescription(
        over ? QCoreApplication::translate("tintlex", "上限を超えています") : QString());
}

void PreviewStrip::recolorSize() {
    showSize(window_.sizeLabel->text(), sizeOver_);
}

void PreviewStrip::hideSamples() {
    window_.previewRow->showCharacters(0);
}

void PreviewStrip::slide(int index) {
    PreviewRow& row = *window_.previewRow;
    const int n = previewLength_;
    if (n == 0 || row.shownCount() == 0) {
        return; // nothing shown to slide
    }
    const int areaWidth = window_.previewArea->innerSize().width();

    int shift = 0;
    if (index == MainWindow::SlideLeft) {
        shift = -SlidePixels;
        const int overhang = row.right(n - 1) - areaWidth;
        if (overhang - SlidePixels <= 0) {
            shift = -overhang;
            window_.slideButtons[MainWindow::SlideLeft]->setEnabled(false);
        }
    } else {
        shift = SlidePixels;
        if (row.left(0) + SlidePixels >= 0) {
            shift = -row.left(0);
        }
    }
    for (int i = 0; i < n; ++i) {
        row.setLeft(i, row.left(i) + shift);
    }
    if (index == MainWindow::SlideLeft) {
        if (row.right(n - 1) - areaWidth == 0) {
            window_.slideButtons[MainWindow::SlideLeft]->setEnabled(false);
        }
        window_.slideButtons[MainWindow::SlideRight]->setEnabled(true);
    } else {
        if (row.left(0) == 0) {
            window_.slideButtons[MainWindow::SlideRight]->setEnabled(false);
        }
        window_.slideButtons[MainWindow::SlideLeft]->setEnabled(true);
    }
    row.showCharacters(n);
}

void PreviewStrip::onDecorationToggled(int index) {
    if (index == MainWindow::LineBreakId) { // line breaks change the markup only
        applyRefreshRule();
        return;
    }
    const bool set = window_.checks()[static_cast<std::size_t>(index)]->isChecked();
    QFont font = window_.previewRow->rowFont();
    switch (index) {
    case MainWindow::BoldId:
        SetBold(font, set);
        break;
    case MainWindow::ItalicId:
        font.setItalic(set);
        break;
    case MainWindow::UnderlineId:
        font.setUnderline(set);
        break;
    case MainWindow::StrikeId:
        font.setStrikeOut(set);
        break;
    default:
        break;
    }
    window_.previewRow->setRowFont(font);
    applyRefreshRule();
}

void PreviewStrip::onTextEdited() {
    applyRefreshRule();
}

void PreviewStrip::onTextFocused() {
    window_.textEdit->selectAll();
}

void PreviewStrip::copyMarkup() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (!lastMarkupIsHtml_ || lastMarkup_.isEmpty()) {
        clipboard->setText(lastMarkup_);
        return;
    }
    // HTML goes as both: a rich editor pastes coloured text, a plain field the markup.
    auto* both = new QMimeData;
    both->setText(lastMarkup_);
    both->setHtml(lastMarkup_);
    clipboard->setMimeData(both);
}

} // namespace tintlex
