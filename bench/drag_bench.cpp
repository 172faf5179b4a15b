// What the user waits for when a program drag starts: the copies of every selected program and
// the drag picture. Targets: 128 selected rows of a bank list <= 5 ms; 10,000 selected rows of
// the library list <= 50 ms. Each drag meets the drag manager as the first drag of a run does:
// with a record that has never held programs. Each figure is reported beside its target
// (target_ms).
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "OffscreenEditor.h"

#include "app/Miscellinous.h"
#include "app/core/Declaration_Module.h"
#include "app/core/DragTargets.h"
#include "app/core/ProgramDragItem.h"
#include "app/drag_Class_Prg.h"
#include "banks/List_Box_Class.h"
#include "model/ProgramLayout.h"

#include <QDrag>
#include <QMimeData>

#include <vector>

namespace {

// A list with every row selected, as after select-all.
std::unique_ptr<List_Box_Class> selectedList(int rows)
{
    auto list = std::make_unique<List_Box_Class>();
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->resize(230, 376);
    list->Event_Open();
    list->AppendRows(rows);
    list->selectAll();
    return list;
}

// The drag started and carries the programs, its item and its picture.
bool dragStarted(QDrag &drag, qint64 expected)
{
    return Miscellinous::DRAG_P && Miscellinous::DRAG_P->DRAG_COUNT == expected && drag.mimeData()
           && ProgramDragItem::read(*drag.mimeData()) && !drag.pixmap().isNull();
}

void BM_DragStart_128BankRows(benchmark::State &state)
{
    if (!offscreenEditor() || !Miscellinous::DRAG_P) {
        state.SkipWithError("the program did not start");
        return;
    }
    const std::unique_ptr<List_Box_Class> list = selectedList(128);
    for (auto _ : state) {
        state.PauseTiming();
        Miscellinous::DRAG_P = std::make_unique<drag_Class_Prg>();
        QDrag drag(list.get());
        drag.setMimeData(new QMimeData);
        state.ResumeTiming();
        const bool started =
            Miscellinous::DRAG_P->drag_row_PRG(*list, drag, drag_Class_Prg::TagBankManager, 3, 0);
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

// The library's records of one category in memory, as the library keeps them: back to back in
// one block.
class BenchLibrary : public DragTargets::LibraryRecords
{
public:
    QByteArray records;
    qint64 Current_Cat() const override { return 0; }
    QByteArray getItem(qint64 index, qint64 category) const override
    {
        const qsizetype at = qsizetype(index) * ProgramLayout::ImageSize;
        if (category != 0 || index < 0 || at + ProgramLayout::ImageSize > records.size())
            return {};
        return records.mid(at, ProgramLayout::ImageSize);
    }
    QByteArray categoryRecords(qint64 category) const override { return category == 0 ? records : QByteArray(); }
    void AddItem(const QByteArray &record, qint64) override { records += record.left(ProgramLayout::ImageSize); }
    void ReplaceItem(qint64, qint64 index, const QByteArray &record) override
    {
        records.replace(qsizetype(index) * ProgramLayout::ImageSize, ProgramLayout::ImageSize,
                        record.left(ProgramLayout::ImageSize));
    }
};

void BM_DragStart_10000LibraryRows(benchmark::State &state)
{
    if (!offscreenEditor() || !Miscellinous::DRAG_P) {
        state.SkipWithError("the program did not start");
        return;
    }
    constexpr int Rows = 10000;
    BenchLibrary library;
    for (int i = 0; i < Rows; ++i) {
        V2_program p;
        p.CopyFrom(Declaration_Module::V2_PROG[size_t(i % 8)][size_t(i % 128)]);
        library.records += p.image();
    }
    DragTargets::Library = [&library] { return &library; };
    const std::unique_ptr<List_Box_Class> list = selectedList(Rows);
    for (auto _ : state) {
        state.PauseTiming();
        Miscellinous::DRAG_P = std::make_unique<drag_Class_Prg>();
        QDrag drag(list.get());
        drag.setMimeData(new QMimeData);
        state.ResumeTiming();
        const bool started = Miscellinous::DRAG_P->drag_row_LIBLIST(drag, *list, 0, 0);
        state.PauseTiming();
        if (!started || !dragStarted(drag, Rows)) {
            state.SkipWithError("the drag did not start with 10,000 programs");
            break;
        }
        // The old record is freed outside the figure.
        Miscellinous::DRAG_P = std::make_unique<drag_Class_Prg>();
        state.ResumeTiming();
    }
    DragTargets::Library = {};
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_DragStart_10000LibraryRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv, [] { closeOffscreenEditor(); });
}
