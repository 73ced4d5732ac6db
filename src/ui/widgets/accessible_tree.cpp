#include "ui/widgets/accessible_tree.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusFrame>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace tintlex {
namespace {

// What the tree does with a widget, kept on the widget itself.
constexpr const char* TreePlace = "tintlexAccessibleTree";
enum class Place { Shown = 0, Folded = 1, Hidden = 2, Group = 3, NamedCombo = 4 };

Place PlaceOf(const QWidget* widget) {
    return static_cast<Place>(widget->property(TreePlace).toInt());
}

QHash<QString, AccessibleMaker>& Makers() {
    static QHash<QString, AccessibleMaker> makers;
    return makers;
}

QAccessibleInterface* GroupInterface(QWidget* widget) {
    return new TreeAccessible(widget, QAccessible::Grouping);
}

// A combo box named by its label: the value is the current text, the children Qt's (the list,
// and the text box of an editable one), opening the list its action.
class NamedComboAccessible : public QAccessibleWidget {
public:
    explicit NamedComboAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox), combo_(combo) {}

    QString text(QAccessible::Text which) const override {
        switch (which) {
        case QAccessible::Value:
            return currentText();
        case QAccessible::Description:
            return combo_->accessibleDescription().isEmpty() ? currentText()
                                                             : combo_->accessibleDescription();
        default:
            return QAccessibleWidget::text(which);
        }
    }

    int childCount() const override { return combo_->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(combo_->view());
        }
        if (index == 1 && combo_->isEditable()) {
            return QAccessible::queryAccessibleInterface(combo_->lineEdit());
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        if (child->object() == combo_->view()) {
            return 0;
        }
        if (combo_->isEditable() && child->object() == combo_->lineEdit()) {
            return 1;
        }
        return -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            combo_->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QString currentText() const {
        return combo_->isEditable() ? combo_->lineEdit()->text() : combo_->currentText();
    }

    QComboBox* combo_;
};

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (const auto maker = Makers().constFind(className); maker != Makers().constEnd()) {
        return (*maker)(widget);
    }
    if (PlaceOf(widget) == Place::Group) {
        return GroupInterface(widget);
    }
    if (PlaceOf(widget) == Place::NamedCombo &&
        className == QLatin1String(QComboBox::staticMetaObject.className())) {
        return new NamedComboAccessible(static_cast<QComboBox*>(widget));
    }
    return nullptr;
}

// Drops an interface made for `widget` before its place was told, so the next is made anew.
void Forget(QWidget* widget) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

void InstallFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

// Whether a child widget belongs in any tree, as Qt's own interfaces decide.
bool InTree(const QWidget* widget) {
    return !widget->isWindow() && qobject_cast<const QFocusFrame*>(widget) == nullptr &&
           qobject_cast<const QMenu*>(widget) == nullptr &&
           widget->objectName() != QLatin1String("qt_rubberband");
}

void AppendChildren(const QWidget* widget, QList<QWidget*>& children) {
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || !InTree(child)) {
            continue;
        }
        switch (PlaceOf(child)) {
        case Place::Hidden:
            break;
        case Place::Folded:
            AppendChildren(child, children);
            break;
        case Place::Shown:
        case Place::Group:
        case Place::NamedCombo:
            children << child;
            break;
        }
    }
}

} // namespace

void FoldForScreenReaders(QWidget* wrapper) {
    wrapper->setProperty(TreePlace, static_cast<int>(Place::Folded));
}

void HideFromScreenReaders(QWidget* widget) {
    widget->setProperty(TreePlace, static_cast<int>(Place::Hidden));
}

void GroupForScreenReaders(QWidget* panel, const QString& name) {
    InstallFactory();
    panel->setProperty(TreePlace, static_cast<int>(Place::Group));
    panel->setAccessibleName(name);
    Forget(panel);
}

void NameComboForScreenReaders(QComboBox* combo, const QString& name) {
    InstallFactory();
    combo->setProperty(TreePlace, static_cast<int>(Place::NamedCombo));
    combo->setAccessibleName(name);
    Forget(combo);
    combo->view()->setAccessibleName(name);
    if (combo->isEditable()) {
        combo->lineEdit()->setAccessibleName(name);
    }
    QObject::connect(combo, &QComboBox::currentTextChanged, combo, [combo] {
        if (QAccessible::isActive()) {
            QAccessibleEvent changed(combo, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        }
    });
}

QList<QWidget*> AccessibleChildWidgets(const QWidget* widget) {
    QList<QWidget*> children;
    AppendChildren(widget, children);
    return children;
}

QWidget* AccessibleParentWidget(const QWidget* widget) {
    QWidget* parent = widget->parentWidget();
    while (parent != nullptr && !parent->isWindow() && PlaceOf(parent) == Place::Folded) {
        parent = parent->parentWidget();
    }
    return parent;
}

QAccessibleInterface* TreeAccessible::parent() const {
    if (widget()->isWindow()) {
        return QAccessibleWidget::parent();
    }
    QWidget* above = AccessibleParentWidget(widget());
    return above != nullptr ? QAccessible::queryAccessibleInterface(above)
                            : QAccessibleWidget::parent();
}

int TreeAccessible::childCount() const {
    return static_cast<int>(AccessibleChildWidgets(widget()).size());
}

QAccessibleInterface* TreeAccessible::child(int index) const {
    const QList<QWidget*> children = AccessibleChildWidgets(widget());
    if (index < 0 || index >= children.size()) {
        return nullptr;
    }
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int TreeAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr || !child->object() || !child->object()->isWidgetType()) {
        return -1;
    }
    return static_cast<int>(
        AccessibleChildWidgets(widget()).indexOf(static_cast<QWidget*>(child->object())));
}

QAccessibleInterface* WindowInterface(QWidget* window) {
    return new TreeAccessible(window, QAccessible::Window);
}

void RegisterAccessible(const QMetaObject& type, AccessibleMaker maker) {
    InstallFactory();
    Makers().insert(QString::fromLatin1(type.className()), maker);
}

} // namespace tintlex
