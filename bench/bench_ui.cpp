// Rebuilds on the real main window, offscreen. Run on demand: build/bench/bench_ui

#include "app/app_main.h"
#include "app/main_controller.h"
#include "windows/mainform.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tintlex;

namespace {

void BM_Rebuild100(benchmark::State& state) {
    QTemporaryDir folder;
    Session session;
    MainForm form;
    MainController controller(form, session);
    InitSession(session, form, controller, folder.path());
    form.show();
    QString text;
    while (text.size() < 100) {
        text += QStringLiteral(u"Tintlex グラデーション見出し 2026 ");
    }
    text.truncate(100);
    form.Text1->setText(text);
    for (auto _ : state) {
        controller.preview().BuildMarkup();
    }
}

} // namespace

BENCHMARK(BM_Rebuild100)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
