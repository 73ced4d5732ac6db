#include "ui/windows/palette_window.h"

#include "core/editing/palette_math.h"
#include "platform/system_colors.h"
#include "ui/widgets/accessible_tree.h"
#include "ui/widgets/button_pictures.h"

namespace tintlex {
PaletteWindow::PaletteWindow(QWidget* owner)
    // A tool window owned by the main window stays out of the task bar.
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("paletteWindow"));
    RegisterAccessible(staticMetaObject, WindowInterface);
    setWindowTitle(QStringLiteral("Color Palette"));
    setFixedSize(ClientSize);
    setMouseTracking(true);

    hashLabel = new QLabel(QStringLiteral("#"), this);
    hashLabel->setObjectName(QStringLiteral("hashLabel"));
    hashLabel->setGeometry(0, 7, 17, 17);
    hashLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    hashLabel->setAttribute(Qt::WA_TranslucentBackground);
    hexEdit = new QLineEdit(this);
    hexEdit->setObjectName(QStringLiteral("hexEdit"));
    hexEdit->setGeometry(19, 4, 62, 18);
    hexEdit->setAccessibleName(tr("16進数の色"));
    colorWell = new ColorWell(this);
    colorWell->setObjectName(QStringLiteral("colorWell"));
    colorWell->setGeometry(88, 4, 54, 18);
    colorWell->setBackground(Qt::black);
    colorWell->setAccessibleName(tr("色見本"));
    separator[0] = SeparatorLine(this, 0, 26, 160, SystemColor::ButtonShadow);
    separator[1] = SeparatorLine(this, 0, 27, 160, SystemColor::HighlightText);

    grid = new PaletteGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setGeometry(11, 32, 131, 131);
    grid->setBackground(Qt::black);
    grid->setAccessibleName(tr("パレット"));

    const std::array<QString, 3> names = {tr("Ｒ"), tr("Ｇ"), tr("Ｂ")};
    for (int i = 0; i < std::ssize(channelNames); ++i) {
        const auto at = static_cast<std::size_t>(i);
        channelNames[at] = new QLabel(names[at], this);
        channelNames[at]->setObjectName(QStringLiteral("channelNames_%1").arg(i));
        channelNames[at]->move(8 + 48 * i, 168);
        channelNames[at]->adjustSize();
        channelValues[at] = new QLabel(QStringLiteral("---"), this);
        channelValues[at]->setObjectName(QStringLiteral("channelValues_%1").arg(i));
        channelValues[at]->setGeometry(24 + 48 * i, 168, 25, 17);
        channelValues[at]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        setReadout(i, NoReadout.toString());
    }
    // A reader hears each value with its channel's name and the field by its own: the
    // captions beside them, and the separator, are left out.
    HideFromScreenReaders(hashLabel);
    for (QWidget* line : separator) {
        HideFromScreenReaders(line);
    }
    for (QLabel* name : channelNames) {
        HideFromScreenReaders(name);
    }
    grid->setAccessibleDescription(tr("矢印キーで移動、Enter で色を取り込み、Shift+Enter "
                                      "で選択中の色を保存、メニューキーで取り込み"
                                      "と保存のメニュー"));
    // (The well's description tells its colour: the handler writes it as the field changes.)
    // Tab goes from the field to the well beside it, then down to the grid.
    setTabOrder(hexEdit, colorWell);
    setTabOrder(colorWell, grid);
}

void PaletteWindow::setReadout(int channel, const QString& text) {
    const std::array<QString, 3> names = {tr("赤"), tr("緑"), tr("青")};
    QLabel* value = channelValues[static_cast<std::size_t>(channel)];
    value->setText(text);
    value->setAccessibleName(tr("%1 %2").arg(names[static_cast<std::size_t>(channel)],
                                             text == NoReadout ? tr("なし") : text));
}

void PaletteWindow::mouseMoveEvent(QMouseEvent* /*event*/) {
    Q_EMIT pointerMoved();
}

} // namespace tintlex
