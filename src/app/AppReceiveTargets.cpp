/*
 * Hands each event of the receive path to the window or module that shows it or acts on it. Most
 * entries look their window up at each call and do nothing without it. SetOffLine makes the MIDI
 * setup window when needed, and the runner and request entries go straight to the MIDI module.
 */
#include "app/AppReceiveTargets.h"

#include "controls/MIDIIndicator.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "editor/EditX.h"
#include "editor/MIDI_IO.h"
#include "editor/TopFrame.h"
#include "sequencer/MIDI_Module_Runner.h"
#include "sequencer/SeqEdit.h"
#include "tools/VPiano.h"

namespace {

// The indicator of the main window's header strip, or nullptr while there is none.
MIDIIndicator *mainIndicator()
{
    EditX *main = EditX::existing();
    // The header strip is taken by cast, so a main window whose strip is of another kind counts as
    // having none.
    TopFrame *strip = main ? qobject_cast<TopFrame *>(main->DSPL()) : nullptr;
    return strip ? strip->M_INDI() : nullptr;
}

} // namespace

void AppReceiveTargets::Trigger_IN()
{
    if (MIDIIndicator *lamps = mainIndicator())
        lamps->Trigger_IN();
}

void AppReceiveTargets::Trigger_KBD()
{
    if (MIDIIndicator *lamps = mainIndicator())
        lamps->Trigger_KBD();
}

void AppReceiveTargets::NoteON(int note) { VPiano::showOutsideNote(note, true); }

void AppReceiveTargets::NoteOFF(int note) { VPiano::showOutsideNote(note, false); }

// The controller keyboard's notes show on the same keys.
void AppReceiveTargets::NoteON_R(int note) { VPiano::showOutsideNote(note, true); }

void AppReceiveTargets::NoteOFF_R(int note) { VPiano::showOutsideNote(note, false); }

void AppReceiveTargets::ChangeByKey(int note)
{
    if (SeqEdit *window = SeqEdit::existing())
        window->ChangeByKey(note);
}

void AppReceiveTargets::Runner_RUN_A() { MIDI_Module::Runner_RUN_A(); }

void AppReceiveTargets::Runner_RUN_B() { MIDI_Module::Runner_RUN_B(); }

void AppReceiveTargets::SetOffLine() { MIDI_IO::instance()->SetOffLine(); }

void AppReceiveTargets::Dump_Request(int type, int bank, int program)
{
    (void)ZUZ_MIDI_Module::Dump_Request(type, bank, program);
}

void AppReceiveTargets::ShowOnLine()
{
    // The main window's displays update only while it exists, but the MIDI setup window's static
    // update runs either way.
    if (EditX *main = EditX::existing())
        main->showOnLine();
    MIDI_IO::showOnLine();
}
