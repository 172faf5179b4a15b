/*
 * Builds the program's global state as a list of fifteen named steps, each a lambda that returns
 * whether it succeeded. Event_Open runs every step, all but the last, or only the last. Each step
 * runs through runGuarded, so a throw counts as a failure. On the first failure it tries the
 * step's fall-back, then names the step to the user and stops. The order carries dependencies: the
 * mouse-wheel default is set before StartMeUp reads the preferences, and the MIDI connection comes
 * last. StartMeUp is the body of the "preferences and knob film strip" step.
 */
#include "app/Startup.h"

#include "controls/YesNoBox.h"
#include "controls/Miscellinous.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Prefer_Module.h"
#include "core/app/Preferences_Module_Editor.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "editor/PGlobals_Module.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/OnLineRetry.h"
#include "core/midi/HeldCloseNotice.h"
#include "core/midi/PortSearch.h"
#include "core/midi/ReceivedParameters.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/model/SeqGateClass.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"
#include "phantom/FileH.h"
#include "sequencer/PolySeqClass.h"
#include "sequencer/SeqPolyClass.h"

#include <QtDebug>

#include <exception>

namespace App {

namespace {

// Turns every kind of failure into false: an empty action, a false result, or any exception, which
// is logged with the step's name. Event_Open therefore handles a throwing step and a failing step
// the same way.
bool runGuarded(const std::function<bool()> &action, const QString &name)
{
    if (!action)
        return false;
    try {
        return action();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Start-up step" << name << "failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << "Start-up step" << name << "failed";
    }
    return false;
}

} // namespace

// The list is built anew on each call. Every step here has an empty fall-back, so any failed step
// ends the start-up.
std::vector<StartStep> startSteps()
{
    return {
        {QStringLiteral("skin pictures"),
         [] {
             Back_Module::SetEditBack();
             // The step counts as done only when SetEditBack left the shared edit background
             // picture non-null.
             return !Back_Module::Shared().ParGBack.isNull();
         },
         {}},
        {QStringLiteral("undo store"),
         [] {
             // Assigning a fresh UndoClass first drops whatever an earlier run stored, and only
             // then is it constructed.
             newUpdateModule::UNDO_PARAM() = UndoClass();
             newUpdateModule::UNDO_PARAM().Constructor();
             return true;
         },
         {}},
        {QStringLiteral("poly sequencer view model"),
         [] {
             SeqX_Module::SEQ_EDIT = std::make_unique<PolySeqClass>();
             return true;
         },
         {}},
        {QStringLiteral("parameter table"),
         [] {
             // The global-settings table is the last step of the parameter table's construction.
             Ver_2_Module::Load_X6_Parameters(PGlobals_Module::ConstructMain);
             // The table counts as loaded when its first slot holds an object.
             return Ver_2_Module::ParV[0] != nullptr;
         },
         {}},
        {QStringLiteral("received parameter queue"),
         [] {
             // The NRPN decoder holds no parameter number yet, and no pair waits.
             MIDI_Module::ReceiveState &received = session().receive;
             received.PAR_MSB = MIDI_Module::NoNumber;
             received.PAR_LSB = MIDI_Module::NoNumber;
             received.PRMC.clear();
             // The decoder state is cleared before the handler is installed, so the first message
             // finds no leftover number or pair.
             ReceivedParameters::install();
             return true;
         },
         {}},
        {QStringLiteral("program drag manager"),
         [] {
             // Program drags that need a confirmation ask it through App::askYesNo.
             Miscellinous::makeDragManager(App::askYesNo);
             return true;
         },
         {}},
        {QStringLiteral("program library"),
         // Its category names are the ones every list and menu shows; its autosave file is read.
         [] {
             NewLibrary_Module::makeLibrary();
             // The library is looked up on every call, so the provider keeps working if the
             // library is made again. With no library, a negative category, or a category at or
             // past the label count, it gives an empty name: with two labels, category 2 gives "".
             V2_program::setCategoryNameProvider([](qint64 category) {
                 if (!NewLibrary_Module::PLIB() || category < 0
                     || category >= qint64(NewLibrary_Module::PLIB()->Cat_Label.size()))
                     return QString();
                 return NewLibrary_Module::PLIB()->Cat_Label[size_t(category)];
             });
             return true;
         },
         {}},
        {QStringLiteral("mouse-wheel default"),
         // Before the preferences are read, so 1 stays when the file does not give the step.
         [] {
             Prefer_Module::Pref_Control()[0] = 1;
             Declarations::MACX() = true;
             session().bankReceive.Receive_TYPE = -1;
             return true;
         },
         {}},
        {QStringLiteral("preferences and knob film strip"),
         [] {
             StartMeUp();
             // Success means StartMeUp left a non-null knob film image.
             return !Additions_Module::KnobFilmImage().isNull();
         },
         {}},
        {QStringLiteral("edit buffer"),
         [] {
             Declaration_Module::EVL_EDIT().INITIALIZE();
             // INITIALIZE runs first, and its own OK() decides whether the edit buffer step
             // succeeded.
             return Declaration_Module::EVL_EDIT().OK();
         },
         {}},
        {QStringLiteral("phantom banks"),
         [] {
             FileH::makeStore();
             // The step succeeds only if makeStore left a store behind FileH::PhC().
             return FileH::PhC() != nullptr;
         },
         {}},
        {QStringLiteral("poly sequence access"),
         [] {
             Declaration_Module::EVL_SEQ = std::make_unique<SeqPolyClass>();
             return true;
         },
         {}},
        {QStringLiteral("gated sequencer steps"),
         [] {
             Declaration_Module::EVL_GATE() = std::make_unique<SeqGateClass>();
             return true;
         },
         {}},
        {QStringLiteral("port search"),
         [] {
             // All three services share the Qt timer service.
             PortSearch::install(TimerService::qt());
             // And what asks the instrument again when a request of the run goes unanswered.
             OnLineRetry::install(TimerService::qt());
             // And what tells the user when a close held in JACK's library keeps MIDI away.
             HeldCloseNotice::install(TimerService::qt());
             return true;
         },
         {}},
        {QStringLiteral("MIDI connection"),
         [] {
             // It reports success whatever the connection does, so this last step never stops the
             // start-up by its result; only an exception can.
             MIDI_OSX_Module::Initialize_MIDI_OSX();
             return true;
         },
         {}},
    };
}

// With the fifteen steps, BeforeMidi runs steps 1 to 14 and Midi runs only step 15. All runs all
// fifteen, so the two parts together match one All run.
bool Event_Open(Steps which)
{
    std::vector<StartStep> steps = startSteps();
    if (which == Steps::BeforeMidi)
        steps.pop_back();
    else if (which == Steps::Midi)
        steps.erase(steps.begin(), steps.end() - 1);
    for (const StartStep &step : steps) {
        if (runGuarded(step.run, step.name)) {
            continue;
        }
        // The fall-back gets the same name, so its warning and the message both name the step.
        if (step.fallBack && runGuarded(step.fallBack, step.name))
            continue;
        // The steps after this one never run, and the caller gets false.
        UserMessage::show(QStringLiteral("Corvanel could not start: the %1 could not be set up.").arg(step.name));
        return false;
    }
    return true;
}

// The keyboard defaults are set before the files are read, so a value in the files replaces them
// and a missing one leaves them.
void StartMeUp()
{
    Key_Piano_Module::MIDIVolume() = 100;
    Key_Piano_Module::octave() = 48;
    // Reading cannot fail: a missing file or line leaves the value as it was.
    static_cast<void>(Preferences_Module::ReadWrite_INI(Preferences_Module::Access::Read));
    static_cast<void>(Preferences_Module::ReadWrite_PREF(Preferences_Module::Access::Read));
    // Set after both reads, so it is true when StartMeUp returns, whatever the files held.
    Declaration_Module::LIVEEDIT() = true;
    // Its frames are drawn as the knobs first show them.
    Additions_Module::PrepareKnobFilm();
}

} // namespace App
