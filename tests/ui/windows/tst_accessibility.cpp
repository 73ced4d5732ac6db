#include "support/main_window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <functional>

using namespace tintlex;

// What a screen reader finds: the tree under the two windows, walked child by child as an
// assistive technology walks it, checked against what each control is and shows.
class TestAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controlsAsTheyAre_data();
    void controlsAsTheyAre();
    void windowsByTheirTitles();
    void followsEveryChange_data();
    void followsEveryChange();
    void everyFocusableElementNamed();
    void noMeaninglessElements();
    void helpersLeftOut_data();
    void helpersLeftOut();
    void treeHangsTogether();
    void paletteCellsAsATable();
    void paletteCellUsedByAReader_data();
    void paletteCellUsedByAReader();
    void colorWellPressedByAReader_data();
    void colorWellPressedByAReader();
};

namespace {

// Every element reached from the two windows, by where it is: a widget's object name, or for
// an element of no widget of its own (a palette cell) its parent's name, '/' and its index.
struct Tree {
    QMap<QString, QAccessibleInterface*> byPlace;
    QList<QAccessibleInterface*> all;
};

void Walk(QAccessibleInterface* node, const QString& place, Tree& tree) {
    tree.all << node;
    tree.byPlace.insert(place, node);
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        QVERIFY2(child != nullptr, qPrintable(place));
        const QObject* object = child->object();
        Walk(child,
             object != nullptr && !object->objectName().isEmpty()
                 ? object->objectName()
                 : place + u'/' + QString::number(i),
             tree);
    }
}

Tree WalkWindows(MainWindowFixture& window) {
    Tree tree;
    for (QWidget* top :
         {static_cast<QWidget*>(&window.form), static_cast<QWidget*>(&window.palette)}) {
        Walk(QAccessible::queryAccessibleInterface(top), top->objectName(), tree);
    }
    return tree;
}

QString Described(QAccessibleInterface* node) {
    const QObject* object = node->object();
    return QStringLiteral("%1 (%2, role %3)")
        .arg(node->text(QAccessible::Name),
             object != nullptr ? QString::fromLatin1(object->metaObject()->className())
                               : QStringLiteral("no object"))
        .arg(node->role());
}

// What the checks read of an element: a text, the number its value interface holds, whether
// it is checked.
enum class Read { Name, Value, Description, Number, Checked };

QString ReadOf(QAccessibleInterface* node, Read read) {
    switch (read) {
    case Read::Name:
        return node->text(QAccessible::Name);
    case Read::Value:
        return node->text(QAccessible::Value);
    case Read::Description:
        return node->text(QAccessible::Description);
    case Read::Number:
        return node->valueInterface() != nullptr ? node->valueInterface()->currentValue().toString()
                                                 : QStringLiteral("(no value interface)");
    case Read::Checked:
        return node->state().checked ? QStringLiteral("checked") : QStringLiteral("unchecked");
    }
    return {};
}

} // namespace

void TestAccessibility::controlsAsTheyAre_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // A first start: two colours, the left slot current and black, the right white, the
    // background black; the channel fields show the left slot's.
    const auto row = [](const char* place, QAccessible::Role role, const QString& name,
                        const QString& value = QString()) {
        QTest::newRow(place) << QString::fromLatin1(place) << static_cast<int>(role) << name
                             << value;
    };
    row("textEdit", QAccessible::EditableText, u"文字列"_qs);
    row("previewArea", QAccessible::Graphic, u"プレビュー"_qs);
    row("slideButtons_0", QAccessible::Button, u"左へ送る"_qs);
    row("slideButtons_1", QAccessible::Button, u"右へ送る"_qs);
    row("kindPanel", QAccessible::Grouping, u"グラデーションの種類"_qs);
    row("kindButtons_0", QAccessible::RadioButton, u"２色ｸﾞﾗﾃﾞ"_qs);
    row("kindButtons_2", QAccessible::RadioButton, u"色交互"_qs);
    row("kindButtons_3", QAccessible::RadioButton, u"ストップ"_qs);
    row("stopBar", QAccessible::Slider, u"カラーストップ"_qs, u"1 / 2: #000000, 0 %"_qs);
    row("slotSwatches_0", QAccessible::Button, u"背景色"_qs, u"#000000"_qs);
    row("slotSwatches_1", QAccessible::Button, u"左端の色"_qs, u"#000000"_qs);
    row("slotSwatches_2", QAccessible::Button, u"右端の色"_qs, u"#FFFFFF"_qs);
    row("swapButtons_2", QAccessible::Button, u"左と右の色を入れ替え"_qs);
    row("channelPanel", QAccessible::Grouping, u"色の成分"_qs);
    row("stepButtons_0", QAccessible::Button, u"赤を減らす"_qs);
    row("channelFields_0", QAccessible::EditableText, u"赤"_qs, u"0"_qs);
    row("stepButtons_1", QAccessible::Button, u"赤を増やす"_qs);
    row("channelBars_0", QAccessible::Slider, u"赤のバー"_qs, u"0"_qs);
    row("channelFields_5", QAccessible::EditableText, u"明度"_qs, u"0"_qs);
    row("channelBars_5", QAccessible::Slider, u"明度のバー"_qs, u"0"_qs);
    row("galleryFrame", QAccessible::Grouping, u"ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ"_qs);
    row("thumbnails_0", QAccessible::RadioButton, u"２色ｸﾞﾗﾃﾞ パターン 1"_qs, u"選択中"_qs);
    row("thumbnails_2", QAccessible::RadioButton, u"２色ｸﾞﾗﾃﾞ パターン 3"_qs);
    row("schemeCombo", QAccessible::ComboBox, u"配色"_qs);
    row("loadSchemeButton", QAccessible::Button, u"読込"_qs);
    row("saveSchemeButton", QAccessible::Button, u"現在の配色を保存"_qs);
    row("deleteSchemeButton", QAccessible::Button, u"削除"_qs);
    row("decorationFrame", QAccessible::Grouping, u"修飾"_qs);
    row("boldBox", QAccessible::CheckBox, u"太字"_qs);
    row("lineBreakBox", QAccessible::CheckBox, u"改行コード"_qs);
    row("copyButton", QAccessible::Button, u"HTMLをｺﾋﾟｰ"_qs);
    row("paletteButton", QAccessible::Button, u"ﾊﾟﾚｯﾄ"_qs);
    row("outputRow", QAccessible::Grouping, u"出力"_qs);
    row("formatCombo", QAccessible::ComboBox, u"出力形式"_qs, u"HTML font"_qs);
    row("destinationCombo", QAccessible::ComboBox, u"上限"_qs, u"なし"_qs);
    row("budgetSpin", QAccessible::SpinBox, u"上限の文字数"_qs, u"500"_qs);
    row("perceptualBox", QAccessible::CheckBox, u"知覚的に均一なグラデーション (OKLab)"_qs);
    row("readabilityPanel", QAccessible::Grouping, u"読みやすさ"_qs);
    row("externalColorEdit", QAccessible::EditableText, u"外部からの色の入力"_qs);
    row("colorPanel", QAccessible::Grouping, u"色"_qs);
    row("colorEdit", QAccessible::EditableText, u"色"_qs, u"#000000"_qs);
    row("presetPanel", QAccessible::Grouping, u"プリセット"_qs);
    row("presetCombo", QAccessible::ComboBox, u"プリセット"_qs, u"（選ぶ）"_qs);
    // The palette window.
    row("hexEdit", QAccessible::EditableText, u"16進数の色"_qs);
    row("colorWell", QAccessible::Button, u"色見本"_qs);
    row("grid", QAccessible::Table, u"パレット"_qs);
    row("grid/0", QAccessible::Cell, u"#FF0000、赤"_qs);
    row("grid/63", QAccessible::Cell, u"#FFFFFF、白"_qs);
    row("channelValues_0", QAccessible::StaticText, u"赤 なし"_qs);
    row("channelValues_2", QAccessible::StaticText, u"青 なし"_qs);
}

void TestAccessibility::controlsAsTheyAre() {
    QFETCH(QString, place);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, value);
    MainWindowFixture window;
    const Tree tree = WalkWindows(window);
    QAccessibleInterface* node = tree.byPlace.value(place);
    QVERIFY2(node != nullptr, "not in the tree");
    QCOMPARE(node->role(), static_cast<QAccessible::Role>(role));
    QCOMPARE(node->text(QAccessible::Name), name);
    QCOMPARE(node->text(QAccessible::Value), value);
}

void TestAccessibility::windowsByTheirTitles() {
    MainWindowFixture window;
    for (QWidget* top :
         {static_cast<QWidget*>(&window.form), static_cast<QWidget*>(&window.palette)}) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(top);
        QCOMPARE(node->role(), QAccessible::Window);
        QVERIFY(!top->windowTitle().isEmpty());
        QCOMPARE(node->text(QAccessible::Name), top->windowTitle());
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(&window.palette)->text(QAccessible::Name),
             QStringLiteral("Color Palette"));
}

void TestAccessibility::followsEveryChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("read");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const char* change, const char* place, Read read,
                        const QString& expected) {
        QTest::newRow(name) << QString::fromLatin1(change) << QString::fromLatin1(place)
                            << static_cast<int>(read) << expected;
    };
    // Typed digit by digit: each step is told, the last one stays.
    row("255 in red: slot value", "type 255 into red", "slotSwatches_1", Read::Value,
        u"#FF0000"_qs);
    row("255 in red: slot in words", "type 255 into red", "slotSwatches_1", Read::Description,
        u"左端の色: #FF0000、赤"_qs);
    row("255 in red: bar text", "type 255 into red", "channelBars_0", Read::Value, u"255"_qs);
    row("255 in red: bar number", "type 255 into red", "channelBars_0", Read::Number, u"255"_qs);
    row("255 in red: hue bar number", "type 255 into red", "channelBars_5", Read::Number,
        u"100"_qs);
    row("255 in red: other slot", "type 255 into red", "slotSwatches_2", Read::Description,
        u"右端の色: #FFFFFF、白"_qs);
    row("pattern 3: checked", "choose pattern 3", "thumbnails_2", Read::Checked, u"checked"_qs);
    row("pattern 3: first unchecked", "choose pattern 3", "thumbnails_0", Read::Checked,
        u"unchecked"_qs);
    row("pattern 3: value", "choose pattern 3", "thumbnails_2", Read::Value, u"選択中"_qs);
    row("start: first checked", "nothing", "thumbnails_0", Read::Checked, u"checked"_qs);
    row("start: bar range", "nothing", "channelBars_3", Read::Number, u"0"_qs);
    row("pointer on a cell: readout", "point at the last cell", "channelValues_1", Read::Name,
        u"緑 255"_qs);
    row("cell stored: its name", "store the left slot in cell 9", "grid/9", Read::Name,
        u"#123456、暗い青"_qs);
    row("start: well described", "nothing", "colorWell", Read::Description,
        u"色見本: #000000、黒"_qs);
    row("typed into the field: well described", "type ff8000 into the hex field", "colorWell",
        Read::Description, u"色見本: #FF8000、橙"_qs);
    row("loaded into the field: well described", "load the left slot into the field", "colorWell",
        Read::Description, u"色見本: #123456、暗い青"_qs);
}

void TestAccessibility::followsEveryChange() {
    QFETCH(QString, change);
    QFETCH(QString, place);
    QFETCH(int, read);
    QFETCH(QString, expected);
    MainWindowFixture window;
    QVERIFY(window.activate());
    const QMap<QString, std::function<void()>> changes = {
        {"nothing", [] {}},
        {"type 255 into red",
         [&window] {
             window.setSlot(SlotLeft, Color::fromRgb(0, 0, 0));
             QLineEdit* red = window.form.channelFields[Red];
             red->setFocus(Qt::TabFocusReason);
             red->selectAll();
             QTest::keyClicks(red, QStringLiteral("255"));
         }},
        {"choose pattern 3",
         [&window] {
             window.form.thumbnails[2]->setFocus(Qt::TabFocusReason);
             QTest::keyClick(window.form.thumbnails[2], Qt::Key_Space);
         }},
        {"point at the last cell",
         [&window] { QTest::mouseMove(window.palette.grid, QPoint(128, 128)); }},
        {"type ff8000 into the hex field",
         [&window] { QTest::keyClicks(window.palette.hexEdit, QStringLiteral("ff8000")); }},
        {"load the left slot into the field",
         [&window] {
             window.setSlot(SlotLeft, Color::fromRgb(0x12, 0x34, 0x56));
             QTest::mouseClick(window.palette.colorWell, Qt::RightButton, {}, QPoint(5, 5));
         }},
        {"store the left slot in cell 9",
         [&window] {
             window.setSlot(SlotLeft, Color::fromRgb(0x12, 0x34, 0x56));
             QTest::mouseClick(window.palette.grid, Qt::RightButton, {},
                               QPoint(2 + 16 + 4, 2 + 16 + 4));
         }},
    };
    QVERIFY(changes.contains(change));
    changes.value(change)();
    const Tree tree = WalkWindows(window);
    QAccessibleInterface* node = tree.byPlace.value(place);
    QVERIFY2(node != nullptr, "not in the tree");
    QCOMPARE(ReadOf(node, static_cast<Read>(read)), expected);
}

void TestAccessibility::everyFocusableElementNamed() {
    MainWindowFixture window;
    window.controller.gallery().selectKind(ThreeColor);
    const Tree tree = WalkWindows(window);
    int focusable = 0;
    for (QAccessibleInterface* node : tree.all) {
        if (node->state().focusable) {
            ++focusable;
            QVERIFY2(!node->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(Described(node)));
        }
    }
    QVERIFY(focusable > 0);
}

void TestAccessibility::noMeaninglessElements() {
    // A wrapper that only places others is folded away; a group or a text is named.
    MainWindowFixture window;
    const Tree tree = WalkWindows(window);
    for (QAccessibleInterface* node : tree.all) {
        QVERIFY2(node->role() != QAccessible::Client, qPrintable(Described(node)));
        const QString name = node->text(QAccessible::Name).trimmed();
        QVERIFY2(!name.isEmpty() || node->state().invisible ||
                     node->role() == QAccessible::StaticText,
                 qPrintable(Described(node)));
    }
}

void TestAccessibility::helpersLeftOut_data() {
    QTest::addColumn<QString>("place");
    QTest::newRow("marker strip") << "barMarkers_0";
    QTest::newRow("marker picture") << "markerPicture";
    QTest::newRow("separator line") << "separatorLines_0";
    QTest::newRow("slot rim") << "slotRims_1";
    QTest::newRow("thumbnail rim") << "thumbnailRims_0";
    QTest::newRow("channel caption") << "channelNames_0";
    QTest::newRow("hash caption") << "hashLabel";
}

void TestAccessibility::helpersLeftOut() {
    QFETCH(QString, place);
    MainWindowFixture window;
    const Tree tree = WalkWindows(window);
    QVERIFY(!tree.byPlace.contains(place));
    // Nor any element without a name of its own below them.
    for (QAccessibleInterface* node : tree.all) {
        QVERIFY2(node->object() == nullptr || node->object()->objectName() != place,
                 qPrintable(Described(node)));
    }
}

void TestAccessibility::treeHangsTogether() {
    // Each element names as its parent the element that holds it, at the index it has there.
    MainWindowFixture window;
    const Tree tree = WalkWindows(window);
    for (QAccessibleInterface* node : tree.all) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            QVERIFY2(child->parent() == node, qPrintable(Described(child)));
            QCOMPARE(node->indexOfChild(child), i);
        }
    }
}

void TestAccessibility::paletteCellsAsATable() {
    MainWindowFixture window;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(window.palette.grid);
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 8);
    QCOMPARE(table->columnCount(), 8);
    QAccessibleInterface* cell = table->cellAt(2, 5);
    QCOMPARE(grid->indexOfChild(cell), 21);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 2);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), 5);
    QVERIFY(cell->state().focusable);
    // A screen reader's own press is the left button's: the colour goes into the slot.
    window.setSlot(SlotLeft, Color::fromRgb(1, 2, 3));
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(window.slotColor(SlotLeft), window.controller.paletteEditor().colors()[21]);
    QCOMPARE(window.form.channelFields[Red]->text(),
             QString::number(ChannelOf(window.controller.paletteEditor().colors()[21], 0)));
}

void TestAccessibility::paletteCellUsedByAReader_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("keys"); // the keys the reader is told do the same
    QTest::addColumn<QString>("does");     // "takes", "stores" or "menu"
    QTest::newRow("press takes") << QAccessibleActionInterface::pressAction()
                                 << QStringList{"Enter", "Space"} << "takes";
    QTest::newRow("store stores") << "store" << QStringList{"Shift+Enter"} << "stores";
    QTest::newRow("the menu action opens the cell's menu")
        << QAccessibleActionInterface::showMenuAction() << QStringList{"Menu", "Shift+F10"}
        << "menu";
}

void TestAccessibility::paletteCellUsedByAReader() {
    QFETCH(QString, action);
    QFETCH(QStringList, keys);
    QFETCH(QString, does);
    MainWindowFixture window;
    const Color left = Color::fromRgb(1, 2, 3);
    window.setSlot(SlotLeft, left);
    const Color cell21 = window.controller.paletteEditor().colors()[21];
    QAccessibleInterface* cell =
        QAccessible::queryAccessibleInterface(window.palette.grid)->child(21);
    QAccessibleActionInterface* actions = cell->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(action));
    QCOMPARE(actions->keyBindingsForAction(action), keys);
    QVERIFY(!actions->localizedActionName(action).isEmpty());
    QVERIFY(!actions->localizedActionDescription(action).isEmpty());
    actions->doAction(action);
    QMenu* menu = window.palette.grid->cellMenu();
    QCOMPARE(menu->isVisible(), does == u"menu");
    menu->close();
    QCOMPARE(window.palette.grid->currentCell(), does == u"menu" ? 21 : 0);
    QCOMPARE(window.slotColor(SlotLeft), does == u"takes" ? cell21 : left);
    QCOMPARE(window.controller.paletteEditor().colors()[21], does == u"stores" ? left : cell21);
}

void TestAccessibility::colorWellPressedByAReader_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("keys"); // the keys the reader is told do the same
    QTest::addColumn<bool>("takes");       // into the slot; else the slot's colour to the field
    QTest::newRow("press takes") << QAccessibleActionInterface::pressAction()
                                 << QStringList{"Enter", "Space"} << true;
    QTest::newRow("the menu action loads")
        << QAccessibleActionInterface::showMenuAction()
        << QStringList{"Shift+Enter", "Menu", "Shift+F10"} << false;
}

void TestAccessibility::colorWellPressedByAReader() {
    QFETCH(QString, action);
    QFETCH(QStringList, keys);
    QFETCH(bool, takes);
    MainWindowFixture window;
    window.setSlot(SlotLeft, Color::fromRgb(1, 2, 3));
    window.palette.hexEdit->setText(QStringLiteral("102030"));
    QAccessibleInterface* well = QAccessible::queryAccessibleInterface(window.palette.colorWell);
    QCOMPARE(well->role(), QAccessible::Button);
    QVERIFY(well->state().focusable);
    QAccessibleActionInterface* actions = well->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(action));
    QCOMPARE(actions->keyBindingsForAction(action), keys);
    QVERIFY(!actions->localizedActionDescription(action).isEmpty());
    actions->doAction(action);
    QCOMPARE(window.slotColor(SlotLeft),
             takes ? Color::fromRgb(0x10, 0x20, 0x30) : Color::fromRgb(1, 2, 3));
    QCOMPARE(window.palette.hexEdit->text(), takes ? u"102030"_qs : u"010203"_qs);
    QCOMPARE(well->text(QAccessible::Description),
             takes ? u"色見本: #102030、暗い青"_qs : u"色見本: #010203、黒"_qs);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
