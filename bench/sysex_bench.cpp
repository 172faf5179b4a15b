/*
 * Times three steps on one sample program image: packing the image, building a dump from it with
 * the arguments 3 and 64, and unpacking that dump. The pack and unpack figures report throughput
 * in bytes.
 */
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_Zip.h"
#include "core/model/ProgramLayout.h"

#include <benchmark/benchmark.h>

namespace {

// A byte pattern that varies along the image: byte 0 is 11 and byte 1 is 48.
QByteArray sampleImage()
{
    QByteArray image(ProgramLayout::ImageSize, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 37 + 11) & 0xFF);
    return image;
}

void BM_PackImage(benchmark::State &state)
{
    const QByteArray image = sampleImage();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZUZ_Zip::PackData(image));
    state.SetBytesProcessed(state.iterations() * image.size());
}
BENCHMARK(BM_PackImage);

void BM_UnpackProgramDump(benchmark::State &state)
{
    // Built once outside the loop; throughput counts the dump's size, not the image's.
    const QByteArray dump = Ver2Sysex::programDump(3, 64, sampleImage());
    for (auto _ : state)
        benchmark::DoNotOptimize(ZUZ_Zip::UnPackData(dump));
    state.SetBytesProcessed(state.iterations() * dump.size());
}
BENCHMARK(BM_UnpackProgramDump);

void BM_BuildProgramDump(benchmark::State &state)
{
    const QByteArray image = sampleImage();
    for (auto _ : state)
        benchmark::DoNotOptimize(Ver2Sysex::programDump(3, 64, image));
}
BENCHMARK(BM_BuildProgramDump);

} // namespace

BENCHMARK_MAIN();
