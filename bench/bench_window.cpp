// Showing a finished frame: a picture the size of its widget against one shown scaled, as a
// virtual screen mode smaller than the desktop is shown.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "platform/draw/Picture.h"
#include "platform/window/PictureWidget.h"
#include "tests/support/Fakes.h"

namespace {

using kelvo::platform::Picture;
using kelvo::platform::PictureWidget;

void present(benchmark::State& state, QSize picture, QSize widget) {
    kelvo::platform::ensureApplication();
    Picture frame(picture.width(), picture.height());
    frame.image().fill(QColor(20, 90, 160));
    PictureWidget view;
    view.setPicture(&frame);
    view.resize(widget);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) view.present();
    state.SetItemsProcessed(state.iterations());
}

void BM_PresentOneToOne(benchmark::State& state) { present(state, {1024, 768}, {1024, 768}); }
void BM_PresentScaled800To1920(benchmark::State& state) { present(state, {800, 600}, {1920, 1080}); }

BENCHMARK(BM_PresentOneToOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentScaled800To1920)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
