// What the user waits for when a program drag starts in the bank manager: the copies of every
// selected program and the drag picture. Targets: 128 selected rows of its bank list <= 5 ms;
// 10,000 selected rows of its library list <= 50 ms. The bank manager is the program's own
// window over the program's own library, started as main() starts it; each drag meets the drag
// manager as the first drag of a run does: with a record that has never held programs. Each
// figure is reported beside its target (target_ms).
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "OffscreenEditor.h"

#include "controls/YesNoBox.h"
#include "controls/Miscellinous.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/ProgramDragItem.h"
#include "controls/drag_Class_Prg.h"
#include "banks/ListBox_Prog_Class.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/ListBox_ProgLib_Class.h"
#include "library/P_BANK.h"

#include <QDrag>
#include <QMimeData>

namespace {

// Every row of the list selected, as after select-all (without the selection choosing a
// program on the instrument).
void selectEveryRow(QAbstractItemView &list)
{
    Declarations::ApplyingScope applying;
    list.selectAll();
}

// The drag started and carries the programs, its item and its picture.
bool dragStarted(QDrag &drag, qint64 expected)
{
    return Miscellinous::DRAG_P() && Miscellinous::DRAG_P()->DRAG_COUNT == expected && drag.mimeData()
           && ProgramDragItem::read(*drag.mimeData()) && !drag.pixmap().isNull();
}

// The bank manager, open, of the started program.
P_BANK *bankManager()
{
    if (!offscreenEditor() || !Miscellinous::DRAG_P())
        return nullptr;
    P_BANK *window = P_BANK::instance();
    QCoreApplication::processEvents();
    return window;
}

void BM_DragStart_128BankRows(benchmark::State &state)
{
    P_BANK *window = bankManager();
    if (!window) {
        state.SkipWithError("the program did not start");
        return;
    }
    ListBox_Prog_Class &list = *window->PrgGrid();
    selectEveryRow(list);
    for (auto _ : state) {
        state.PauseTiming();
        Miscellinous::DRAG_P() = std::make_shared<drag_Class_Prg>(App::askYesNo);
        QDrag drag(&list);
        drag.setMimeData(new QMimeData);
        state.ResumeTiming();
        const bool started = window->PrgGrid_DragRow(drag, 0);
        state.PauseTiming();
        if (!started || !dragStarted(drag, 128)) {
            state.SkipWithError("the drag did not start with 128 programs");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["target_ms"] = 5;
}
BENCHMARK(BM_DragStart_128BankRows)->Unit(benchmark::kMillisecond);

void BM_DragStart_10000LibraryRows(benchmark::State &state)
{
    P_BANK *window = bankManager();
    Library_Class *library = NewLibrary_Module::PLIB().get();
    if (!window || !library) {
        state.SkipWithError("the program did not start");
        return;
    }
    constexpr int Rows = 10000;
    // One category of the library holds them, as a large collection does.
    library->ClearAll();
    for (int i = 0; i < Rows; ++i)
        library->AddItem(Declaration_Module::V2_PROG()[size_t(i % 8)][size_t(i % 128)].image(), 0);
    library->Current_Cat = 0;
    window->DISPLAY_CATS();
    QCoreApplication::processEvents();
    ListBox_ProgLib_Class &list = *window->LibGrid();
    selectEveryRow(list);
    for (auto _ : state) {
        state.PauseTiming();
        Miscellinous::DRAG_P() = std::make_shared<drag_Class_Prg>(App::askYesNo);
        QDrag drag(&list);
        drag.setMimeData(new QMimeData);
        state.ResumeTiming();
        const bool started = window->LibGrid_DragRow(drag, 0);
        state.PauseTiming();
        if (!started || !dragStarted(drag, Rows)) {
            state.SkipWithError("the drag did not start with 10,000 programs");
            break;
        }
        // The old record is freed outside the figure.
        Miscellinous::DRAG_P() = std::make_shared<drag_Class_Prg>(App::askYesNo);
        state.ResumeTiming();
    }
    library->ClearAll();
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_DragStart_10000LibraryRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv, [] {
        P_BANK::destroy();
        closeOffscreenEditor();
    });
}
