#include "ui/windows/main_window.h"

#include "core/gradient/presets.h"
#include "platform/system_colors.h"
#include "ui/widgets/accessible_tree.h"
#include "ui/widgets/button_pictures.h"
#include "ui/widgets/placing.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>
#include <iterator>
#include <utility>

namespace tintlex {
namespace {

// The label is in no layout, so nothing would size it later: adjustSize() fits it once to the text
// given here. A longer text set afterwards does not widen it.
QLabel* Caption(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// A kind's option button that tells the window when it took the focus, after the toolkit has
// moved the group's tab stop to it.
class KindButton : public QRadioButton {
public:
    KindButton(const QString& text, QWidget* parent, std::function<void()> focused)
        : QRadioButton(text, parent), focused_(std::move(focused)) {}

protected:
    // The base handler has to run first. It is what moves the group's tab stop to this button, and
    // the callback then puts the stops back where keepKindTabStops() wants them; in the other
    // order the toolkit would have the last word.
    void focusInEvent(QFocusEvent* event) override {
        QRadioButton::focusInEvent(event);
        focused_();
    }

private:
    std::function<void()> focused_;
};

// The window's own icon, for title bars and task switchers. The larger pictures are for the
// desktop's launchers: handing them to the window system too cost a fifth of the start-up.
QIcon ProgramIcon() {
    QIcon icon;
    // Each size has a picture of its own, so 32 loads ":/icons/tintlex-32.png". A size added here
    // needs a resource of that name.
    for (int size : {16, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/icons/tintlex-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mainWindow"));
    RegisterAccessible(staticMetaObject, WindowInterface);
    setFixedSize(ClientSize);
    // With CustomizeWindowHint the title bar gets just the hints listed here. There is no maximise
    // button among them, which suits a window whose size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The order matters, as most of the pointers have no initial value and must not be read before
    // their step has run. layMenu() writes the tooltip of the copy button from layPreview(), and
    // layFocus() and nameForScreenReaders() touch controls from nearly every step. A new step
    // belongs before those two.
    layPreview();
    layFurniture();
    layGallery();
    laySlots();
    layChannels();
    layMenu();
    layOutputRow();
    layColorAndPresets();
    layFocus();
    nameForScreenReaders();
    setWindowIcon(ProgramIcon());
}

// The signal carries no event, so its handlers can do work before the window closes but cannot
// refuse the close. Directly connected ones have finished by the time the event is accepted.
void MainWindow::closeEvent(QCloseEvent* event) {
    Q_EMIT closing();
    event->accept();
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    // A press that a child ignores, such as one on a plain label, travels up to the window as
    // well. childAt() sorts those out, so only a press with no visible child under it is reported.
    if (childAt(event->position().toPoint()) == nullptr) {
        Q_EMIT surfacePressed(event->button(), event->globalPosition().toPoint());
    }
}

// Gives the point where a menu opened from the keyboard should appear, in screen coordinates: the
// middle of the focused control's bottom edge, or the middle of the window when no visible control
// has the focus. For the copy button, 73 by 41 pixels, that is (36, 41) from its top left corner.
QPoint MainWindow::menuPlace() const {
    const QWidget* focus = focusWidget();
    if (focus == nullptr || !focus->isVisible()) {
        return mapToGlobal(QPoint(width() / 2, height() / 2));
    }
    return focus->mapToGlobal(QPoint(focus->width() / 2, focus->height()));
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Shift+F10 asks for the menu as the menu key does: a control with an edit menu of its own
    // (the text box, a channel field) shows that one, anywhere else the window's opens.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        // The key arrives here only when the focused control did not take it. The modifiers are
        // compared as a whole, so Ctrl+Shift+F10 does not count.
        QWidget* focus = focusWidget();
        // inherits() also matches classes derived from QLineEdit, so a specialised field gets its
        // own edit menu too.
        if (focus != nullptr && focus != this && focus->inherits("QLineEdit")) {
            const QPoint middle(focus->width() / 2, focus->height() / 2);
            // The request is given the keyboard as its reason, as if the menu key had been
            // pressed. sendEvent() delivers it before returning, which is why the event can live
            // on the stack.
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, middle, focus->mapToGlobal(middle));
            QCoreApplication::sendEvent(focus, &menu);
        } else {
            Q_EMIT menuKeyPressed(menuPlace());
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // The menu key's request that no control took. A right click on a control stays without a
    // menu: the window's opens on its bare surface only.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        Q_EMIT menuKeyPressed(menuPlace());
        event->accept();
        return;
    }
    // A right click on the bare surface is reported through surfacePressed() with its button, so
    // nothing needs doing for it here.
    event->ignore();
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        Q_EMIT windowStateChanged();
    }
    // The badge is recoloured before the signal goes out, so handlers find it already in the new
    // colours. Setting the badge's palette sends a palette change to the badge, not to the window,
    // so this does not call itself again.
    if (event->type() == QEvent::PaletteChange) {
        colorWarnings();
        Q_EMIT paletteChanged();
    }
    QWidget::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Being shown need not change the window state, so changeEvent() alone would miss it. The base
    // handler runs first.
    Q_EMIT windowStateChanged();
}

// Builds the popup menu and the window's shortcuts. Needs the copy button, so it runs after
// layPreview().
void MainWindow::layMenu() {
    popupMenu = new QMenu(tr("ｱﾊﾞｳﾄ"), this);
    popupMenu->setObjectName(QStringLiteral("popupMenu"));
    aboutAction = popupMenu->addAction(tr("About...(&A)"));
    aboutAction->setObjectName(QStringLiteral("aboutAction"));
    menuSeparator = popupMenu->addSeparator();
    menuSeparator->setObjectName(QStringLiteral("menuSeparator"));
    helpAction = popupMenu->addAction(tr("ﾍﾙﾌﾟ[HTML](&H)"));
    helpAction->setObjectName(QStringLiteral("helpAction"));
    // The commands added to the window's own follow them, each group after a separator.
    undoSeparator = popupMenu->addSeparator();
    undoSeparator->setObjectName(QStringLiteral("undoSeparator"));
    undoAction = popupMenu->addAction(tr("元に戻す(&U)"));
    undoAction->setObjectName(QStringLiteral("undoAction"));
    undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undoAction->setEnabled(false); // until there is a step
    redoAction = popupMenu->addAction(tr("やり直し(&R)"));
    redoAction->setObjectName(QStringLiteral("redoAction"));
    // Both key sequences trigger the same action, and the first one is the one the menu displays.
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redoAction->setEnabled(false);
    popupMenu->addSeparator()->setObjectName(QStringLiteral("viewSeparator"));
    darkPaletteAction = popupMenu->addAction(tr("ダークモード(&D)"));
    darkPaletteAction->setObjectName(QStringLiteral("darkPaletteAction"));
    darkPaletteAction->setCheckable(true);
    // The palette command belongs to the window, not to the menu: a hidden action would lose
    // its shortcut.
    showPaletteAction = new QAction(tr("ﾊﾟﾚｯﾄの表示(&P)"), this);
    showPaletteAction->setObjectName(QStringLiteral("showPaletteAction"));
    showPaletteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    showPaletteAction->setCheckable(true);
    // Checked while the constructor is still running, before code outside can connect to the
    // action, so the starting state is not reported to the application as a change.
    showPaletteAction->setChecked(true);
    addAction(showPaletteAction);
    helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(helpAction); // F1 also while the menu is closed
    // Undo and redo are added to the window for the same reason as help: their keys must work with
    // the menu closed. While an action is disabled its shortcut does nothing, so the enabled state
    // set above governs both ways of reaching it.
    addAction(undoAction);
    addAction(redoAction);
    // This action has no text and is in no menu; it exists to carry the shortcut.
    copyAction = new QAction(this);
    copyAction->setObjectName(QStringLiteral("copyAction"));
    copyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    addAction(copyAction);
    // The tooltip is made from the action's own shortcut, so the two cannot differ. It is read
    // once: a shortcut changed later needs the tooltip set again.
    copyButton->setToolTip(copyAction->shortcut().toString(QKeySequence::NativeText));
}

// Works in three passes: packs the four framed decoration boxes, widens buttons and labels that
// are too narrow, then widens their direct parents. It measures the texts as they stand. Those
// come from tr() while the window is built, so the translator has to be installed before
// construction.
void MainWindow::fitTranslatedTexts() {
    QList<QWidget*> widened;
    int x = 8; // the frame's own margin; a box's width holds room around its text
    // Each box starts where the one before ends: with widths of 60 and 70 the first three stand at
    // 8, 68 and 138. The line break box is left out because it lies outside the frame. These four
    // are the only controls moved; the others keep their left edge and grow to the right.
    for (QCheckBox* box : {boldBox, italicBox, underlineBox, strikeBox}) {
        box->setGeometry(x, box->y(), box->sizeHint().width(), box->height());
        x += box->width();
        widened << box;
    }
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        // A push button's size hint includes the style's padding and minimum width, which would
        // widen many buttons whose text already fits. Its text width plus 8 pixels is used
        // instead; check boxes and radio buttons go by their size hint, which includes the
        // indicator.
        const int needed = qobject_cast<QPushButton*>(button) != nullptr
                               ? button->fontMetrics().horizontalAdvance(button->text()) + 8
                               : button->sizeHint().width();
        // Buttons without text are left alone, and a button is never made narrower.
        if (!button->text().isEmpty() && needed > button->width()) {
            button->resize(needed, button->height());
        }
        // Also one that fits its own width: the designed kind panel clips the last option,
        // which the Japanese text never reaches.
        widened << button;
    }
    for (QLabel* label : findChildren<QLabel*>()) {
        if (!label->text().isEmpty() && label->sizeHint().width() > label->width()) {
            label->resize(label->sizeHint().width(), label->height());
            widened << label;
        }
    }
    // A panel or frame grows to hold what grew inside it, up to the window's edge.
    for (const QWidget* grown : widened) {
        QWidget* holder = grown->parentWidget();
        // Children of the window itself have no panel to enlarge, and the window keeps its fixed
        // size.
        if (holder == this || holder == nullptr) {
            continue;
        }
        // right() is the last pixel inside a widget, so adding 1 gives the width needed to show
        // it; a group box gets 5 more pixels for its border. A button at 144 that is 81 wide ends
        // at pixel 224 and needs a panel of 225.
        const int right = grown->geometry().right() + (qobject_cast<QGroupBox*>(holder) ? 6 : 1);
        // The holder's x is taken as a window coordinate, so this suits holders placed directly on
        // the window. The decoration frame at 280 may grow to 547 - 280 - 4 = 263 pixels.
        const int room = width() - holder->x() - 4;
        // Holders only ever grow to fit a child, so the order in which the children are visited
        // does not matter.
        if (right > holder->width()) {
            holder->resize(std::min(right, room), holder->height());
        }
    }
}

// Gives the controls the names a screen reader speaks, many of which show only a picture or no
// text. The name lists below are matched to the control arrays by index, so reordering an
// enumeration means reordering its list.
void MainWindow::nameForScreenReaders() {
    // What only places, draws or decorates is no part of the reader's tree.
    for (QWidget* line : separatorLines) {
        HideFromScreenReaders(line);
    }
    HideFromScreenReaders(markerPicture);
    for (PictureBox* rim : slotRims) {
        FoldForScreenReaders(rim);
    }
    FoldForScreenReaders(previewRow); // the area tells what it shows
    GroupForScreenReaders(kindPanel, tr("グラデーションの種類"));
    GroupForScreenReaders(channelPanel, tr("色の成分"));
    GroupForScreenReaders(outputRow, tr("出力"));
    // This panel has no member pointer and is looked up by the object name set in layOutputRow().
    // Both places must use the same name.
    GroupForScreenReaders(findChild<QWidget*>(QStringLiteral("readabilityPanel")),
                          tr("読みやすさ"));
    // The ampersand marks the caption's access key and would otherwise end up in the spoken name.
    // text() returns a copy, so the visible label keeps it.
    NameComboForScreenReaders(outputRow->formatCombo,
                              outputRow->formatLabel->text().remove(QLatin1Char('&')));
    NameComboForScreenReaders(outputRow->destinationCombo,
                              outputRow->destinationLabel->text().remove(QLatin1Char('&')));
    externalColorEdit->setAccessibleName(tr("外部からの色の入力"));
    externalColorEdit->setAccessibleDescription(
        tr("ほかのプログラムが、選択中の色に取り込む色をここへ書き込みます"));

    previewArea->setAccessibleName(tr("プレビュー"));
    previewRow->setAccessibleName(tr("プレビュー"));
    slideButtons[SlideLeft]->setAccessibleName(tr("左へ送る"));
    slideButtons[SlideRight]->setAccessibleName(tr("右へ送る"));
    textEdit->setAccessibleName(textCaption->text());
    NameComboForScreenReaders(schemeCombo, tr("配色"));
    colorEdit->setAccessibleName(tr("色"));
    NameComboForScreenReaders(presetCombo, tr("プリセット"));
    stopBar->setAccessibleName(tr("カラーストップ"));
    stopBar->setToolTip(
        tr("クリックでストップを追加、ドラッグで移動、バーの外へドラッグするか Delete で削除。"
           "←→ で移動、↑↓ で選択、Insert で追加"));
    // In the order of the ColorSlot values, background first, and not in reading order.
    const std::array<QString, SlotCount> slotNames = {tr("背景色"), tr("左端の色"), tr("右端の色"),
                                                      tr("中間色")};
    for (std::size_t i = 0; i < slotSwatches.size(); ++i) {
        slotSwatches[i]->setAccessibleName(slotNames[i]);
        slotSwatches[i]->setAccessibleRole(QAccessible::Button);
    }
    // In the order of the SwapButton values: left with middle, middle with right, left with right.
    const std::array<QString, SwapButtonCount> swaps = {
        tr("左と中の色を入れ替え"), tr("中と右の色を入れ替え"), tr("左と右の色を入れ替え")};
    for (std::size_t i = 0; i < swapButtons.size(); ++i) {
        swapButtons[i]->setAccessibleName(swaps[i]);
    }
    const std::array<QString, ChannelCount> channels = {tr("赤"),   tr("緑"),   tr("青"),
                                                        tr("色相"), tr("彩度"), tr("明度")};
    for (std::size_t k = 0; k < channelFields.size(); ++k) {
        channelFields[k]->setAccessibleName(channels[k]);
        channelBars[k]->setAccessibleName(tr("%1のバー").arg(channels[k]));
        barMarkers[k]->setAccessibleName(tr("%1の位置").arg(channels[k]));
        // The step buttons come in pairs, decrease at 2k and increase at 2k + 1. The blue channel,
        // k = 2, has buttons 4 and 5.
        stepButtons[2 * k]->setAccessibleName(tr("%1を減らす").arg(channels[k]));
        stepButtons[2 * k + 1]->setAccessibleName(tr("%1を増やす").arg(channels[k]));
    }
}

void MainWindow::layFocus() {
    // The slots take the focus and their rims show it, as the thumbnails do theirs.
    for (std::size_t i = 0; i < slotSwatches.size(); ++i) {
        slotSwatches[i]->takeFocusShownBy(slotRims[i]);
    }
    // The arrows move among the slots as the eye reads them.
    std::array<SlotSwatch*, SlotCount> reading{};
    // The array is filled completely before any swatch receives it, as every swatch is given the
    // whole order.
    for (std::size_t i = 0; i < reading.size(); ++i) {
        reading[i] = slotSwatches[static_cast<std::size_t>(SlotReadingOrder[i])];
    }
    for (SlotSwatch* swatch : slotSwatches) {
        swatch->setReadingOrder(reading);
    }
    // Tab follows the window's reading order: the text and its preview, the kind, the
    // colours and their channels, the patterns, the schemes, the decorations, the copy.
    QList<QWidget*> order = {textEdit, slideButtons[SlideLeft], slideButtons[SlideRight]};
    for (QRadioButton* kind : kindButtons) {
        order << kind;
    }
    order << stopBar;
    for (const int slot : SlotReadingOrder) {
        order << slotSwatches[static_cast<std::size_t>(slot)];
    }
    for (QPushButton* swap : swapButtons) {
        order << swap;
    }
    for (std::size_t k = 0; k < channelFields.size(); ++k) {
        // Within a channel Tab goes from the decrease button to the field and on to the increase
        // button, using the same pairs of indices as nameForScreenReaders().
        order << stepButtons[2 * k] << channelFields[k] << stepButtons[2 * k + 1];
    }
    for (PictureBox* thumbnail : thumbnails) {
        order << thumbnail;
    }
    order << schemeCombo << loadSchemeButton << saveSchemeButton << deleteSchemeButton;
    for (QCheckBox* box : checks()) {
        order << box;
    }
    order << copyButton << paletteButton << outputRow->formatCombo << outputRow->compactBox
          << outputRow->destinationCombo << outputRow->budgetSpin << outputRow->moreLossBox
          << perceptualBox << contrastFixButton << outputRow->ditherBox << colorEdit << presetCombo;
    // Each call puts one control directly after its predecessor, so the pairs have to run from
    // front to back to form a single chain. Disabled and hidden controls stay in the list: Tab
    // skips them until they become available.
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

// Fills the upper lines of the added area. The vertical positions count from AddedAreaTop, 327, so
// the output row starts at 331.
void MainWindow::layOutputRow() {
    outputRow = Named(Placed(new OutputChoiceRow(this), 16, AddedAreaTop + 4, 522, 22),
                      QStringLiteral("outputRow"));

    // The third line: the output choices that the first has no room for.
    outputRow->ditherBox->setParent(this);
    // The position is set after the change of parent because it is relative to the new parent, and
    // setParent() moves the widget to its corner.
    Placed(outputRow->ditherBox, 16, AddedAreaTop + 54, 300, 20);
    // setParent() hides a widget, so without this call the box would stay invisible when the
    // window opens.
    outputRow->ditherBox->show();

    perceptualBox = Named(Placed(new QCheckBox(tr("知覚的に均一なグラデーション (OKLab)"), this),
                                 16, AddedAreaTop + 30, 300, 20),
                          QStringLiteral("perceptualBox"));
    perceptualBox->setToolTip(tr(
        "RGB のパターンは OKLab で、色相のパターンは OKLCH で補間し、見た目の変化を均等にします"));

    auto* readability = Named(Placed(new QWidget(this), 322, AddedAreaTop + 28, 216, 24),
                              QStringLiteral("readabilityPanel"));
    auto* readabilityRow = new QHBoxLayout(readability);
    readabilityRow->setContentsMargins(0, 0, 0, 0);
    readabilityRow->setSpacing(6);
    contrastBadge = Named(new QLabel(readability), QStringLiteral("contrastBadge"));
    // Possible only from here on, since it reads and sets the badge's palette. Later calls come
    // from changeEvent().
    colorWarnings();
    contrastFixButton = Named(new QPushButton(tr("読みやすくする"), readability),
                              QStringLiteral("contrastFixButton"));
    contrastFixButton->setToolTip(tr("背景色とのコントラストがすべての文字で 4.5 : 1 "
                                     "以上になるまで、左・右・中央の色の明るさを変えます"));
    // The stretch comes first and pushes the badge and button to the right edge, 322 + 216 = 538,
    // where the output row ends too.
    readabilityRow->addStretch();
    readabilityRow->addWidget(contrastBadge);
    readabilityRow->addWidget(contrastFixButton);
    // An explicit hide() keeps both out of sight when the window is shown. Hidden widgets take no
    // room in the layout, so the badge alone would sit at the right edge.
    contrastBadge->hide();
    contrastFixButton->hide();
}

void MainWindow::layColorAndPresets() {
    // The colour field on the right of the dither line; the presets on a line of their own.
    // Each caption and its control share a row, so a longer translated caption pushes the
    // control along instead of covering it.
    const auto row = [this](const QString& name, int x, int y, int w) {
        // The panel is placed by pixels, but its contents are left to the layout. Widgets added to
        // it later become children of the panel even though they are created with the window as
        // parent.
        auto* panel = Named(Placed(new QWidget(this), x, y, w, 22), name);
        auto* layout = new QHBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        return layout;
    };
    QHBoxLayout* colorRow = row(QStringLiteral("colorPanel"), 322, AddedAreaTop + 53, 216);
    auto* colorCaption = Named(new QLabel(tr("色"), this), QStringLiteral("colorCaption"));
    colorEdit = Named(new QLineEdit(this), QStringLiteral("colorEdit"));
    colorEdit->setFixedWidth(80);
    colorEdit->setToolTip(
        tr("#RRGGBB、#rgb、rgb()、hsl() や色の名前を入力して Enter。Esc で元に戻します"));
    colorCaption->setBuddy(colorEdit);
    colorRow->addStretch();
    colorRow->addWidget(colorCaption);
    colorRow->addWidget(colorEdit);

    QHBoxLayout* presetRow = row(QStringLiteral("presetPanel"), 16, AddedAreaTop + 106, 300);
    auto* presetCaption =
        Named(new QLabel(tr("プリセット"), this), QStringLiteral("presetCaption"));
    presetCombo = Named(new QComboBox(this), QStringLiteral("presetCombo"));
    // This entry shifts the presets by one: index 0 is no preset, and index 3 stands for
    // Presets[2].
    presetCombo->addItem(tr("（選ぶ）"));
    for (const PresetRow& preset : Presets) {
        // The labels are looked up in the "tintlex" translation context; tr() would search that of
        // this class and not find them there.
        presetCombo->addItem(QCoreApplication::translate("tintlex", preset.label));
    }
    presetCombo->setToolTip(tr("用意されたグラデーションの種類・パターン・色を設定します"));
    presetCaption->setBuddy(presetCombo);
    presetRow->addWidget(presetCaption);
    presetRow->addWidget(presetCombo, 1);
    // By now the layouts have made the panels the captions' parents, so parentWidget() returns the
    // panel and not the window. Before addWidget() this would have named the whole window.
    GroupForScreenReaders(colorCaption->parentWidget(), colorCaption->text());
    GroupForScreenReaders(presetCaption->parentWidget(), presetCaption->text());
}

void MainWindow::layPreview() {
    previewArea = Named(Placed(new PictureBox(PictureBox::Border::Sunken, this), 32, 8, 489, 27),
                        QStringLiteral("previewArea"));
    previewRow =
        Named(new PreviewRow(previewArea->client(), previewArea), QStringLiteral("previewRow"));

    for (int i = 0; i < std::ssize(slideButtons); ++i) {
        const Pointing pointing = i == 0 ? Pointing::Left : Pointing::Right;
        slideButtons[i] = Named(Placed(PictureButton(this,
                                                     [pointing] {
                                                         return TrianglePicture({13, 24}, pointing);
                                                     }),
                                       i == 0 ? 14 : 522, 8, 17, 27),
                                QStringLiteral("slideButtons"), i);
        slideButtons[i]->setEnabled(false);
    }
    textCaption = Named(Caption(this, tr("文字列"), 16, 56), QStringLiteral("textCaption"));
    textEdit = Named(Placed(new QLineEdit(this), 64, 53, 449, 18), QStringLiteral("textEdit"));
    copyButton = Named(Placed(new QPushButton(tr("HTMLをｺﾋﾟｰ"), this), 440, 80, 73, 41),
                       QStringLiteral("copyButton"));

    decorationFrame = Named(Placed(new QGroupBox(tr("修飾"), this), 280, 232, 233, 41),
                            QStringLiteral("decorationFrame"));
    struct Decoration {
        QCheckBox** box;
        QString caption;
        QString name;
    };
    const std::array<Decoration, 4> framed = {{
        {&boldBox, tr("太字"), QStringLiteral("boldBox")},
        {&italicBox, tr("斜体"), QStringLiteral("italicBox")},
        {&underlineBox, tr("下線"), QStringLiteral("underlineBox")},
        {&strikeBox, tr("取消線"), QStringLiteral("strikeBox")},
    }};
    for (std::size_t i = 0; i < framed.size(); ++i) {
        *framed[i].box = Named(Placed(new QCheckBox(framed[i].caption, decorationFrame),
                                      16 + 48 * static_cast<int>(i), 16, 57, 17),
                               framed[i].name);
    }
    lineBreakBox = Named(Placed(new QCheckBox(tr("改行コード"), this), 280, 288, 81, 17),
                         QStringLiteral("lineBreakBox"));
    sizeLabel = Named(Caption(this, QCoreApplication::translate("tintlex", "--- Byte"), 464, 292),
                      QStringLiteral("sizeLabel"));
    sizeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void MainWindow::layFurniture() {
    // Two lines, one in the shadow colour and one in the light colour a pixel lower, together look
    // like an engraved groove.
    separatorLines[0] = Named(SeparatorLine(this, 16, 43, 522, SystemColor::ButtonShadow),
                              QStringLiteral("separatorLines"), 0);
    separatorLines[1] = Named(SeparatorLine(this, 15, 44, 522, SystemColor::HighlightText),
                              QStringLiteral("separatorLines"), 1);

    kindPanel = Named(Placed(new QWidget(this), 48, 80, 210, 17), QStringLiteral("kindPanel"));
    // The button's index is its kind, here and in the group below. The buttons start at 0, 72, 144
    // and so on, the first being 73 pixels wide and the rest 81.
    for (int i = 0; i < DesignedKindCount; ++i) {
        kindButtons[i] = Named(Placed(new KindButton(tr(Kinds[static_cast<std::size_t>(i)].label),
                                                     kindPanel, [this] { keepKindTabStops(); }),
                                      72 * i, 0, i == 0 ? 73 : 81, 17),
                               QStringLiteral("kindButtons"), i);
    }
    // The stops kind: its button and its stops on the added area's last line, the bar enabled
    // while the kind is chosen.
    kindButtons[Stops] =
        Named(Placed(new KindButton(tr(KindOf(Stops).label), this, [this] { keepKindTabStops(); }),
                     16, AddedAreaTop + 80, 90, 20),
              QStringLiteral("kindButtons"), Stops);
    stopBar = Named(Placed(new StopBar(this), 108, AddedAreaTop + 76, 430, 28),
                    QStringLiteral("stopBar"));
    stopBar->setEnabled(false);
    // The designed kinds and the stops kind have different parents, and radio buttons exclude one
    // another on their own only among siblings. The group makes the choice exclusive across both,
    // and its ids are the kinds that kind() returns.
    kindGroup = new QButtonGroup(this);
    for (int i = 0; i < std::ssize(kindButtons); ++i) {
        kindGroup->addButton(kindButtons[i], i);
        connect(kindButtons[i], &QRadioButton::toggled, this, [this](bool checked) {
            // A change of kind toggles two buttons, the one left and the one chosen; only the
            // chosen one needs handling. This covers choices made by code, where no button takes
            // the focus.
            if (checked) {
                keepKindTabStops();
            }
        });
    }
    // Nothing is checked yet, so this first call gives the tab stop to the initial value of
    // designedTabStop_.
    keepKindTabStops();

    schemeCombo =
        Named(Placed(new QComboBox(this), 280, 80, 113, 20), QStringLiteral("schemeCombo"));
    schemeCombo->setEditable(true);
    loadSchemeButton = Named(Placed(new QPushButton(tr("読込"), this), 393, 81, 40, 17),
                             QStringLiteral("loadSchemeButton"));
    loadSchemeButton->setEnabled(false);
    saveSchemeButton =
        Named(Placed(new QPushButton(tr("現在の配色を保存"), this), 280, 104, 113, 17),
              QStringLiteral("saveSchemeButton"));
    deleteSchemeButton = Named(Placed(new QPushButton(tr("削除"), this), 393, 104, 40, 17),
                               QStringLiteral("deleteSchemeButton"));
    deleteSchemeButton->setEnabled(false);
    paletteButton = Named(Placed(new QPushButton(tr("ﾊﾟﾚｯﾄ"), this), 376, 288, 65, 17),
                          QStringLiteral("paletteButton"));
}

void MainWindow::layGallery() {
    galleryFrame =
        Named(Placed(new ThumbnailGrid(this), 280, 128, 233, 96), QStringLiteral("galleryFrame"));
    galleryFrame->setTitle(tr("ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ"));
    // The frame makes and owns the thumbnails; the window's arrays hold the same pointers for
    // direct access.
    for (int t = 0; t < std::ssize(thumbnails); ++t) {
        thumbnailRims[t] = galleryFrame->rim(t);
        thumbnails[t] = galleryFrame->thumbnail(t);
    }
}

void MainWindow::laySlots() {
    struct Slot {
        int x, y, rimWidth, rimHeight;
        QString caption;
        QString tooltip;
    };
    // Indexed by ColorSlot: background, left, right, middle. The loop casts the index to the slot,
    // so the rows must not be reordered for looks.
    const std::array<Slot, SlotCount> slots = {{
        {56, 141, 193, 20, tr("背 景 色"), tr("背景色")},
        {56, 104, 33, 33, tr("左"), tr("左端の色")},
        {216, 104, 33, 33, tr("右"), QString()},
        {136, 104, 33, 33, tr("中"), tr("中間色")},
    }};
    for (int i = 0; i < std::ssize(slotRims); ++i) {
        const Slot& slot = slots[static_cast<std::size_t>(i)];
        slotRims[i] = Named(Placed(new PictureBox(PictureBox::Border::None, this), slot.x, slot.y,
                                   slot.rimWidth, slot.rimHeight),
                            QStringLiteral("slotRims"), i);
        // The swatch is inset by 2 pixels on each side, leaving the rim visible around it: a rim
        // of 33 by 33 holds a swatch of 29 by 29, and the background's 193 by 20 one of 189 by 16.
        slotSwatches[i] = Named(Placed(new SlotSwatch(static_cast<ColorSlot>(i), slotRims[i]), 2, 2,
                                       slot.rimWidth - 4, slot.rimHeight - 4),
                                QStringLiteral("slotSwatches"), i);
        slotSwatches[i]->setToolTip(slot.tooltip);
        QLabel* caption = slotSwatches[i]->caption();
        caption->setText(slot.caption);
        caption->setAlignment(Qt::AlignCenter);
        caption->setAttribute(Qt::WA_TranslucentBackground);
        if (i == SlotBackground) {
            caption->setGeometry(0, 0, 189, 16);
        } else {
            caption->setGeometry(0, 5, 26, 12);
        }
        slotCaptions[i] = Named(caption, QStringLiteral("slotCaptions"), i);
    }
    // Indexed by SwapButton. The first two buttons fill the gaps beside the middle slot; the
    // third, at 140 to 165, lies wholly within the middle rim's 136 to 169.
    const std::array<int, SwapButtonCount> swapX = {100, 180, 140};
    for (int i = 0; i < std::ssize(swapButtons); ++i) {
        swapButtons[i] = Named(
            Placed(PictureButton(this, [] { return SwapArrowsPicture(); }), swapX[i], 108, 25, 25),
            QStringLiteral("swapButtons"), i);
    }
    swapGroup = new QButtonGroup(this);
    for (int i = 0; i < std::ssize(swapButtons); ++i) {
        swapGroup->addButton(swapButtons[i], i);
    }
    // The middle slot lies over the left-and-right swap button, which shows when it hides.
    slotRims[SlotMiddle]->raise();
    externalColorEdit =
        Named(Placed(new QLineEdit(this), 8, 232, 25, 18), QStringLiteral("externalColorEdit"));
    // Hidden explicitly, so showing the window does not reveal it. Its accessible description
    // tells other programs that it receives a colour from them.
    externalColorEdit->hide();
}

void MainWindow::layChannels() {
    channelPanel =
        Named(Placed(new ChannelPanel(this), 52, 168, 210, 148), QStringLiteral("channelPanel"));
    // Copies of the panel's pointers, not new controls; the panel remains their owner.
    channelNames = channelPanel->names;
    channelFields = channelPanel->fields;
    channelBars = channelPanel->bars;
    barMarkers = channelPanel->markers;
    stepButtons = channelPanel->stepButtons;
    markerPicture = Named(Placed(new PictureBox(PictureBox::Border::None, this), 0, 0, 7, 5),
                          QStringLiteral("markerPicture"));
    markerPicture->hide();
}

ColorSpace MainWindow::colorSpace() const {
    return perceptualBox->isChecked() ? ColorSpace::Perceptual : ColorSpace::Srgb;
}

// The check box is the only place the choice is kept. Setting a different space therefore toggles
// the box and notifies whatever is connected to it, while setting the current one does nothing.
void MainWindow::setColorSpace(ColorSpace space) {
    perceptualBox->setChecked(space == ColorSpace::Perceptual);
}

void MainWindow::colorWarnings() {
    // Starts from the badge's present palette and replaces only the text colour, leaving its other
    // colours as they are. The shade is computed anew at each call, so it has to be called again
    // after a palette change.
    QPalette warning = contrastBadge->palette();
    warning.setColor(QPalette::WindowText, WarningColor(QColor(192, 0, 0)));
    contrastBadge->setPalette(warning);
}

void MainWindow::keepKindTabStops() {
    // Tab lands on the designed kind that is chosen (or was chosen last, while the stops kind
    // is), as it does in any group of options; the stops kind's button, on a line of its own,
    // keeps a tab stop of its own. The toolkit moves a group's tab stop to whichever button
    // took the focus last, so this runs again after each.
    for (int k = 0; k < DesignedKindCount; ++k) {
        // When the stops kind is chosen no button here is checked, and the remembered kind stays.
        // After choosing kind 1 and then the stops kind, button 1 and the stops button are the two
        // that Tab reaches.
        if (kindButtons[static_cast<std::size_t>(k)]->isChecked()) {
            designedTabStop_ = static_cast<GradientKind>(k);
        }
    }
    for (int k = 0; k < DesignedKindCount; ++k) {
        // Click focus leaves the other buttons out of the Tab chain but still lets the mouse focus
        // them.
        kindButtons[static_cast<std::size_t>(k)]->setFocusPolicy(
            k == designedTabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
    }
    kindButtons[Stops]->setFocusPolicy(Qt::StrongFocus);
}

GradientKind MainWindow::kind() const {
    // checkedId() is -1 while no button is checked. Otherwise the id converts directly to a kind,
    // because layFurniture() numbered the buttons by kind.
    const int checked = kindGroup->checkedId();
    return static_cast<GradientKind>(checked < 0 ? DesignedKindCount - 1 : checked);
}

} // namespace tintlex
