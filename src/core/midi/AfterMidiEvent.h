#pragma once

#include <QString>

#include <functional>

// Work that must not run inside a MIDI input event: modal questions, dialogs and message boxes
// open a nested event loop, in which the next received message would be handled while the
// first is still half applied (and the applying flag would be cleared under it).
namespace ZUZ_MIDI_Module {

// Queues the work to run on the event loop right after the event being handled now. Without
// an application object (no event loop) it runs at once.
void runAfterEvent(std::function<void()> work);

// Runs the work now, unless the applying flag (Declarations::GONOT) is set: then it is queued
// with runAfterEvent.
void runWhenNotApplying(std::function<void()> work);

// Shows the text to the user (UserMessage), never inside the applying flag, and never in a box
// inside another such box: see ReceivedNotices. Notices of one kind are counted together; an
// empty kind is the text itself.
void tellUser(const QString &text, const QString &kind = QString());

} // namespace ZUZ_MIDI_Module
