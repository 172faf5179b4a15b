#pragma once

#include <QString>

#include <functional>
#include <vector>

// The start-up: builds the global state in a fixed order before any window exists.
namespace App {

// One step of the start-up. A step that fails (returns false or throws) runs its fall-back,
// when it has one; without one, or when the fall-back fails too, the start-up stops there.
struct StartStep
{
    QString name;
    std::function<bool()> run;
    std::function<bool()> fallBack;
};

// The steps in their order. The MIDI connection comes last: from then on messages can arrive,
// and their handlers use everything made before.
std::vector<StartStep> startSteps();

// Which of the steps a run takes: all of them, all but the last (the MIDI connection), or only
// the last. The program shows its window between the two parts.
enum class Steps { All, BeforeMidi, Midi };

// Runs the steps. False when a step could not be completed: the user has been told which one
// (UserMessage) and the program should end without opening its window.
bool Event_Open(Steps which = Steps::All);

// Keyboard defaults, the two preferences files and the knob film strip (drawn in code).
void StartMeUp();

} // namespace App
