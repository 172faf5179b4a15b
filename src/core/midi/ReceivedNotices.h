#pragma once

#include <QList>
#include <QString>

#include <functional>

// The boxes that received MIDI raises. A box is modal and runs its own event loop, in which the
// next received message is handled: a flood of bad messages would open a box inside each box
// until the stack runs out. So at most one such box is open at a time. While it is open, further
// notices of its kind are counted into it ("... and 4,999 more"); a notice of another kind waits,
// counted the same way, and is shown when the open box closes. Once a quit has saved everything
// (Additions_Module::QUITED) no box opens and notices are dropped.
class ReceivedNotices
{
public:
    struct Notice
    {
        QString kind;
        QString text;
        int more = 0;
    };

    // The boxes of a run, held by the session.
    struct Boxes
    {
        bool open = false;
        bool opening = false;
        Notice shown;
        QList<Notice> waiting; // one per kind, oldest first
        std::function<void(const QString &)> follower;
    };

    // Shows the text (through UserMessage) unless a box is open already; see above. `kind` groups
    // notices that are counted together; an empty kind is the text itself.
    static void tell(const QString &text, const QString &kind = QString());

    // True while a box of these notices is open.
    static bool isOpen();
    // The notices counted into the open box so far.
    static int more();
    // The open box's text with its count line.
    static QString openText();
    // "... and 4,999 more".
    static QString countLine(int more);

    // Whether the message now being shown is one of these notices. The message box handler asks
    // this once as it opens a box; the answer is cleared by asking.
    static bool takeOpening();
    // The open box follows the count: while it is open, this gets its text with the new count
    // line after each notice counted into it. An empty function for none.
    static void setCountFollower(std::function<void(const QString &text)> follower);

    // Back to the start state (tests).
    static void reset();
};
