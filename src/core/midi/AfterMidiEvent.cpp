/*
 * Holds back work that could open a nested event loop until the current MIDI input event ends.
 * runWhenNotApplying checks the applying flag and either runs the work at once or queues it
 * through runAfterEvent; tellUser sends notices along that path.
 */
#include "core/midi/AfterMidiEvent.h"

#include "core/app/Declarations.h"
#include "core/midi/ReceivedNotices.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace ZUZ_MIDI_Module {

void runAfterEvent(std::function<void()> work)
{
    if (!work)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        work();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

void runWhenNotApplying(std::function<void()> work)
{
    // The work is queued only while the flag is set; at any other time it runs before this call
    // returns.
    if (Declarations::GONOT())
        runAfterEvent(std::move(work));
    else if (work)
        work();
}

void tellUser(const QString &text, const QString &kind)
{
    runWhenNotApplying([text, kind] { ReceivedNotices::tell(text, kind); });
}

} // namespace ZUZ_MIDI_Module
