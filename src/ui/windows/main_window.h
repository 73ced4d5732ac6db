#pragma once

// The main window: its controls, laid out in pixels, and the button groups that number each
// family of buttons. No logic lives here; the application wires the controls to their handlers.

#include "core/editing/channel_math.h"
#include "core/gradient/gradient_settings.h"
#include "core/markup/output_formats.h"
#include "ui/widgets/channel_panel.h"
#include "ui/widgets/output_choice_row.h"
#include "ui/widgets/picture_box.h"
#include "ui/widgets/preview_row.h"
#include "ui/widgets/slot_swatch.h"
#include "ui/widgets/stop_bar.h"
#include "ui/widgets/thumbnail_grid.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>
#include <array>

namespace tintlex {

class MainWindow : public QWidget {
    Q_OBJECT

public:
    /// Size of the window's drawing area in pixels.
    static constexpr QSize ClientSize{547, 461};
    /// The window's own controls end here; the added area (output choices, readability) lies
    /// below.
    static constexpr int AddedAreaTop = 327;

    enum SlideButton { SlideLeft = 0, SlideRight = 1, SlideButtonCount };
    enum SwapButton { SwapLeftMiddle = 0, SwapMiddleRight = 1, SwapLeftRight = 2, SwapButtonCount };
    static constexpr int StepButtonCount = ChannelPanel::StepButtonCount;
    /// The decoration boxes by their places in checks(). They are in no button group: Qt gives
    /// a group of check boxes one tab stop, and each box must be reachable by the keyboard.
    enum DecorationBox { BoldId, ItalicId, UnderlineId, StrikeId, LineBreakId, DecorationCount };
    static constexpr int SeparatorLineCount = 2;
    /// The slots as the eye reads them: left, middle, right, then the background below.
    static constexpr std::array<int, SlotCount> SlotReadingOrder = {SlotLeft, SlotMiddle, SlotRight,
                                                                    SlotBackground};

    explicit MainWindow(QWidget* parent = nullptr);

    /// Makes room for translated texts longer than the Japanese ones: the decoration boxes are
    /// packed by their own widths, and any other control too narrow for its text is widened.
    /// Only for a translation: the Japanese layout stays exactly as designed.
    void fitTranslatedTexts();

    // Preview strip and markup.
    PictureBox* previewArea;
    PreviewRow* previewRow; // the coloured characters
    std::array<QPushButton*, SlideButtonCount> slideButtons{};
    QLabel* textCaption;
    QLineEdit* textEdit;
    QPushButton* copyButton;
    QGroupBox* decorationFrame;
    QCheckBox* boldBox;
    QCheckBox* italicBox;
    QCheckBox* underlineBox;
    QCheckBox* strikeBox;
    QCheckBox* lineBreakBox;
    QLabel* sizeLabel;

    // Window furniture, kind options and schemes.
    std::array<QWidget*, SeparatorLineCount> separatorLines{};
    QWidget* kindPanel;                                 // the designed kinds' buttons
    std::array<QRadioButton*, KindCount> kindButtons{}; // the stops kind's in the added area
    StopBar* stopBar;                                   // the stops kind's stops, in the added area
    QComboBox* schemeCombo;
    QPushButton* loadSchemeButton;
    QPushButton* saveSchemeButton;
    QPushButton* deleteSchemeButton;
    ThumbnailGrid* galleryFrame; // the pattern gallery's frame and thumbnails
    QPushButton* paletteButton;

    // The output choices: format, compact form, a destination's limit.
    OutputChoiceRow* outputRow;
    // The colour space of the gradients: as designed, or perceptual (OKLab and OKLCH).
    QCheckBox* perceptualBox;
    // Shown while a character stands out too little from the background slot.
    QLabel* contrastBadge;
    QPushButton* contrastFixButton; // moves the gradient's lightness until every one does
    // The colour being edited as #RRGGBB; a colour typed or pasted there is applied on Enter.
    QLineEdit* colorEdit;
    // The ready-made gradients; the first entry chooses none.
    QComboBox* presetCombo;
    // The popup menu of the bare window surface, and its commands.
    QMenu* popupMenu;
    // Undo and redo of the gradient's changes (Ctrl+Z; Ctrl+Shift+Z or Ctrl+Y), shown in the
    // menu once there is a step, with the separator after them.
    QAction* undoAction;
    QAction* redoAction;
    QAction* undoSeparator;
    QAction* darkPaletteAction; // the program's own dark palette instead of the desktop's
    QAction* aboutAction;
    QAction* showPaletteAction; // "ﾊﾟﾚｯﾄの表示(&P)", Ctrl+P, never shown in the menu
    QAction* menuSeparator;
    QAction* helpAction; // also F1
    QAction* copyAction; // Ctrl+Shift+C: what the copy button does

    // Pattern gallery: rims and thumbnails, those of galleryFrame.
    std::array<PictureBox*, MostPatterns> thumbnailRims{};
    std::array<PictureBox*, MostPatterns> thumbnails{};

    // Colour slots.
    std::array<PictureBox*, SlotCount> slotRims{};
    std::array<SlotSwatch*, SlotCount> slotSwatches{};
    std::array<QLabel*, SlotCount> slotCaptions{};
    std::array<QPushButton*, SwapButtonCount> swapButtons{};
    QLineEdit* externalColorEdit;

    // Channel panel, and its controls by channel.
    ChannelPanel* channelPanel;
    std::array<QLabel*, ChannelCount> channelNames{};
    std::array<QLineEdit*, ChannelCount> channelFields{};
    std::array<PictureBox*, ChannelCount> channelBars{};
    std::array<PictureBox*, ChannelCount> barMarkers{};
    std::array<QPushButton*, StepButtonCount> stepButtons{};
    PictureBox* markerPicture;

    // Each family of buttons numbered by its group: kind k, swap i.
    QButtonGroup* kindGroup;
    QButtonGroup* swapGroup;

    /// The gradient kind the kind buttons stand for: the first checked one, the last designed
    /// kind when none is.
    GradientKind kind() const;

    /// The colour space the gradients are drawn in, as its box shows it.
    ColorSpace colorSpace() const;
    void setColorSpace(ColorSpace space);

    /// The five decoration boxes in the order of their tags: bold .. strike-through, breaks.
    std::array<QCheckBox*, DecorationCount> checks() const {
        return {boldBox, italicBox, underlineBox, strikeBox, lineBreakBox};
    }

Q_SIGNALS:
    /// The user closes the window.
    void closing();
    /// A mouse button went down on the bare window surface, not on a control.
    void surfacePressed(Qt::MouseButton button, QPoint globalPosition);
    /// The menu key or Shift+F10 was pressed where no control has a menu of its own; the
    /// window's menu belongs at `globalPosition` (by the control with the focus).
    void menuKeyPressed(QPoint globalPosition);
    /// The window was shown, minimised or restored.
    void windowStateChanged();
    /// The palette changed (the dark palette chosen or left, or the desktop's changed): what
    /// the handlers drew in its colours is to be drawn again.
    void paletteChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    GradientKind designedTabStop_ = TwoColor;
    /// Gives the kinds' buttons their tab stops: the designed kind chosen, or chosen last, and
    /// the stops kind's button.
    void keepKindTabStops();
    /// The warning texts' red, readable on the palette's background.
    void colorWarnings();
    QPoint menuPlace() const;
    void layPreview();
    void layFurniture();
    void layGallery();
    void laySlots();
    void layChannels();
    void layMenu();
    void layOutputRow();
    void layColorAndPresets();
    void layFocus();
    void nameForScreenReaders();
};

} // namespace tintlex
