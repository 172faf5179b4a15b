#pragma once

#include <chrono>

// How long the JACK tests wait at the most. Waits end as soon as what they wait for is there;
// a loaded machine running every test at once can be slow.
inline constexpr int PatienceMs = 20000;
inline constexpr std::chrono::milliseconds Patience(PatienceMs);

// How long a test waits for the real program in a process of its own: it starts in a debug build
// with sanitizers, on a machine that may be running every other test at once.
inline constexpr int ProgramPatienceMs = 120000;
