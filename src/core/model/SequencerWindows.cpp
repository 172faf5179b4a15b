#include "core/model/SequencerWindows.h"

#include <utility>

namespace {

// The one set of sequencer windows, installed by the start-up (or by a test in place of them).
SequencerWindows *s_installed = nullptr;

} // namespace

SequencerWindows *SequencerWindows::installed() { return s_installed; }

SequencerWindows *SequencerWindows::install(SequencerWindows *windows) { return std::exchange(s_installed, windows); }
