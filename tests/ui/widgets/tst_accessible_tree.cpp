#include "ui/widgets/accessible_tree.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QWidget>

using namespace tintlex;

class TestAccessibleTree : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namedComboHoldsItsParts_data();
    void namedComboHoldsItsParts();
};

void TestAccessibleTree::namedComboHoldsItsParts_data() {
    QTest::addColumn<bool>("editable");
    QTest::newRow("a list to choose from") << false;
    QTest::newRow("editable: its text box as well") << true;
}

void TestAccessibleTree::namedComboHoldsItsParts() {
    // A combo named by its label holds its list and, when editable, the text box typed into:
    // each found from the combo, naming the combo as its parent at its own index.
    QFETCH(bool, editable);
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->setEditable(editable);
    combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
    NameComboForScreenReaders(combo, QStringLiteral("Scheme"));
    window.show();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(combo);
    QVERIFY(node != nullptr);
    QCOMPARE(node->role(), QAccessible::ComboBox);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Scheme"));
    QCOMPARE(node->childCount(), editable ? 2 : 1);
    QAccessibleInterface* list = node->child(0);
    QVERIFY(list != nullptr);
    QCOMPARE(list->object(), combo->view());
    QCOMPARE(node->indexOfChild(list), 0);
    if (!editable) {
        QCOMPARE(node->child(1), nullptr);
        return;
    }
    QAccessibleInterface* box = node->child(1);
    QVERIFY(box != nullptr);
    QCOMPARE(box->object(), combo->lineEdit());
    QCOMPARE(box->role(), QAccessible::EditableText);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Scheme"));
    QCOMPARE(box->parent(), node);
    QCOMPARE(node->indexOfChild(box), 1);
    combo->lineEdit()->setText(QStringLiteral("typed"));
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("typed"));
    QCOMPARE(node->text(QAccessible::Value), QStringLiteral("typed"));
}

QTEST_MAIN(TestAccessibleTree)
#include "tst_accessible_tree.moc"
