#pragma once

#include <cstdarg>

// While an object of this class lives, the ALSA library's own message that this machine has no
// sequencer (its device is missing) is not printed on this thread: the ALSA backend's probe meets
// it on every start without a sequencer, where falling back to JACK is normal. Every other ALSA
// message (a sequencer that is there but cannot be opened, ...) is printed as ALSA prints it.
// Only this thread's messages are concerned (ALSA's thread-local error handler, which ALSA uses
// while no process-wide handler was set), and the handler in place before is back once the
// object goes. Made and ended on one thread.
class MissingSequencerQuiet
{
public:
    MissingSequencerQuiet();
    ~MissingSequencerQuiet();
    MissingSequencerQuiet(const MissingSequencerQuiet &) = delete;
    MissingSequencerQuiet &operator=(const MissingSequencerQuiet &) = delete;

private:
    using Handler = void (*)(const char *file, int line, const char *function, int err, const char *fmt, va_list arg);
    static void handle(const char *file, int line, const char *function, int err, const char *fmt, va_list arg);

    Handler m_saved;
};
