#pragma once

// The row of coloured characters in the preview area, drawn by one widget: each character
// where it stands, in its colour and the row's font, as a transparent label sized to the
// character would show it. A change repaints the row once; nothing per character touches the
// window system.

#include "core/color/color.h"

#include <QFont>
#include <QHash>
#include <QStringView>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;

namespace tintlex {

class PreviewRow : public QWidget {
    Q_OBJECT

public:
    /// Room for this many characters; a build uses the first of them.
    static constexpr int Capacity = 100;

    /// Covers the whole of `parent`; tooltips are asked of `tooltipWidget` (the widget the
    /// pointer's events go to).
    PreviewRow(QWidget* parent, QWidget* tooltipWidget);

    /// The font of every character. Italic keeps the upright advances, as browsers lay out
    /// slanted text; an underline is drawn inside the row, where it can be seen.
    const QFont& rowFont() const { return font_; }
    void setRowFont(const QFont& font);

    /// Sets character `index` (0 .. Capacity - 1) and sizes it to its text. Callers lay the
    /// row out afterwards.
    void setCharacter(int index, QStringView text);
    void setLeft(int index, int left) { characters_[slot(index)].left = left; }
    void setColor(int index, Color color) { characters_[slot(index)].color = color; }

    const QString& text(int index) const { return characters_[slot(index)].text; }
    int left(int index) const { return characters_[slot(index)].left; }
    int width(int index) const { return characters_[slot(index)].size.width(); }
    int right(int index) const { return left(index) + width(index); }
    Color color(int index) const { return characters_[slot(index)].color; }

    /// Shows characters 0 .. count - 1 (none for 0) and repaints the row.
    void showCharacters(int count);
    /// How many characters are shown; 0 when the row is hidden.
    int shownCount() const { return shown_; }

    /// A short note shown while no character is, in `color` and the window's own font.
    void setHint(const QString& hint, const QColor& color);
    const QString& hint() const { return hint_; }

    /// The tooltip of a shown character, built when the pointer rests on it.
    void setTooltipSource(std::function<QString(int index)> source) {
        tooltipSource_ = std::move(source);
    }
    /// What the tooltip of shown character `index` says.
    QString tooltip(int index) const { return tooltipSource_ ? tooltipSource_(index) : QString(); }
    /// The shown character under `position` (row coordinates), or -1.
    int characterAt(QPoint position) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Character {
        QString text;
        int left = 0;
        QSize size;
        Color color = Color::fromRgb(0, 0, 0);
    };
    static std::size_t slot(int index) { return static_cast<std::size_t>(index); }
    QSize measure(const QString& text);

    std::array<Character, Capacity> characters_{};
    QFont font_;
    int shown_ = 0;
    // Sizes as a label of the row's font takes them, by text; emptied when the font changes.
    QHash<QString, QSize> sizes_;
    QLabel* measure_;
    QWidget* tooltipWidget_;
    QString hint_;
    QColor hintColor_;
    std::function<QString(int index)> tooltipSource_;
};

} // namespace tintlex
