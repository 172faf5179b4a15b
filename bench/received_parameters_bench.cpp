// Draining the received-parameter queue: 1000 NRPN pairs from an instrument knob and a few
// switches, applied to the edit buffer in one run of the 10 ms parameter timer's action.
#include <benchmark/benchmark.h>

#include "app/core/Declaration_Module.h"
#include "midi/MIDI_Module_Receive.h"
#include "midi/ReceivedParameters.h"
#include "midi/SingleShotTimer.h"
#include "model/V2_program.h"
#include "model/Ver_2_Module.h"

#include <QCoreApplication>

#include <memory>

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

void BM_DrainThousandPairs(benchmark::State &state)
{
    Ver_2_Module::Load_X6_Parameters();
    Declaration_Module::EVL_EDIT.INITIALIZE();
    ReceivedParameters service(std::make_unique<IdleTimer>());
    // A sweep over a handful of parameters of both layers, as a knob turn and its neighbours send.
    const int numbers[] = {int(Ver_2_Module::ParV[11]->NRPN), int(Ver_2_Module::ParV[12]->NRPN),
                           int(Ver_2_Module::ParV[1035]->NRPN), 0};
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 1000; ++i)
            MIDI_Module::PRMC.Add(numbers[i % 4], i % 128);
        MIDI_Module::PAR_ON = MIDI_Module::PairsQueued;
        state.ResumeTiming();
        service.PArMIDITimer_Action();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DrainThousandPairs)->Unit(benchmark::kMicrosecond);

} // namespace
