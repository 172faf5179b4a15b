/*
 * Reaches the sequencer state through the session in use.
 */
#include "app/core/Declaration_Module_Sequencers.h"

#include "app/core/Session.h"

namespace Declaration_Module {

SequencerState &sequencers() { return session().sequencers; }

} // namespace Declaration_Module
