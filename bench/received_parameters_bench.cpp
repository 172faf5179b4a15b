// Draining the received-parameter queue: 1000 NRPN pairs from an instrument knob and a few
// switches, applied to the edit buffer in one run of the 10 ms parameter timer's action; on the
// model alone, and in the program with its main window and real layer panels.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "OffscreenEditor.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/ReceivedParameters.h"
#include "core/midi/SingleShotTimer.h"
#include "core/model/ParameterDisplays.h"
#include "core/model/ProgramDisplayViews.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <memory>
#include <utility>

namespace {

// Never fires by itself: the benchmark runs the action directly.
class IdleTimer : public SingleShotTimer
{
public:
    void start(int) override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

private:
    bool m_active = false;
};

// A sweep over a handful of parameters of both layers, as a knob turn and its neighbours send.
void queueThousandPairs()
{
    const int numbers[] = {int(Ver_2_Module::ParV[11]->NRPN), int(Ver_2_Module::ParV[12]->NRPN),
                           int(Ver_2_Module::ParV[1035]->NRPN), 0};
    for (int i = 0; i < 1000; ++i)
        session().receive.PRMC.Add(numbers[i % 4], i % 128);
    session().receive.PAR_ON = MIDI_Module::PairsQueued;
}

void BM_DrainThousandPairs(benchmark::State &state)
{
    // The model alone: no panel shows anything.
    ProgramDisplayViews::Registry &views = *session().displayViews;
    const auto panels = std::exchange(views.panels, {});
    ParameterDisplays::Panels *const displays = ParameterDisplays::Panels::install(nullptr);
    if (!Ver_2_Module::ParV[0])
        Ver_2_Module::Load_X6_Parameters();
    Declaration_Module::EVL_EDIT().INITIALIZE();
    {
        ReceivedParameters service(std::make_unique<IdleTimer>());
        for (auto _ : state) {
            state.PauseTiming();
            queueThousandPairs();
            state.ResumeTiming();
            service.PArMIDITimer_Action();
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    ParameterDisplays::Panels::install(displays);
    views.panels = panels;
}
BENCHMARK(BM_DrainThousandPairs)->Unit(benchmark::kMicrosecond);

// The program's own service with the main window open on the voice view: every applied pair
// also paints its record into its group panel's picture. withPaint adds the repaint of the
// window that the event loop does after the drain.
void drainWithPanels(benchmark::State &state, bool withPaint)
{
    EditX *window = offscreenEditor();
    ReceivedParameters *service = ReceivedParameters::instance();
    if (!window || !service) {
        state.SkipWithError("the program did not start");
        return;
    }
    Declaration_Module::EVL_EDIT().INITIALIZE();
    Declaration_Module::EVL_EDIT().Display_Sound();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        queueThousandPairs();
        state.ResumeTiming();
        service->PArMIDITimer_Action();
        if (withPaint)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        else {
            state.PauseTiming();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_DrainThousandPairs_Panels(benchmark::State &state) { drainWithPanels(state, false); }
BENCHMARK(BM_DrainThousandPairs_Panels)->Unit(benchmark::kMicrosecond);

void BM_DrainThousandPairs_PanelsAndRepaint(benchmark::State &state) { drainWithPanels(state, true); }
BENCHMARK(BM_DrainThousandPairs_PanelsAndRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv, [] { closeOffscreenEditor(); });
}
