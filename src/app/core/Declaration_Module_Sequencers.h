#pragma once

#include <QtGlobal>

// The sequencer windows' shared state.
namespace Declaration_Module {

// How the gated sequencer's step strips edit on a drag: 0 the pressed step (sliders), 1 the step
// under the pointer (pen). Only the gated window's "MODE" pop-up sets it; not kept between runs.
inline qint64 GrMode = 0;
// True while the gated / poly "Sequencer Functions" window is open.
inline bool SeqGFun_Win = false;
inline bool SeqPFun_Win = false;

} // namespace Declaration_Module
