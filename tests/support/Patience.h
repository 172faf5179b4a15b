#pragma once

#include "Sanitized.h"

#include <chrono>

// How long the JACK tests wait at the most. Waits end as soon as what they wait for is there;
// a loaded machine running every test at once can be slow.
inline constexpr int PatienceMs = 20000;
inline constexpr std::chrono::milliseconds Patience(PatienceMs);

// How long a test waits for the real program in a process of its own: it starts in a debug build
// with sanitizers, on a machine that may be running every other test at once.
inline constexpr int ProgramPatienceMs = 120000;

// How soon after a quit or a termination signal the program has ended. A release build ends within
// a second, as a desktop that is shutting down waits for it (the quit benchmark times it). What
// the sanitized build's tests tell apart is a program that ends by itself from one that waits for
// something (a box's answer, a reply): it saves six files on the way out, each synced to disk, and
// on a loaded machine those syncs were seen to take five to fifteen seconds.
inline constexpr int EndsWithinMs = Sanitized ? 20000 : 1000;
