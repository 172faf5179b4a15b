/*
 * Gives callers the running session's sequencer window state by reference.
 */
#include "core/app/Declaration_Module_Sequencers.h"

#include "core/app/Session.h"

namespace Declaration_Module {

SequencerState &sequencers() { return session().sequencers; }

} // namespace Declaration_Module
