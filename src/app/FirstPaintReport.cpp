#include "app/FirstPaintReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <unistd.h>

namespace FirstPaintReport {

namespace {

// Sees the first paint event of a main window or any widget in it. The report waits for the
// rest of that paint pass: a zero-time timer runs once the whole window has been painted and
// flushed.
class Watcher : public QObject
{
public:
    Watcher(const QElapsedTimer &started, bool quit, std::function<void()> closeMidi)
        : m_started(started)
        , m_quit(quit)
        , m_closeMidi(std::move(closeMidi))
    {
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        if (!qobject_cast<QMainWindow *>(static_cast<QWidget *>(object)->window()))
            return false;
        m_seen = true;
        QTimer::singleShot(0, this, [this] { report(); });
        return false;
    }

private:
    void report()
    {
        std::printf("first-paint %.1f\n", double(m_started.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        qApp->removeEventFilter(this);
        // The measuring run ends here: no question, no save, nothing written.
        if (!m_quit)
            return;
        if (m_closeMidi)
            m_closeMidi();
        ::_exit(0);
    }

    QElapsedTimer m_started;
    bool m_quit = false;
    std::function<void()> m_closeMidi;
    bool m_seen = false;
};

} // namespace

QElapsedTimer startClock()
{
    QElapsedTimer started;
    started.start();
    return started;
}

void watch(QApplication &app, QElapsedTimer started, std::function<void()> closeMidi)
{
    if (!qEnvironmentVariableIsSet(Variable))
        return;
    if (!started.isValid())
        started.start();
    app.installEventFilter(new Watcher(started, qgetenv(Variable) == "quit", std::move(closeMidi)));
}

} // namespace FirstPaintReport
