/*
 * Keeps at most one received-MIDI notice box open. tell counts a notice into the open box when its
 * kind matches, keeps one counted entry per other kind in a waiting list, and otherwise shows a
 * box, then each waiting notice in turn as the one before closes. All state sits in the session's
 * Boxes, which the query methods read.
 */
#include "core/midi/ReceivedNotices.h"

#include "core/app/Additions_Module.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"

#include <QLocale>

namespace {

using Notice = ReceivedNotices::Notice;
using State = ReceivedNotices::Boxes;

State &state()
{
    return session().receivedNotices;
}

QString withCount(const Notice &notice)
{
    if (notice.more <= 0)
        return notice.text;
    return notice.text + QStringLiteral("\n\n") + ReceivedNotices::countLine(notice.more);
}

} // namespace

void ReceivedNotices::tell(const QString &text, const QString &kind)
{
    State &s = state();
    if (Additions_Module::QUITED())
        return;
    // An empty kind groups by the text itself, so identical messages are counted together.
    const QString key = kind.isEmpty() ? text : kind;
    if (s.open) {
        if (key == s.shown.kind) {
            ++s.shown.more;
            if (s.follower)
                s.follower(withCount(s.shown));
            return;
        }
        for (Notice &w : s.waiting) {
            if (w.kind == key) {
                ++w.more;
                return;
            }
        }
        s.waiting.append({key, text, 0});
        return;
    }

    s.shown = {key, text, 0};
    for (;;) {
        s.open = true;
        s.opening = true;
        // The box runs its own event loop, so tell calls made meanwhile land in the counting
        // branches above; opening stays set only across this call for takeOpening.
        UserMessage::show(withCount(s.shown));
        s.opening = false;
        s.open = false;
        // The follower belongs to the box that just closed, so it is dropped before the next box
        // opens.
        s.follower = nullptr;
        if (s.waiting.isEmpty() || Additions_Module::QUITED()) {
            s.waiting.clear();
            return;
        }
        s.shown = s.waiting.takeFirst();
    }
}

bool ReceivedNotices::isOpen()
{
    return state().open;
}

int ReceivedNotices::more()
{
    return state().open ? state().shown.more : 0;
}

QString ReceivedNotices::openText()
{
    return state().open ? withCount(state().shown) : QString();
}

QString ReceivedNotices::countLine(int more)
{
    // The English locale groups digits, so 4999 becomes "4,999".
    return QStringLiteral("... and %1 more").arg(QLocale(QLocale::English).toString(more));
}

bool ReceivedNotices::takeOpening()
{
    const bool opening = state().opening;
    state().opening = false;
    return opening;
}

void ReceivedNotices::setCountFollower(std::function<void(const QString &text)> follower)
{
    state().follower = std::move(follower);
}

void ReceivedNotices::reset()
{
    state() = State();
}
