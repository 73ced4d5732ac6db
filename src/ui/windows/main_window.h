#pragma once

// The main window: its controls under their design names, laid out in pixels. No logic lives
// here; the application wires the controls to their handlers.

#include "core/gradient/gradient_settings.h"
#include "ui/widgets/picture_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

namespace tintlex {

class MainWindow : public QWidget {
    Q_OBJECT

public:
    /// Size of the window's drawing area in pixels.
    static constexpr QSize ClientSize{547, 327};

    explicit MainWindow(QWidget* parent = nullptr);

    // Preview strip and markup.
    PictureBox* previewArea;
    std::array<QLabel*, MaxSampleChars> previewLabels{}; // 1..99 are made by start-up
    std::array<QPushButton*, 2> slideButtons{};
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
    std::array<QWidget*, 2> separatorLines{};
    QWidget* kindPanel;
    std::array<QRadioButton*, 3> kindButtons{};
    QComboBox* schemeCombo;
    QPushButton* loadSchemeButton;
    QPushButton* saveSchemeButton;
    QPushButton* deleteSchemeButton;
    QGroupBox* galleryFrame;
    QPushButton* paletteButton;
    // The popup menu of the bare window surface, and its commands.
    QMenu* popupMenu;
    QAction* aboutAction;
    QAction* showPaletteAction; // "ﾊﾟﾚｯﾄの表示(&P)", Ctrl+P, never shown in the menu
    QAction* menuSeparator;
    QAction* helpAction;

    // Pattern gallery: rims and thumbnails.
    std::array<PictureBox*, 9> thumbnailRims{};
    std::array<PictureBox*, 9> thumbnails{};

    // Colour slots.
    std::array<PictureBox*, 4> slotRims{};
    std::array<PictureBox*, 4> slotSwatches{};
    std::array<QLabel*, 4> slotCaptions{};
    std::array<QPushButton*, 3> swapButtons{};
    QLineEdit* externalColorEdit;

    // Channel panel.
    QWidget* channelPanel;
    std::array<QLabel*, 6> channelNames{};
    std::array<QLineEdit*, 6> channelFields{};
    std::array<PictureBox*, 6> channelBars{};
    std::array<PictureBox*, 6> barMarkers{};
    std::array<QPushButton*, 12> stepButtons{};
    PictureBox* markerPicture;

    /// The gradient kind the kind buttons stand for: the first checked one, the last kind when
    /// none is.
    GradientKind kind() const;

    /// The five decoration boxes in the order of their tags: bold .. strike-through, breaks.
    std::array<QCheckBox*, 5> checks() const {
        return {boldBox, italicBox, underlineBox, strikeBox, lineBreakBox};
    }

Q_SIGNALS:
    /// The user closes the window.
    void unloading();
    /// A mouse button went down on the bare window surface, not on a control.
    void formMouseDown(int button, QPoint globalPosition);
    /// The window was shown, minimised or restored.
    void formResize();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layPreview();
    void layFurniture();
    void layGallery();
    void laySlots();
    void layChannels();
    void layMenu();
};

} // namespace tintlex
