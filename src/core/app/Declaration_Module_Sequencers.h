#pragma once

#include <QtGlobal>

// The sequencer windows' shared state.
namespace Declaration_Module {

struct SequencerState
{
    // How the gated sequencer's step strips edit on a drag: 0 the pressed step (sliders), 1 the
    // step under the pointer (pen). Only the gated window's "MODE" pop-up sets it; not kept
    // between runs.
    qint64 GrMode = 0;
    // True while the gated / poly "Sequencer Functions" window is open.
    bool SeqGFun_Win = false;
    bool SeqPFun_Win = false;
};
// The running session's (session().sequencers); `sequencers() = {}` puts it back to its start
// values.
SequencerState &sequencers();

} // namespace Declaration_Module
