// Every input kept in the fuzz corpora, seeds and regressions alike, run once through its
// target's properties.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>
#include <cstddef>
#include <cstdint>

namespace tintlex::fuzz {
struct PropertyFailed {};
} // namespace tintlex::fuzz

using Target = int (*)(const std::uint8_t*, std::size_t);

#define TINTLEX_REPLAY(name) extern "C" int Replay_##name(const std::uint8_t*, std::size_t);
TINTLEX_REPLAY_TARGETS
#undef TINTLEX_REPLAY

namespace {

QMap<QString, Target> Targets() {
    QMap<QString, Target> targets;
#define TINTLEX_REPLAY(name) targets.insert(QStringLiteral(#name), &Replay_##name);
    TINTLEX_REPLAY_TARGETS
#undef TINTLEX_REPLAY
    return targets;
}

} // namespace

class TestFuzzRegressions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keptInput_data();
    void keptInput();
};

void TestFuzzRegressions::keptInput_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");
    const QDir corpora(QStringLiteral(TINTLEX_FUZZ_CORPUS));
    const QMap<QString, Target> targets = Targets();
    // Every corpus folder has its target, and every target its corpus.
    QCOMPARE(corpora.entryList(QDir::Dirs | QDir::NoDotAndDotDot), targets.keys());
    for (const QString& target : targets.keys()) {
        const QDir corpus(corpora.filePath(target));
        for (const QString& name : corpus.entryList(QDir::Files)) {
            QTest::addRow("%s/%s", qPrintable(target), qPrintable(name))
                << target << corpus.filePath(name);
        }
    }
}

void TestFuzzRegressions::keptInput() {
    QFETCH(QString, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    try {
        Targets().value(target)(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size()));
    } catch (const tintlex::fuzz::PropertyFailed&) {
        QFAIL("a property of the target does not hold for this input");
    }
}

QTEST_APPLESS_MAIN(TestFuzzRegressions)
#include "tst_fuzz_regressions.moc"
