/*
 * Returns references to the running session's sequencer-window open flags.
 */
#include "core/app/Seqen_Module.h"

#include "core/app/Session.h"

namespace Seqen_Module {

bool &SeqWin_G_ON() { return session().sequencerWindows.SeqWin_G_ON; }
bool &SeqWin_P_ON() { return session().sequencerWindows.SeqWin_P_ON; }

} // namespace Seqen_Module
