// The program library as the user waits for it: reading its autosave (the file read whole, the
// records filed into their categories; at start this runs beside the window's opening) and
// writing a changed library atomically at quit, with 10,000 and 100,000 programs; and a click on a category of 100,000 programs in the bank
// manager, until its list has painted.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "ToldTexts.h"

#include "support/TempFolders.h"
#include "core/files/Folders.h"
#include "core/files/Library_Class.h"
#include "library/ListBox_ProgLib_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/P_BANK.h"
#include "core/model/ProgramLayout.h"

#include <QFileInfo>

#include <memory>

namespace {

// A store of n programs spread over the 26 categories, each image different.
std::unique_ptr<Library_Class> filledStore(qint64 n)
{
    auto lib = std::make_unique<Library_Class>();
    QByteArray image(ProgramLayout::ImageSize, '\0');
    for (qint64 k = 0; k < n; ++k) {
        for (int i = 0; i < 64; ++i)
            image[i * 32] = char((k + i) & 0x7F);
        lib->AddItem(image, k % 26);
    }
    return lib;
}

qint64 total(const Library_Class &lib)
{
    qint64 n = 0;
    for (int c = 0; c < Library_Class::Categories; ++c)
        n += lib.getCatSize(c);
    return n;
}

double targetFor(qint64 n, double at10k, double at100k)
{
    return n >= 100000 ? at100k : at10k;
}

void BM_LibraryLoadAutosave(benchmark::State &state)
{
    TempFolders folders;
    const ToldTexts told;
    const qint64 n = state.range(0);
    if (!filledStore(n)->PreSave_Lib()) {
        state.SkipWithError("the autosave file could not be written");
        return;
    }
    for (auto _ : state) {
        Library_Class lib;
        lib.PreLoad_Lib();
        if (total(lib) != n || !told.texts.isEmpty()) {
            state.SkipWithError("the autosave file was not read whole");
            break;
        }
    }
    state.counters["programs"] = double(n);
    state.counters["target_ms"] = targetFor(n, 150, 1500);
}
BENCHMARK(BM_LibraryLoadAutosave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibrarySaveAutosave(benchmark::State &state)
{
    TempFolders folders;
    const ToldTexts told;
    const qint64 n = state.range(0);
    const auto lib = filledStore(n);
    bool odd = false;
    for (auto _ : state) {
        // A library is written only when it changed: a category renamed each time.
        odd = !odd;
        lib->Cat_Label[0] = odd ? QStringLiteral("Unsorted 1") : QStringLiteral("Unsorted 2");
        if (!lib->PreSave_Lib()) {
            state.SkipWithError("the autosave file could not be written");
            break;
        }
    }
    const qint64 expected = 26 + n * ProgramLayout::ImageSize + lib->cat_getCategories().size();
    if (QFileInfo(app_App_Path() + QStringLiteral("zarezevver2lib.ini")).size() != expected)
        state.SkipWithError("the autosave file is not whole");
    state.counters["programs"] = double(n);
    state.counters["target_ms"] = targetFor(n, 100, 1500);
}
BENCHMARK(BM_LibrarySaveAutosave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on the name of a category that holds n programs, the window showing an empty one
// before: the list filled and its first rows painted.
void BM_ShowCategory(benchmark::State &state)
{
    TempFolders folders;
    const qint64 n = state.range(0);
    NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
    QByteArray image(ProgramLayout::ImageSize, ' ');
    QByteArray block;
    block.reserve(n * ProgramLayout::ImageSize);
    for (qint64 k = 0; k < n; ++k) {
        image[0] = char(k & 0x7F);
        image[ProgramLayout::CategoryByte] = 1;
        block.append(image);
    }
    NewLibrary_Module::PLIB()->DATAS[1] = block;
    P_BANK *window = P_BANK::instance();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        window->CatBox_MouseDown_Name(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->CatBox_MouseDown_Name(1);
        window->LibGrid()->viewport()->repaint();
        if (window->LibGrid()->rowCount() != n || !window->LibGrid()->isVisible()) {
            state.SkipWithError("the category was not shown");
            break;
        }
    }
    P_BANK::destroy();
    NewLibrary_Module::PLIB().reset();
    state.counters["programs"] = double(n);
    state.counters["target_ms"] = 30;
}
BENCHMARK(BM_ShowCategory)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
