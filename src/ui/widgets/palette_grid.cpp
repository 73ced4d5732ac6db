#include "ui/widgets/palette_grid.h"

#include "core/color/color_words.h"
#include "core/editing/palette_math.h"
#include "platform/qt_color.h"
#include "ui/widgets/accessible_tree.h"
#include "ui/widgets/color_drag.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace tintlex {
namespace {

// A cell's action that stores the current colour there (the right button's press).
QString StoreAction() {
    return QStringLiteral("store");
}

// One cell of the grid as a screen reader sees it: a table cell named by its colour, in its
// row and column, whose actions are the left and the right button's press (take and store)
// and the cell's menu.
class PaletteCellAccessible : public QAccessibleInterface,
                              public QAccessibleTableCellInterface,
                              public QAccessibleActionInterface {
public:
    PaletteCellAccessible(PaletteGrid* grid, int index) : grid_(grid), index_(index) {}

    bool isValid() const override { return !grid_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table()->window(); }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table(); }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }

    QString text(QAccessible::Text which) const override {
        const Color color = grid_->cell(index_);
        switch (which) {
        case QAccessible::Name:
            return QCoreApplication::translate("tintlex::PaletteGrid", "%1、%2")
                .arg(HashHexRgb(color), ColorInWords(color));
        case QAccessible::Description:
            return QCoreApplication::translate("tintlex::PaletteGrid", "%1 行 %2 列")
                .arg(rowIndex() + 1)
                .arg(columnIndex() + 1);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text /*which*/, const QString& /*text*/) override {}

    QRect rect() const override {
        const int border = PictureBox::SunkenWidth;
        const QPoint topLeft =
            grid_->mapToGlobal(QPoint(border + PaletteGrid::CellPitch * columnIndex(),
                                      border + PaletteGrid::CellPitch * rowIndex()));
        return {topLeft, QSize(PaletteGrid::CellPixels, PaletteGrid::CellPixels)};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = grid_->isEnabled();
        state.selectable = true;
        state.selected = isSelected();
        state.focused = isSelected() && grid_->hasFocus();
        state.invisible = !grid_->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        if (type == QAccessible::ActionInterface) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    bool isSelected() const override { return grid_->currentCell() == index_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return index_ % PaletteGrid::Columns; }
    int rowIndex() const override { return index_ / PaletteGrid::Columns; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override {
        return QAccessible::queryAccessibleInterface(grid_.data());
    }

    QStringList actionNames() const override {
        return {pressAction(), StoreAction(), showMenuAction(), setFocusAction()};
    }
    QString localizedActionName(const QString& action) const override {
        if (action == StoreAction()) {
            return QCoreApplication::translate("tintlex::PaletteGrid", "保存");
        }
        return QAccessibleActionInterface::localizedActionName(action);
    }
    QString localizedActionDescription(const QString& action) const override {
        if (action == pressAction()) {
            return QCoreApplication::translate("tintlex::PaletteGrid", "この色を選択中の色にする");
        }
        if (action == StoreAction()) {
            return QCoreApplication::translate("tintlex::PaletteGrid", "選択中の色をここに入れる");
        }
        if (action == showMenuAction()) {
            return QCoreApplication::translate("tintlex::PaletteGrid",
                                               "取り込むか保存するかのメニューを開く");
        }
        return QAccessibleActionInterface::localizedActionDescription(action);
    }
    void doAction(const QString& action) override {
        if (action == setFocusAction()) {
            grid_->setCurrentCell(index_);
            grid_->setFocus(Qt::OtherFocusReason);
        } else if (action == pressAction()) {
            Q_EMIT grid_->cellUsed(index_, Qt::LeftButton, Qt::NoModifier);
        } else if (action == StoreAction()) {
            Q_EMIT grid_->cellUsed(index_, Qt::RightButton, Qt::NoModifier);
        } else if (action == showMenuAction()) {
            grid_->openCellMenu(index_);
        }
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        return MenuButtonKeyBindings(action, StoreAction());
    }

private:
    QPointer<PaletteGrid> grid_;
    int index_;
};

// The grid as a screen reader sees it: a table of eight rows of eight cells, the current cell
// the selected one.
class PaletteGridAccessible : public TreeAccessible, public QAccessibleTableInterface {
public:
    explicit PaletteGridAccessible(PaletteGrid* grid)
        : TreeAccessible(grid, QAccessible::Table), grid_(grid) {}

    ~PaletteGridAccessible() override {
        for (const QAccessible::Id id : ids_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }
    PaletteGridAccessible(const PaletteGridAccessible&) = delete;
    PaletteGridAccessible& operator=(const PaletteGridAccessible&) = delete;

    int childCount() const override { return PaletteGrid::CellCount; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= PaletteGrid::CellCount) {
            return nullptr;
        }
        QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(new PaletteCellAccessible(grid_, index));
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < PaletteGrid::CellCount; ++i) {
            const QAccessible::Id id = ids_[static_cast<std::size_t>(i)];
            if (id != 0 && QAccessible::accessibleInterface(id) == child) {
                return i;
            }
        }
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        return grid_->hasFocus() ? child(grid_->currentCell()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint inGrid = grid_->mapFromGlobal(QPoint(x, y)) -
                              QPoint(PictureBox::SunkenWidth, PictureBox::SunkenWidth);
        const int column = inGrid.x() / PaletteGrid::CellPitch;
        const int row = inGrid.y() / PaletteGrid::CellPitch;
        if (inGrid.x() < 0 || inGrid.y() < 0 || column >= PaletteGrid::Columns ||
            row >= PaletteGrid::Rows) {
            return nullptr;
        }
        return child(row * PaletteGrid::Columns + column);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return TreeAccessible::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= PaletteGrid::Rows || column < 0 || column >= PaletteGrid::Columns) {
            return nullptr;
        }
        return child(row * PaletteGrid::Columns + column);
    }
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override {
        return {child(grid_->currentCell())};
    }
    QString columnDescription(int /*column*/) const override { return {}; }
    QString rowDescription(int /*row*/) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return PaletteGrid::Columns; }
    int rowCount() const override { return PaletteGrid::Rows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int /*row*/) const override { return false; }
    bool selectRow(int /*row*/) override { return false; }
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int /*row*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}

private:
    PaletteGrid* grid_;
    mutable std::array<QAccessible::Id, PaletteGrid::CellCount> ids_{};
};

QAccessibleInterface* PaletteGridInterface(QWidget* widget) {
    return new PaletteGridAccessible(static_cast<PaletteGrid*>(widget));
}

// Tells a reader that `cell` of `grid` changed in `what` (its name, the focus, the selection).
void TellReader(PaletteGrid* grid, int cell, QAccessible::Event what) {
    if (QAccessible::isActive()) {
        QAccessibleEvent event(grid, what);
        event.setChild(cell);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

PaletteGrid::PaletteGrid(QWidget* parent) : PictureBox(Border::Sunken, parent) {
    // The keyboard's way in; a click uses a cell without taking the focus.
    setFocusPolicy(Qt::TabFocus);
    setAcceptDrops(true);
    cellMenu_ = new QMenu(this);
    cellMenu_->setObjectName(QStringLiteral("cellMenu"));
    takeAction_ = cellMenu_->addAction(tr("この色を取り込む(&T)"));
    takeAction_->setObjectName(QStringLiteral("takeAction"));
    storeAction_ = cellMenu_->addAction(tr("選択中の色を保存(&S)"));
    storeAction_->setObjectName(QStringLiteral("storeAction"));
    connect(takeAction_, &QAction::triggered, this,
            [this] { Q_EMIT cellUsed(menuCell_, Qt::LeftButton, Qt::NoModifier); });
    connect(storeAction_, &QAction::triggered, this,
            [this] { Q_EMIT cellUsed(menuCell_, Qt::RightButton, Qt::NoModifier); });
    dragRunner_ = [this](std::unique_ptr<QMimeData> data) { DragColorData(this, std::move(data)); };
    RegisterAccessible(staticMetaObject, PaletteGridInterface);
}

std::unique_ptr<QMimeData> PaletteGrid::cellMimeData(int index) const {
    return ColorMimeData(ToQColor(cell(index)));
}

std::optional<int> PaletteGrid::cellAt(QPointF point) {
    return PaletteCellAt(point - QPointF(SunkenWidth, SunkenWidth));
}

void PaletteGrid::setCell(int index, Color color) {
    QPainter painter(&image());
    painter.fillRect(CellPitch * (index % Columns), CellPitch * (index / Columns), CellPixels,
                     CellPixels, ToQColor(color));
    painter.end();
    cells_[static_cast<std::size_t>(index)] = color;
    refresh();
    TellReader(this, index, QAccessible::NameChanged);
}

void PaletteGrid::setCurrentCell(int index) {
    if (index < 0 || index >= CellCount || index == current_) {
        return;
    }
    current_ = index;
    update();
    TellReader(this, index, QAccessible::SelectionAdd);
    if (hasFocus()) {
        TellReader(this, index, QAccessible::Focus);
    }
}

void PaletteGrid::moveCurrent(int index) {
    if (index < 0 || index >= CellCount || index == current_) {
        return;
    }
    setCurrentCell(index);
    Q_EMIT currentCellChanged(index);
}

void PaletteGrid::openCellMenu(int index) {
    if (index < 0 || index >= CellCount) {
        return;
    }
    moveCurrent(index);
    menuCell_ = index;
    const QPoint below(SunkenWidth + CellPitch * (index % Columns),
                       SunkenWidth + CellPitch * (index / Columns) + CellPixels);
    cellMenu_->popup(mapToGlobal(below));
}

void PaletteGrid::focusInEvent(QFocusEvent* event) {
    PictureBox::focusInEvent(event);
    update();
    TellReader(this, current_, QAccessible::Focus);
    Q_EMIT currentCellChanged(current_);
}

void PaletteGrid::focusOutEvent(QFocusEvent* event) {
    PictureBox::focusOutEvent(event);
    update();
}

void PaletteGrid::keyPressEvent(QKeyEvent* event) {
    const int column = current_ % Columns;
    const int row = current_ / Columns;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        moveCurrent(column > 0 ? current_ - 1 : current_);
        break;
    case Qt::Key_Right:
        moveCurrent(column < Columns - 1 ? current_ + 1 : current_);
        break;
    case Qt::Key_Up:
        moveCurrent(row > 0 ? current_ - Columns : current_);
        break;
    case Qt::Key_Down:
        moveCurrent(row < Rows - 1 ? current_ + Columns : current_);
        break;
    case Qt::Key_Home:
        moveCurrent(modifiers & Qt::ControlModifier ? 0 : row * Columns);
        break;
    case Qt::Key_End:
        moveCurrent(modifiers & Qt::ControlModifier ? CellCount - 1 : row * Columns + Columns - 1);
        break;
    default:
        if (const std::optional<ButtonPress> press = buttonKeys_.pressOf(*event)) {
            // The menu keys open the cell's menu rather than store straight away.
            if (press->button == Qt::RightButton) {
                openCellMenu(current_);
            } else {
                Q_EMIT cellUsed(current_, press->button, press->modifiers);
            }
            break;
        }
        PictureBox::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PaletteGrid::keyReleaseEvent(QKeyEvent* event) {
    buttonKeys_.released(*event);
    PictureBox::keyReleaseEvent(event);
}

void PaletteGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (buttonKeys_.pressOfMenuEvent(*event)) {
        openCellMenu(current_);
    }
}

void PaletteGrid::mousePressEvent(QMouseEvent* event) {
    PictureBox::mousePressEvent(event); // the press does what it does before any drag
    dragStart_.pressed(*event);
    if (const std::optional<int> cell = cellAt(event->position())) {
        dragCell_ = *cell;
    } else {
        dragStart_.forget(); // the border between the cells
    }
}

void PaletteGrid::mouseMoveEvent(QMouseEvent* event) {
    PictureBox::mouseMoveEvent(event);
    // Held and moved far enough, the left button drags the colour of the cell it went down on.
    if (dragStart_.startsAt(*event)) {
        dragRunner_(cellMimeData(dragCell_));
    }
}

void PaletteGrid::mouseReleaseEvent(QMouseEvent* event) {
    PictureBox::mouseReleaseEvent(event);
    dragStart_.forget();
}

void PaletteGrid::dragEnterEvent(QDragEnterEvent* event) {
    if (cellAt(event->position()) && ColorOfMimeData(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void PaletteGrid::dragMoveEvent(QDragMoveEvent* event) {
    if (cellAt(event->position()) && ColorOfMimeData(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void PaletteGrid::dropEvent(QDropEvent* event) {
    const std::optional<int> cell = cellAt(event->position());
    const std::optional<QColor> color = ColorOfMimeData(*event->mimeData());
    if (!cell || !color) {
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    Q_EMIT colorDropped(*cell, *color);
}

void PaletteGrid::paintEvent(QPaintEvent* event) {
    PictureBox::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    // Light and dark rings inside the current cell: seen on any colour.
    QPainter painter(this);
    const QRect cell(SunkenWidth + CellPitch * (current_ % Columns),
                     SunkenWidth + CellPitch * (current_ / Columns), CellPixels, CellPixels);
    painter.setPen(Qt::white);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawRect(cell.adjusted(1, 1, -2, -2));
}

} // namespace tintlex
