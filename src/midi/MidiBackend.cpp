/*
 * Defines the backend base class's defaulted virtual destructor out of line.
 */
#include "midi/MidiBackend.h"

MidiBackend::~MidiBackend() = default;
