/*
 * Runs the call through std::async so that the deadline can be waited on from the test's thread.
 */
#include "FinishesWithin.h"

#include <QFile>

#include <fcntl.h>
#include <future>
#include <unistd.h>

bool finishesWithin(std::chrono::milliseconds deadline, const QString &fifo, const std::function<void()> &call)
{
    auto running = std::async(std::launch::async, call);
    if (running.wait_for(deadline) == std::future_status::ready)
        return true;
    // With O_NONBLOCK, this open fails with -1 when no reader is waiting, instead of hanging.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    running.wait();
    if (fd >= 0)
        ::close(fd);
    return false;
}
