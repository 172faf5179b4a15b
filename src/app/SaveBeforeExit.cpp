#include "app/SaveBeforeExit.h"

#include "app/TerminationSignals.h"
#include "app/WindowSession.h"
#include "core/midi/ClientCloser.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

// The one that saves at an exit; exit()'s handlers take no argument.
// Process-wide: what std::atexit's handler reaches.
std::atomic<SaveBeforeExit *> armed{nullptr};

} // namespace

SaveBeforeExit::SaveBeforeExit()
    : m_thread(std::this_thread::get_id())
{
    // Registered once for the process, after the start-up's first use of what the save needs:
    // exit() runs its handlers in the reverse order of their registration, C++'s static objects'
    // destructors among them, so whatever was made before is still whole when this one saves.
    static const bool registered = std::atexit(onExit) == 0;
    if (registered)
        armed = this;
}

SaveBeforeExit::~SaveBeforeExit()
{
    SaveBeforeExit *self = this;
    armed.compare_exchange_strong(self, nullptr);
}

void SaveBeforeExit::onExit()
{
    SaveBeforeExit *self = armed.exchange(nullptr);
    if (!self || std::this_thread::get_id() != self->m_thread)
        return;
    // The save-all without asking; nothing when the quit saved already. What could not be
    // saved goes to standard error.
    (void)App::onTerminationSignal();
    if (SingleInstance *instance = App::windowSession().instance)
        instance->release();
    std::fflush(nullptr);
    // A MIDI client whose close the service still holds is left to it: the process ends here
    // rather than run its library's clean-up beside that close, with the display's end's
    // status. Else exit() goes on.
    if (ClientCloser::stillClosing())
        ::_exit(1);
}
