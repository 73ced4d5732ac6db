#pragma once

// The main window: its controls under their design names, laid out in pixels. No logic lives
// here; the application wires the controls to their handlers.

#include "engine/gradient_settings.h"
#include "platform/picture_box.h"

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

class MainForm : public QWidget {
    Q_OBJECT

public:
    /// Size of the window's drawing area in pixels.
    static constexpr QSize ClientSize{547, 327};

    explicit MainForm(QWidget* parent = nullptr);

    // Preview strip and markup.
    PictureBox* gradearea;
    std::array<QLabel*, MaxSampleChars> lab_sample{}; // 1..99 are made by start-up
    std::array<QPushButton*, 2> Command4{};
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QGroupBox* Frame2;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QCheckBox* Check3;
    QCheckBox* Check4;
    QCheckBox* Check5;
    QLabel* Label3;

    // Window furniture, kind options and schemes.
    std::array<QWidget*, 2> Line1{};
    QWidget* Picture2_0;
    std::array<QRadioButton*, 3> Option1{};
    QComboBox* Combo1;
    QPushButton* Command6;
    QPushButton* Command2;
    QPushButton* Command5;
    QGroupBox* Frame1;
    QPushButton* Command7;
    // The popup menu of the bare window surface, and its commands.
    QMenu* menu_a;
    QAction* menu_about;
    QAction* menu_palette; // "ﾊﾟﾚｯﾄの表示(&P)", Ctrl+P, never shown in the menu
    QAction* bar01;
    QAction* menu_help;

    // Pattern gallery: rims and thumbnails.
    std::array<PictureBox*, 9> Picture1{};
    std::array<PictureBox*, 9> Picture6{};

    // Colour slots.
    std::array<PictureBox*, 4> Picture3{};
    std::array<PictureBox*, 4> grade_col{};
    std::array<QLabel*, 4> Label4{};
    std::array<QPushButton*, 3> bt_colswap{};
    QLineEdit* Text3;

    // Channel panel.
    QWidget* Picture5;
    std::array<QLabel*, 6> Label2{};
    std::array<QLineEdit*, 6> Text2{};
    std::array<PictureBox*, 6> grade_bar{};
    std::array<PictureBox*, 6> grade_cursor{};
    std::array<QPushButton*, 12> Command3{};
    PictureBox* Picture4;

    /// The five decoration boxes in the order of their tags: bold .. strike-through, breaks.
    std::array<QCheckBox*, 5> checks() const { return {Check1, Check2, Check3, Check4, Check5}; }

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
