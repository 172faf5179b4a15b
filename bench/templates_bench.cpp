// The template lists as the user waits for them: a template window's library of 1,000 templates
// read when the window opens (the file read whole, the templates taken in), and "From User Bank"
// appending the 256 layers of a bank.
#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "ToldTexts.h"

#include "core/app/Declaration_Module.h"
#include "core/files/Folders.h"
#include "core/files/TemplateKinds.h"
#include "core/files/ZZZZZ_Files.h"
#include "core/model/ProgramLayout.h"
#include "support/TempFolders.h"
#include "tools/TemplateGrid.h"

namespace {

void BM_TemplateLibraryLoad(benchmark::State &state)
{
    TempFolders folders;
    const ToldTexts told;
    const qint64 n = state.range(0);
    std::vector<QByteArray> templates;
    QByteArray t(TemplateKinds::TemplateSize, '\0');
    for (qint64 k = 0; k < n; ++k) {
        for (int i = 0; i < 32; ++i)
            t[i * 32] = char((k + i) & 0x7F);
        templates.push_back(t);
    }
    const QString path = app_App_Path() + QStringLiteral("v2seqgatelib.ini");
    if (!ZZZZZ::Save_Settings(path, TemplateKinds::Frame(44, templates))) {
        state.SkipWithError("the library could not be written");
        return;
    }
    // The list stands in its window, as when the window opens.
    QWidget window;
    for (auto _ : state) {
        TemplateGrid grid(&window);
        grid.resize(321, 276);
        grid.InitializeMe(44);
        grid.PreLoad_Lib();
        if (grid.OBJ_count() != n || !told.texts.isEmpty()) {
            state.SkipWithError("the library was not read whole");
            break;
        }
    }
    state.counters["templates"] = double(n);
    state.counters["target_ms"] = 20;
}
BENCHMARK(BM_TemplateLibraryLoad)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TemplatesFromUserBank(benchmark::State &state)
{
    for (int p = 0; p < ProgramLayout::ProgramsPerBank; ++p)
        Declaration_Module::V2_PROG()[1][size_t(p)].SetData(QByteArray(ProgramLayout::ImageSize, char(p & 0x7F)));
    QWidget window;
    TemplateGrid grid(&window);
    grid.resize(321, 276);
    grid.InitializeMe(44);
    for (auto _ : state) {
        state.PauseTiming();
        grid.SeqTemp_Reset();
        state.ResumeTiming();
        grid.PopMenuLoad(3);
        if (grid.OBJ_count() != 2 * ProgramLayout::ProgramsPerBank) {
            state.SkipWithError("the bank was not appended");
            break;
        }
    }
    state.counters["target_ms"] = 5;
}
BENCHMARK(BM_TemplatesFromUserBank)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
