#include "windows/frm_palette.h"

#include "platform/system_colours.h"
#include "windows/button_pictures.h"

namespace tintlex {
FrmPalette::FrmPalette(QWidget* owner)
    // A tool window owned by the main window stays out of the task bar.
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmPalette"));
    setWindowTitle(QStringLiteral("Color Palette"));
    setFixedSize(ClientSize);
    setMouseTracking(true);

    Label3 = new QLabel(QStringLiteral("#"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(0, 7, 17, 17);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label3->setAttribute(Qt::WA_TranslucentBackground);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(19, 4, 62, 18);
    Picture2 = new PictureBox(PictureBox::Border::Sunken, this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(88, 4, 54, 18);
    Picture2->setBackground(Qt::black);
    separator[0] = SeparatorLine(this, 0, 26, 160, SystemColour(SystemColor::ButtonShadow));
    separator[1] = SeparatorLine(this, 0, 27, 160, SystemColour(SystemColor::HighlightText));

    Picture1 = new PictureBox(PictureBox::Border::Sunken, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(11, 32, 131, 131);
    Picture1->setBackground(Qt::black);

    const std::array<QString, 3> names = {QStringLiteral("Ｒ"), QStringLiteral("Ｇ"),
                                          QStringLiteral("Ｂ")};
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        Label1[at] = new QLabel(names[at], this);
        Label1[at]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[at]->move(8 + 48 * i, 168);
        Label1[at]->adjustSize();
        Label2[at] = new QLabel(QStringLiteral("---"), this);
        Label2[at]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2[at]->setGeometry(24 + 48 * i, 168, 25, 17);
        Label2[at]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

void FrmPalette::mouseMoveEvent(QMouseEvent* /*event*/) {
    Q_EMIT formMouseMove();
}

} // namespace tintlex
