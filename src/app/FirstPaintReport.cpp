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

QElapsedTimer &clock()
{
    static QElapsedTimer c;
    return c;
}

// Sees the first paint event of a main window or any widget in it. The report waits for the
// rest of that paint pass: a zero-time timer runs once the whole window has been painted and
// flushed.
class Watcher : public QObject
{
public:
    Watcher(bool quit, std::function<void()> closeMidi)
        : m_quit(quit)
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
        std::printf("first-paint %.1f\n", double(clock().nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        qApp->removeEventFilter(this);
        // The measuring run ends here: no question, no save, nothing written.
        if (!m_quit)
            return;
        if (m_closeMidi)
            m_closeMidi();
        ::_exit(0);
    }

    bool m_quit = false;
    std::function<void()> m_closeMidi;
    bool m_seen = false;
};

} // namespace

void startClock()
{
    if (!clock().isValid())
        clock().start();
}

void watch(QApplication &app, std::function<void()> closeMidi)
{
    if (!qEnvironmentVariableIsSet(Variable))
        return;
    startClock();
    app.installEventFilter(new Watcher(qgetenv(Variable) == "quit", std::move(closeMidi)));
}

} // namespace FirstPaintReport
