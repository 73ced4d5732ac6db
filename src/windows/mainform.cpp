#include "windows/mainform.h"

#include "platform/mouse_masks.h"
#include "platform/system_colours.h"
#include "windows/button_pictures.h"

#include <QCloseEvent>
#include <QMouseEvent>

namespace tintlex {
namespace {

// Names a control as the design does: "Text2_3" for element 3 of the array Text2.
template <typename Control> Control* Named(Control* control, const QString& name, int index = -1) {
    control->setObjectName(index < 0 ? name : name + u'_' + QString::number(index));
    return control;
}

template <typename Control> Control* Placed(Control* control, int x, int y, int w, int h) {
    control->setGeometry(x, y, w, h);
    return control;
}

QLabel* Caption(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QPushButton* PictureButton(QWidget* parent, const QPixmap& picture) {
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/tintlex-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

MainForm::MainForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mainform"));
    setFixedSize(ClientSize);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    layPreview();
    layFurniture();
    layGallery();
    laySlots();
    layChannels();
    layMenu();
    setWindowIcon(ProgramIcon());
}

void MainForm::closeEvent(QCloseEvent* event) {
    Q_EMIT unloading();
    event->accept();
}

void MainForm::mousePressEvent(QMouseEvent* event) {
    if (childAt(event->position().toPoint()) == nullptr) {
        Q_EMIT formMouseDown(ButtonMask(event->button()), event->globalPosition().toPoint());
    }
}

void MainForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        Q_EMIT formResize();
    }
    QWidget::changeEvent(event);
}

void MainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Q_EMIT formResize();
}

void MainForm::layMenu() {
    menu_a = new QMenu(QStringLiteral("ｱﾊﾞｳﾄ"), this);
    menu_a->setObjectName(QStringLiteral("menu_a"));
    menu_about = menu_a->addAction(QStringLiteral("About...(&A)"));
    menu_about->setObjectName(QStringLiteral("menu_about"));
    bar01 = menu_a->addSeparator();
    bar01->setObjectName(QStringLiteral("bar01"));
    menu_help = menu_a->addAction(QStringLiteral("ﾍﾙﾌﾟ[HTML](&H)"));
    menu_help->setObjectName(QStringLiteral("menu_help"));
    // The palette command belongs to the window, not to the menu: a hidden action would lose
    // its shortcut.
    menu_palette = new QAction(QStringLiteral("ﾊﾟﾚｯﾄの表示(&P)"), this);
    menu_palette->setObjectName(QStringLiteral("menu_palette"));
    menu_palette->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    menu_palette->setCheckable(true);
    menu_palette->setChecked(true);
    addAction(menu_palette);
}

void MainForm::layPreview() {
    gradearea = Named(Placed(new PictureBox(PictureBox::Border::Sunken, this), 32, 8, 489, 27),
                      QStringLiteral("gradearea"));
    auto* sample = Named(new QLabel(QStringLiteral("1"), gradearea->client()),
                         QStringLiteral("lab_sample"), 0);
    sample->setAttribute(Qt::WA_TranslucentBackground);
    sample->hide();
    lab_sample[0] = sample;

    for (int i = 0; i < 2; ++i) {
        const Pointing pointing = i == 0 ? Pointing::Left : Pointing::Right;
        Command4[i] = Named(Placed(PictureButton(this, TrianglePicture({13, 24}, pointing)),
                                   i == 0 ? 14 : 522, 8, 17, 27),
                            QStringLiteral("Command4"), i);
        Command4[i]->setEnabled(false);
    }
    Label1 = Named(Caption(this, QStringLiteral("文字列"), 16, 56), QStringLiteral("Label1"));
    Text1 = Named(Placed(new QLineEdit(this), 64, 53, 449, 18), QStringLiteral("Text1"));
    Command1 = Named(Placed(new QPushButton(QStringLiteral("HTMLをｺﾋﾟｰ"), this), 440, 80, 73, 41),
                     QStringLiteral("Command1"));

    Frame2 = Named(Placed(new QGroupBox(QStringLiteral("修飾"), this), 280, 232, 233, 41),
                   QStringLiteral("Frame2"));
    const std::array<QString, 4> decorations = {QStringLiteral("太字"), QStringLiteral("斜体"),
                                                QStringLiteral("下線"), QStringLiteral("取消線")};
    std::array<QCheckBox*, 4> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = Named(Placed(new QCheckBox(decorations[i], Frame2),
                                16 + 48 * static_cast<int>(i), 16, 57, 17),
                         QStringLiteral("Check") + QString::number(i + 1));
    }
    Check1 = boxes[0];
    Check2 = boxes[1];
    Check3 = boxes[2];
    Check4 = boxes[3];
    Check5 = Named(Placed(new QCheckBox(QStringLiteral("改行コード"), this), 280, 288, 81, 17),
                   QStringLiteral("Check5"));
    Label3 = Named(Caption(this, QStringLiteral("--- Byte"), 464, 292), QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void MainForm::layFurniture() {
    Line1[0] = Named(SeparatorLine(this, 16, 43, 522, SystemColour(SystemColor::ButtonShadow)),
                     QStringLiteral("Line1"), 0);
    Line1[1] = Named(SeparatorLine(this, 15, 44, 522, SystemColour(SystemColor::HighlightText)),
                     QStringLiteral("Line1"), 1);

    Picture2_0 = Named(Placed(new QWidget(this), 48, 80, 210, 17), QStringLiteral("Picture2"), 0);
    const std::array<QString, 3> kinds = {QStringLiteral("２色ｸﾞﾗﾃﾞ"), QStringLiteral("３色ｸﾞﾗﾃﾞ"),
                                          QStringLiteral("色交互")};
    for (int i = 0; i < 3; ++i) {
        Option1[i] =
            Named(Placed(new QRadioButton(kinds[i], Picture2_0), 72 * i, 0, i == 0 ? 73 : 81, 17),
                  QStringLiteral("Option1"), i);
    }

    Combo1 = Named(Placed(new QComboBox(this), 280, 80, 113, 20), QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Command6 = Named(Placed(new QPushButton(QStringLiteral("読込"), this), 393, 81, 40, 17),
                     QStringLiteral("Command6"));
    Command6->setEnabled(false);
    Command2 =
        Named(Placed(new QPushButton(QStringLiteral("現在の配色を保存"), this), 280, 104, 113, 17),
              QStringLiteral("Command2"));
    Command5 = Named(Placed(new QPushButton(QStringLiteral("削除"), this), 393, 104, 40, 17),
                     QStringLiteral("Command5"));
    Command5->setEnabled(false);
    Command7 = Named(Placed(new QPushButton(QStringLiteral("ﾊﾟﾚｯﾄ"), this), 376, 288, 65, 17),
                     QStringLiteral("Command7"));
}

void MainForm::layGallery() {
    Frame1 = Named(Placed(new QGroupBox(QStringLiteral("ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ"), this), 280, 128, 233, 96),
                   QStringLiteral("Frame1"));
    for (int t = 0; t < 9; ++t) {
        Picture1[t] = Named(Placed(new PictureBox(PictureBox::Border::None, Frame1),
                                   8 + 72 * (t % 3), 16 + 24 * (t / 3), 72, 24),
                            QStringLiteral("Picture1"), t);
        Picture6[t] =
            Named(Placed(new PictureBox(PictureBox::Border::Sunken, Picture1[t]), 2, 2, 68, 20),
                  QStringLiteral("Picture6"), t);
    }
}

void MainForm::laySlots() {
    struct Slot {
        int x, y, rimWidth, rimHeight;
        QString caption;
        QString tooltip;
    };
    const std::array<Slot, 4> slots = {{
        {56, 141, 193, 20, QStringLiteral("背 景 色"), QStringLiteral("背景色")},
        {56, 104, 33, 33, QStringLiteral("左"), QStringLiteral("左端の色")},
        {216, 104, 33, 33, QStringLiteral("右"), QString()},
        {136, 104, 33, 33, QStringLiteral("中"), QStringLiteral("中間色")},
    }};
    for (int i = 0; i < 4; ++i) {
        const Slot& slot = slots[static_cast<std::size_t>(i)];
        Picture3[i] = Named(Placed(new PictureBox(PictureBox::Border::None, this), slot.x, slot.y,
                                   slot.rimWidth, slot.rimHeight),
                            QStringLiteral("Picture3"), i);
        grade_col[i] = Named(Placed(new PictureBox(PictureBox::Border::None, Picture3[i]), 2, 2,
                                    slot.rimWidth - 4, slot.rimHeight - 4),
                             QStringLiteral("grade_col"), i);
        grade_col[i]->setToolTip(slot.tooltip);
        auto* caption = new QLabel(slot.caption, grade_col[i]);
        caption->setAlignment(Qt::AlignCenter);
        caption->setAttribute(Qt::WA_TranslucentBackground);
        if (i == SlotBackground) {
            caption->setGeometry(0, 0, 189, 16);
        } else {
            caption->setGeometry(0, 5, 26, 12);
        }
        Label4[i] = Named(caption, QStringLiteral("Label4"), i);
    }
    const std::array<int, 3> swapX = {100, 180, 140};
    for (int i = 0; i < 3; ++i) {
        bt_colswap[i] =
            Named(Placed(PictureButton(this, SwapArrowsPicture()), swapX[i], 108, 25, 25),
                  QStringLiteral("bt_colswap"), i);
    }
    // The middle slot lies over the left-and-right swap button, which shows when it hides.
    Picture3[SlotMiddle]->raise();
    Text3 = Named(Placed(new QLineEdit(this), 8, 232, 25, 18), QStringLiteral("Text3"));
    Text3->hide();
}

void MainForm::layChannels() {
    Picture5 = Named(Placed(new QWidget(this), 52, 168, 210, 148), QStringLiteral("Picture5"));
    const std::array<QString, 6> names = {QStringLiteral("Ｒ"), QStringLiteral("Ｇ"),
                                          QStringLiteral("Ｂ"), QStringLiteral("Ｈ"),
                                          QStringLiteral("Ｓ"), QStringLiteral("Ｖ")};
    const std::array<int, 6> rows = {0, 24, 48, 80, 104, 128};
    for (int k = 0; k < 6; ++k) {
        const int y = rows[static_cast<std::size_t>(k)];
        const std::size_t decrease = 2 * static_cast<std::size_t>(k);
        Label2[k] = Named(Caption(Picture5, names[static_cast<std::size_t>(k)], 2, y + 2),
                          QStringLiteral("Label2"), k);
        Text2[k] = Named(Placed(new QLineEdit(QStringLiteral("0"), Picture5), 160, y, 28, 18),
                         QStringLiteral("Text2"), k);
        Text2[k]->setAlignment(Qt::AlignRight);
        grade_bar[k] =
            Named(Placed(new PictureBox(PictureBox::Border::Sunken, Picture5), 16, y + 4, 132, 9),
                  QStringLiteral("grade_bar"), k);
        grade_cursor[k] =
            Named(Placed(new PictureBox(PictureBox::Border::None, Picture5), 15, y + 12, 134, 6),
                  QStringLiteral("grade_cursor"), k);
        Command3[decrease] = Named(
            Placed(PictureButton(Picture5, TrianglePicture({5, 9}, Pointing::Left)), 151, y, 9, 18),
            QStringLiteral("Command3"), 2 * k);
        Command3[decrease + 1] =
            Named(Placed(PictureButton(Picture5, TrianglePicture({5, 9}, Pointing::Right)), 189, y,
                         9, 18),
                  QStringLiteral("Command3"), 2 * k + 1);
    }
    Picture4 = Named(Placed(new PictureBox(PictureBox::Border::None, this), 0, 0, 7, 5),
                     QStringLiteral("Picture4"));
    Picture4->hide();
}

} // namespace tintlex
