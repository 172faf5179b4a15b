// What the user waits for in the category view of the banks view: a click on a category
// button, which looks at all 1024 slots of the bank store, fills the list with every program
// of that category, and the paint that shows it: everything the click changed (the list, its
// scroll bar, the status line, the button) is painted as the window's next paint does it, in
// each of the three row styles. The store is made so that every slot belongs to the category,
// the most rows a click can list. Target: 3 ms.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "OffscreenEditor.h"

#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "banks/CatBankCont.h"
#include "controls/List_Box_Class.h"
#include "banks/PRBK_cont.h"
#include "editor/V2_FunctionsModule.h"
#include "core/model/ProgramLayout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace {

constexpr int Category = 1;

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Paints what is waiting to be painted, as the event loop does right after the click.
void paintPending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
}

// The category view as the user reaches it: the banks view shown, CATEGORY clicked.
CatBankCont *categoryView(benchmark::State &state)
{
    EditX *window = offscreenEditor();
    if (!window) {
        state.SkipWithError("the program did not start");
        return nullptr;
    }
    window->show();
    // The intro card is over by the time the user works in the banks view.
    window->hideIntro();
    V2_FunctionsModule::OrganizeEdit(MainView::Banks);
    auto *banks = qobject_cast<PRBK_cont *>(window->PRBK());
    if (!banks) {
        state.SkipWithError("the banks view is missing");
        return nullptr;
    }
    banks->BUT_CT()->Clicked();
    QCoreApplication::processEvents();
    CatBankCont *view = banks->CatBank();
    if (window->introShowing() || !view->isVisible() || !view->PrCat()->isVisible() || view->PrCat()->height() < 100) {
        state.SkipWithError("the category view is not showing");
        return nullptr;
    }
    return view;
}

void BM_CategoryClick(benchmark::State &state)
{
    CatBankCont *view = categoryView(state);
    if (!view)
        return;
    for (auto &bank : Declaration_Module::V2_PROG())
        for (V2_program &program : bank)
            program.setByteAt(ProgramLayout::CategoryByte, Category);
    NewLibrary_Module::Change_List_View_Mode(int(state.range(0)));
    paintPending();
    PaintCounter counter;
    view->PrCat()->viewport()->installEventFilter(&counter);
    QlbBut *button = view->ButC(Category);
    int clicks = 0;
    for (auto _ : state) {
        button->Clicked();
        paintPending();
        ++clicks;
    }
    view->PrCat()->viewport()->removeEventFilter(&counter);
    if (counter.paints < clicks)
        state.SkipWithError("the list was not painted after every click");
    else if (view->PrCat()->ListCount() != ProgramLayout::Banks * ProgramLayout::ProgramsPerBank)
        state.SkipWithError("the click did not list every slot");
    else if (!view->Stat()->text().endsWith(QStringLiteral("(1024)")))
        state.SkipWithError("the status does not tell the count");
    state.counters["target_ms"] = 3;
    NewLibrary_Module::Change_List_View_Mode(0);
}
BENCHMARK(BM_CategoryClick)->Arg(0)->Arg(1)->Arg(2)->ArgName("mode")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv, [] { closeOffscreenEditor(); });
}
