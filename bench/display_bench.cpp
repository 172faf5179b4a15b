// Cost of showing a whole program (V2_program::Display_Sound) on the editor: every record's
// value alone, then in the program with its main window open on the voice view, whose real
// layer panels show their visible group panels, layer displays, envelope editors and split
// strip.
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "OffscreenEditor.h"

#include "app/core/Declaration_Module.h"
#include "controls/ProgramRows.h"
#include "model/ProgramDisplayViews.h"
#include "model/Ver_2_Module.h"

namespace {

void EnsureApp() { ensureBenchApplication(); }

void BM_DisplaySound_RecordsOnly(benchmark::State &state)
{
    EnsureApp();
    // No panel shows anything, also when the main window is already open.
    ProgramDisplayViews::LayerPanel *panelA = ProgramDisplayViews::layerPanel(0);
    ProgramDisplayViews::LayerPanel *panelB = ProgramDisplayViews::layerPanel(1);
    ProgramDisplayViews::setLayerPanel(0, nullptr);
    ProgramDisplayViews::setLayerPanel(1, nullptr);
    if (!Ver_2_Module::ParV[0])
        Ver_2_Module::Load_X6_Parameters();
    Declaration_Module::EVL_EDIT.INITIALIZE();
    for (auto _ : state)
        Declaration_Module::EVL_EDIT.Display_Sound();
    ProgramDisplayViews::setLayerPanel(0, panelA);
    ProgramDisplayViews::setLayerPanel(1, panelB);
}
BENCHMARK(BM_DisplaySound_RecordsOnly)->Unit(benchmark::kMicrosecond);

// The real layer panels of the main window; withPaint adds the window's repaint that the event
// loop does afterwards.
void displayOnPanels(benchmark::State &state, bool withPaint)
{
    if (!offscreenEditor()) {
        state.SkipWithError("the program did not start");
        return;
    }
    Declaration_Module::EVL_EDIT.INITIALIZE();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        Declaration_Module::EVL_EDIT.Display_Sound();
        if (withPaint) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } else {
            state.PauseTiming();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            state.ResumeTiming();
        }
    }
}

void BM_DisplaySound_LayerPanels(benchmark::State &state) { displayOnPanels(state, false); }
BENCHMARK(BM_DisplaySound_LayerPanels)->Unit(benchmark::kMillisecond);

void BM_DisplaySound_LayerPanelsAndRepaint(benchmark::State &state) { displayOnPanels(state, true); }
BENCHMARK(BM_DisplaySound_LayerPanelsAndRepaint)->Unit(benchmark::kMillisecond);

// One expanded list row, as a bank list paints it on every paint of the cell.
void BM_ExpandedRow(benchmark::State &state)
{
    EnsureApp();
    V2_program p;
    p.INITIALIZE();
    QImage target(320, 48, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&target);
    for (auto _ : state)
        ProgramRows::ROW_DRAW_exp(p, false, 0, 5, g, target.rect(), 24);
}
BENCHMARK(BM_ExpandedRow)->Unit(benchmark::kMicrosecond);

} // namespace
