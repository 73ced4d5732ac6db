// Rebuilds on the real main window, offscreen. Run on demand: build/bench/bench_ui

#include "app/app_main.h"
#include "app/main_controller.h"
#include "core/editing/channel_math.h"
#include "ui/windows/main_window.h"
#include "ui/windows/palette_window.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tintlex;

namespace {

// The main window as started, with a 100-character text and the three-colour kind.
struct Window {
    QTemporaryDir folder;
    Session session;
    MainWindow form;
    PaletteWindow palette{&form};
    MainController controller{form, palette, session};

    Window() {
        StartSession(form, controller, folder.path());
        form.show();
        QString text;
        while (text.size() < 100) {
            text += QStringLiteral(u"Tintlex グラデーション見出し 2026 ");
        }
        text.truncate(100);
        form.textEdit->setText(text);
        form.kindButtons[ThreeColor]->click();
        controller.slots().setSlotColor(SlotLeft, Color::fromRgb(255, 40, 0));
        controller.slots().selectSlot(SlotLeft);
    }
};

void BM_Rebuild100(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        window.controller.preview().buildMarkup();
    }
}

// Drawing the preview area once with its 100 characters, as a repaint of the screen does.
void BM_PaintPreview100(benchmark::State& state) {
    Window window;
    PictureBox* area = window.form.previewArea;
    QImage image(area->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        area->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

// One edit of a channel field: change handling, bars, captions, thumbnails, preview, markup.
void BM_ChannelEdit100(benchmark::State& state) {
    Window window;
    QLineEdit* hue = window.form.channelFields[Hue];
    int value = 0;
    for (auto _ : state) {
        value = (value + 7) % 360;
        hue->setText(QString::number(value));
    }
}

// A drag across the whole hue bar: a press and 128 moves, each through the real mouse path.
void BM_HueDrag(benchmark::State& state) {
    Window window;
    PictureBox* bar = window.form.channelBars[Hue];
    const auto send = [bar](QEvent::Type type, int x) {
        const QPointF at(PictureBox::SunkenWidth + x, 4);
        QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &event);
    };
    for (auto _ : state) {
        send(QEvent::MouseButtonPress, 0);
        for (int x = 0; x < 128; ++x) {
            send(QEvent::MouseMove, x);
        }
        send(QEvent::MouseButtonRelease, 127);
    }
}

// A settings file of `megabytes` of short lines: a saved file with a mass of keys of its own
// in its main section, as a hand-edited or ill-treated file can hold.
void WriteHugeSettings(const QString& folder, int megabytes) {
    {
        Window first; // a first start writes every file
        first.controller.settings().saveSettings();
        for (const char* name : {"tintlex.dat", "tintlex.pal", "tintlex.pl2"}) {
            QFile::copy(first.folder.filePath(QString::fromLatin1(name)),
                        folder + u'/' + QString::fromLatin1(name));
        }
    }
    QFile file(folder + QStringLiteral("/tintlex.dat"));
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        file.close();
    }
    const qsizetype at = bytes.indexOf("[data]\r\n") + 8;
    QByteArray lines;
    for (int i = 0; lines.size() < qsizetype(megabytes) * 1024 * 1024; ++i) {
        lines += "k" + QByteArray::number(i) + "=1\r\n";
    }
    bytes.insert(at, lines);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

constexpr int HugeMegabytes = 10;

// The windows before start-up, in a folder of someone else's choosing.
struct Bare {
    Session session;
    MainWindow form;
    PaletteWindow palette{&form};
    MainController controller{form, palette, session};
};

// Start-up in a folder whose settings file holds 10 MB of short lines.
void BM_LoadSettings(benchmark::State& state) {
    QTemporaryDir folder;
    WriteHugeSettings(folder.path(), HugeMegabytes);
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<Bare>();
        state.ResumeTiming();
        StartSession(windows->form, windows->controller, folder.path());
        state.PauseTiming();
        windows.reset();
        state.ResumeTiming();
    }
}

// The close of the same folder: every key written into the 10 MB file, which is replaced.
void BM_SaveSettings(benchmark::State& state) {
    QTemporaryDir folder;
    WriteHugeSettings(folder.path(), HugeMegabytes);
    Bare windows;
    StartSession(windows.form, windows.controller, folder.path());
    for (auto _ : state) {
        windows.controller.onClosing();
    }
}

} // namespace

BENCHMARK(BM_LoadSettings)->Name("BM_LoadSettings/10MB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSettings)->Name("BM_SaveSettings/10MB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebuild100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintPreview100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChannelEdit100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HueDrag)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
