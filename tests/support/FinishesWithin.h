#pragma once

#include <QString>

#include <chrono>
#include <functional>

// Runs the call on a thread of its own and waits for it up to the deadline. A call still running
// then is taken to be blocked on the FIFO at `fifo` (a reader waiting for a writer): the FIFO's
// other end is opened to release it, and after it has returned the result is false.
bool finishesWithin(std::chrono::milliseconds deadline, const QString &fifo, const std::function<void()> &call);
