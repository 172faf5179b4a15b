#include "ReceivedParameters.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/Program_Module.h"
#include "core/midi/SingleShotTimer.h"
#include "core/model/ModuleNew.h"
#include "core/model/ProgramLayout.h"
#include "core/model/QlbVirCont.h"
#include "core/model/SequencerWindows.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"

#include <cstring>

namespace {

// Entry of layer A's unison mode, whose highest value the instrument reports.
constexpr int UnisonModeEntry = 124;
constexpr qint64 NrpnUnisonMaximum = 4191;
constexpr qint64 LastParameterNrpn = 4095;
constexpr int HighestBank = ProgramLayout::Banks - 1;
constexpr int HighestProgram = ProgramLayout::ProgramsPerBank - 1;
// A layer's poly sequence: six tracks of 128 bytes (notes, then velocities) from byte 256.
constexpr int PolySequenceStart = 256;
constexpr int PolySequenceSize = 768;

// Whether the layer's poly sequence differs between the two images.
bool polySequenceChanged(Layer layer, const QByteArray &before, const QByteArray &after)
{
    const int at = layerNumber(layer) * ProgramLayout::LayerSize + PolySequenceStart;
    if (before.size() < at + PolySequenceSize || after.size() < at + PolySequenceSize)
        return false;
    return std::memcmp(before.constData() + at, after.constData() + at, PolySequenceSize) != 0;
}

void loadSelectedSlot()
{
    const int bank = session().slot.Cur_SBn;
    const int program = session().slot.Cur_SPr;
    // The instrument has banks 0-7 of programs 0-127; other numbers leave the edit buffer as it was.
    if (bank < 0 || bank > HighestBank || program < 0 || program > HighestProgram)
        return;
    V2_program &edit = Declaration_Module::EVL_EDIT();
    edit.CopyFrom(Declaration_Module::V2_PROG()[bank][program]);
    edit.Display_Sound();
}

} // namespace

ReceivedParameters::ReceivedParameters(std::unique_ptr<SingleShotTimer> timer) : m_timer(std::move(timer))
{
    m_timer->onTimeout = [this] { PArMIDITimer_Action(); };
    MIDI_Module::setParameterTimer(m_timer.get());
}

ReceivedParameters::~ReceivedParameters()
{
    // The run's object goes with the last session, which is then no longer in use.
    if (hasSession() && session().receive.parameterTimer == m_timer.get())
        MIDI_Module::setParameterTimer(nullptr);
}

ReceivedParameters *ReceivedParameters::instance()
{
    return session().midiConnection.wiring.receivedParameters.get();
}

ReceivedParameters &ReceivedParameters::install()
{
    // Lives until the end of the run, like the receive path that arms its timer.
    std::shared_ptr<ReceivedParameters> &run = session().midiConnection.wiring.receivedParameters;
    if (!run)
        run = std::make_shared<ReceivedParameters>(std::make_unique<QtSingleShotTimer>());
    return *run;
}

void ReceivedParameters::PArMIDITimer_Action()
{
    MIDI_Module::ReceiveState &state = session().receive;
    const int work = state.PAR_ON;
    if (work == MIDI_Module::PairsQueued) {
        state.PAR_ON = MIDI_Module::NoWork;
        // The poly sequencer window follows the instrument's step changes once per drain, not
        // once per pair: a length change alone brings 64 of them.
        const QByteArray before = Declaration_Module::EVL_EDIT().image();
        {
            Declarations::ApplyingScope silent;
            // A setter may run the event loop; take each pair off the queue before applying it
            // so a pair that arrives meanwhile is appended behind, never applied twice.
            while (!state.PRMC.isEmpty()) {
                const qint64 number = state.PRMC.A(0);
                const qint64 value = state.PRMC.B(0);
                state.PRMC.Remove();
                FirePar(number, value);
            }
        }
        if (SequencerWindows *windows = SequencerWindows::installed()) {
            const QByteArray after = Declaration_Module::EVL_EDIT().image();
            for (Layer layer : BothLayers) {
                if (polySequenceChanged(layer, before, after))
                    windows->PolySequenceReceived(layer);
            }
        }
    } else if (work == MIDI_Module::SlotChanged) {
        state.PAR_ON = MIDI_Module::NoWork;
        loadSelectedSlot();
    }
    m_timer->stop();
}

void ReceivedParameters::FirePar(qint64 number, qint64 value)
{
    if (number == Ver_2_Module::NrpnSequencerA) {
        Ver_2_Module::Set_Sequencer_OnOff(Layer::A, value, false);
    } else if (number == Ver_2_Module::NrpnSequencerB) {
        Ver_2_Module::Set_Sequencer_OnOff(Layer::B, value, false);
    } else if (number >= 0 && number <= LastParameterNrpn) {
        // Looks the number up, clamps the value to the parameter's range, sends nothing.
        ModuleNew::ReceivedParamChange(number, value);
    } else if (number == Ver_2_Module::NrpnCurrentLayer) {
        // Only 0 (A) and 1 (B) name a layer; any other value is ignored.
        if (const std::optional<Layer> layer = layerFromNumber(value))
            Ver_2_Module::Set_Current_Layer(*layer, false);
    } else if (number == NrpnUnisonMaximum) {
        if (QlbVirCont *unison = Ver_2_Module::ParV[UnisonModeEntry].get())
            unison->Max = value != 0 ? 16 : 8;
    }
    // Any other number (the global parameters among them): nothing.
}
