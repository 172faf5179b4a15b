#include "core/midi/MissingSequencerQuiet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// ALSA's error.h declares its thread-local handler outside its own extern "C" block.
extern "C" {
#include <alsa/error.h>
}

namespace {

// The sequencer device is not there: no file (the usual case), or a file with no driver behind.
bool isMissingSequencer(const char *function, int err)
{
    const bool missing = err == ENOENT || err == ENODEV || err == ENXIO;
    return missing && function && std::strcmp(function, "snd_seq_hw_open") == 0;
}

} // namespace

MissingSequencerQuiet::MissingSequencerQuiet()
    : m_saved(snd_lib_error_set_local(&MissingSequencerQuiet::handle))
{
}

MissingSequencerQuiet::~MissingSequencerQuiet()
{
    snd_lib_error_set_local(m_saved);
}

void MissingSequencerQuiet::handle(const char *file, int line, const char *function, int err, const char *fmt, va_list arg)
{
    if (isMissingSequencer(function, err))
        return;
    // Printed as the ALSA library prints it without a handler of ours.
    std::fprintf(stderr, "ALSA lib %s:%i:(%s) ", file, line, function);
    std::vfprintf(stderr, fmt, arg);
    if (err)
        std::fprintf(stderr, ": %s", snd_strerror(err));
    std::fputc('\n', stderr);
}
