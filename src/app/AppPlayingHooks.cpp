/*
 * Forwards keyboard-playing displays to the status popup, which is handed the held timer service,
 * and to the V-Piano window's keys.
 */
#include "app/AppPlayingHooks.h"

#include "tools/StatWin.h"
#include "tools/VPiano.h"

void AppPlayingHooks::showStatus(const QString &text) { StatWin::ShowStatus(text, m_timers); }

void AppPlayingHooks::pianoNoteOn(qint64 note) { VPiano::showOutsideNote(note, true); }

void AppPlayingHooks::pianoNoteOff(qint64 note) { VPiano::showOutsideNote(note, false); }
