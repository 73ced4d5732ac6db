#pragma once

// The tree a screen reader walks, cleared of what means nothing to a listener: a wrapper that
// only places its children is folded away (its children take its place), a helper that only
// draws or measures is left out, a plain panel that groups controls is a named group. Our
// widgets' accessible interfaces derive from TreeAccessible, which walks that tree, and are
// made by one factory from the classes registered with it.

#include <QAccessibleWidget>
#include <QList>
#include <QMetaObject>

class QComboBox;

namespace tintlex {

/// Leaves `wrapper` out of the tree: its children stand in its place. Only for a wrapper whose
/// children are our own widgets (their interfaces know the parent that stands above them).
void FoldForScreenReaders(QWidget* wrapper);
/// Leaves `widget` and all it holds out of the tree: a picture the program draws from, a
/// measuring label, a line of decoration, a caption that the control beside it names.
void HideFromScreenReaders(QWidget* widget);
/// Makes a plain panel a group with `name` in the tree.
void GroupForScreenReaders(QWidget* panel, const QString& name);

/// Names a combo box for screen readers by `name`, the label beside it, which Qt on this
/// platform would name by its current text; the current text is its value and description,
/// told again as it changes. An editable one's text box and the list have the name too.
void NameComboForScreenReaders(QComboBox* combo, const QString& name);

/// The children the tree shows for `widget`: its child widgets with the folded ones replaced
/// by theirs and the hidden ones left out.
QList<QWidget*> AccessibleChildWidgets(const QWidget* widget);
/// The widget the tree shows above `widget`: its parent, or the nearest one not folded.
QWidget* AccessibleParentWidget(const QWidget* widget);

/// A widget's interface walking the tree above.
class TreeAccessible : public QAccessibleWidget {
public:
    TreeAccessible(QWidget* widget, QAccessible::Role role, const QString& name = QString())
        : QAccessibleWidget(widget, role, name) {}

    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
};

/// A top-level window's interface: a window named by its title.
QAccessibleInterface* WindowInterface(QWidget* window);

/// How the interface of a registered class is made.
using AccessibleMaker = QAccessibleInterface* (*)(QWidget* widget);

/// Makes the interface of `type`'s widgets, and of those of the classes derived from it that
/// register none of their own, with `maker`.
void RegisterAccessible(const QMetaObject& type, AccessibleMaker maker);

} // namespace tintlex
