#include "core/color/contrast.h"
#include "platform/qt_color.h"
#include "support/main_window_fixture.h"
#include "ui/windows/about_box.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace tintlex;

namespace {

// Opens the About box, runs `look` on it while it is open, then closes it with its button.
void WithAboutBox(MainWindowFixture& window, const std::function<void(AboutBox&)>& look) {
    QTimer::singleShot(0, [&look] {
        auto* about = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
        QVERIFY(about != nullptr);
        look(*about);
        about->okButton->click();
    });
    window.form.aboutAction->trigger();
}

// The pixel offset of a pair's light copy from its dark one.
QPoint Offset(const std::array<QLabel*, 2>& pair) {
    return pair[1]->pos() - pair[0]->pos();
}

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aboutTextIsReadable();
    void embossDirection_data();
    void embossDirection();
    void aboutBoxShowsBothLooksOverTime();
    void onlyTheWebPageLineOpensAnything();
};

void TestAboutBox::aboutTextIsReadable() {
    MainWindowFixture window;
    WithAboutBox(window, [](AboutBox& about) {
        const Color background = FromQColor(about.palette().color(QPalette::Window));
        for (const QLabel* line :
             {about.productLines[0], about.noticeLines[0], about.mailLines[0], about.webLines[0]}) {
            const Color text = FromQColor(line->palette().color(QPalette::WindowText));
            QVERIFY2(ContrastRatio(text, background) >= BodyTextContrast,
                     qPrintable(QStringLiteral("%1: %2 : 1")
                                    .arg(line->objectName())
                                    .arg(ContrastRatio(text, background))));
        }
    });
}

void TestAboutBox::embossDirection_data() {
    QTest::addColumn<double>("random");
    QTest::addColumn<int>("direction");
    QTest::newRow("0 is even") << 0.0 << 1;
    QTest::newRow("0.0001: 1 is odd") << 0.0001 << -1;
    QTest::newRow("0.00025: 2 is even") << 0.00025 << 1;
    QTest::newRow("0.99999: 9999 is odd") << 0.99999 << -1;
}

void TestAboutBox::embossDirection() {
    QFETCH(double, random);
    QFETCH(int, direction);
    QCOMPARE(EmbossDirection(random), direction);
}

void TestAboutBox::aboutBoxShowsBothLooksOverTime() {
    MainWindowFixture window;
    QSet<int> seen;
    for (int opening = 0; opening < 200 && seen.size() < 2; ++opening) {
        WithAboutBox(window, [&seen](AboutBox& about) {
            QCOMPARE(about.windowTitle(), QStringLiteral("About"));
            QCOMPARE(about.productLines[0]->text(), QStringLiteral("Tintlex  Ver 1.03"));
            const QPoint offset = Offset(about.productLines);
            QVERIFY(offset == QPoint(1, 1) || offset == QPoint(-1, -1));
            for (const auto* pair : {&about.noticeLines, &about.mailLines, &about.webLines}) {
                QCOMPARE(Offset(*pair), offset); // every pair the same way
                QCOMPARE((*pair)[1]->text(), (*pair)[0]->text());
            }
            seen.insert(offset.x());
        });
        QTest::qWait(3); // the clock moves on between openings
    }
    QCOMPARE(seen.size(), 2);
}

void TestAboutBox::onlyTheWebPageLineOpensAnything() {
    MainWindowFixture window;
    QList<QUrl> opened;
    window.controller.commands().setOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    WithAboutBox(window, [&opened](AboutBox& about) {
        QTest::mouseClick(about.mailLines[0], Qt::LeftButton);
        QCOMPARE(opened.size(), 0);
        QCOMPARE(about.webLines[0]->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(about.webLines[1], Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
        QVERIFY(about.isVisible()); // the box stays open
        QVERIFY(about.webLines[0]->text().endsWith(opened.first().toString()));
        QCOMPARE(opened.first().toString(), about.webPage());
    });
}

QTEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
