// Cost of drawing the skin: every named picture, the shared skin set and the
// knob film strip, each drawn anew.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/PictureKit.h"

namespace {

// Each pass draws every named picture anew and sums their byte sizes; the sum goes to
// DoNotOptimize so the drawing is not dropped.
void BM_AllNamedPictures(benchmark::State &state)
{
    const QStringList names = Back_Module::PictureNames();
    for (auto _ : state) {
        qint64 pixels = 0;
        for (const QString &n : names)
            pixels += Back_Module::DrawPicture(n).sizeInBytes();
        benchmark::DoNotOptimize(pixels);
    }
    // Dividing the time by this count gives the cost of one picture.
    state.counters["pictures"] = double(names.size());
}
BENCHMARK(BM_AllNamedPictures)->Unit(benchmark::kMillisecond);

void BM_KnobFilm(benchmark::State &state)
{
    // Only the drawing is measured; its result goes to DoNotOptimize so the call is not removed.
    for (auto _ : state)
        benchmark::DoNotOptimize(Additions_Module::DrawKnobFilm());
}
BENCHMARK(BM_KnobFilm)->Unit(benchmark::kMillisecond);

void BM_BrightenPanelTexture(benchmark::State &state)
{
    // Looked up once, outside the loop, so only the brightness change at the skin's brightness is
    // timed.
    const QImage &tex = Back_Module::Picture(QStringLiteral("ParGBack.bmp"));
    for (auto _ : state)
        benchmark::DoNotOptimize(PictureKit::ChangeBrightnessAbsolute(tex, Back_Module::SkinBrightness));
}
BENCHMARK(BM_BrightenPanelTexture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}

