#pragma once

#include <QString>
#include <QtGlobal>

#include "core/app/CallbackList.h"
#include "core/app/Installed.h"
#include "core/app/Registration.h"
#include "core/model/Layer.h"
#include "core/model/ProgramLayout.h"

#include <functional>

// Editor switches that are not bytes of the program image: the layer being edited, each layer's
// step sequencer and layer synchronisation. Where the instrument must follow, they send the NRPN
// of its panel switch: 164 / 2212 sequencer A / B on-off, 4190 the layer being edited.
namespace Ver_2_Module {

inline constexpr int NrpnSequencerA = 164;
inline constexpr int NrpnSequencerB = 2212;
// The arpeggiator on/off bytes of the two layers and their NRPNs.
inline constexpr int ArpByteA = ProgramLayout::ArpOnOff;
inline constexpr int ArpByteB = ProgramLayout::LayerSize + ProgramLayout::ArpOnOff;
inline constexpr int NrpnArpA = 172;
inline constexpr int NrpnArpB = 2220;
inline constexpr int NrpnCurrentLayer = 4190;

struct Switches
{
    // The layer being edited.
    Layer Cur_Layer = Layer::A;
    // Layer synchronisation from the header strip or the group menu, and from an X-Y pad; at
    // most one of them is true. While either is, an edit of one layer is written into both.
    bool PAR_SYNC = false;
    bool PadLayer_SYNC = false;
};

// The running session's (session().switches).
Layer &Cur_Layer();
bool &PAR_SYNC();
bool &PadLayer_SYNC();

// Selects the layer being edited (also the edit buffer's EditB_ON); with send, the
// instrument follows (NRPN 4190, value 0 A, 1 B).
void Set_Current_Layer(Layer layer, bool send);

// "Layer A" / "Layer B".
QString LayerName(Layer layer);

// Switches a layer's sequencer on (state not 0) or off.
// Switching it on switches the layer's arpeggiator off, without sending that.
void Set_Sequencer_OnOff(Layer layer, qint64 state, bool send);

// Writes a layer's arpeggiator on/off byte in the edit buffer; sends nothing.
void Set_Arp_OnOff(Layer layer, qint64 value);

// The on/off commands of the menus and the digit keys, on the edit buffer.
// Each writes and sends directly: no undo step, no copy into the other layer.
// The sequencer goes to 1 when its state is 0, else to 0, through Set_Sequencer_OnOff with
// sending on. The arpeggiator byte goes to 0 when it is above 0, else to 1, shown on its
// control (SetParamChange_A / _B) and sent as its NRPN; the sequencer stays as it is.
void toggleSequencer(Layer layer);
void toggleArpeggiator(Layer layer);

void set_PAR_SYNC(bool on);
void set_PAD_SYNC(bool on);

// What the windows and the sequencer clock do when a switch changes. The start-up installs the
// program's once; while none are installed a switch changes only the edit buffer and what it sends.
class SwitchHooks
{
public:
    virtual ~SwitchHooks() = default;

    // The A/B selector of the layer display group shows the layer.
    virtual void showCurrentLayer(Layer layer) = 0;
    // The sequencer button of the layer's sequencer group shows the state.
    virtual void showSequencerButton(Layer layer, qint64 state) = 0;
    // The layer's clock runner starts from position 0, or stops at position 0.
    virtual void startRunner(Layer layer) = 0;
    virtual void stopRunner(Layer layer) = 0;

    // The installed hooks, the running session's (session().switchHooks), or nullptr.
    static SwitchHooks *installed();
    // Installs hooks (nullptr: none) and returns the ones installed before.
    static SwitchHooks *install(SwitchHooks *hooks);
};

// Switch hooks installed for as long as it lives (the ones before are put back after).
using SwitchHooksInstallation = Installed<SwitchHooks, &SwitchHooks::install, &SwitchHooks::installed>;

// The sync check boxes (X-Y pad windows, genetics and morpher pads, header strip) show
// PadLayer_SYNC and PAR_SYNC: each registers its refresh as it is made, for as long as it holds
// the registration. Every refresh registered runs, in the order they registered, when a sync
// switch changes.
[[nodiscard]] Registration addSyncBoxes(std::function<void()> refresh);
// Whether any sync check boxes are registered.
bool hasSyncBoxes();

// The registered sync check boxes. The running session's (session().switchFollowers).
struct SwitchFollowers
{
    CallbackList<> syncBoxes;
};

} // namespace Ver_2_Module
