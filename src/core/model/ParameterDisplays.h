#pragma once

#include <QtGlobal>

#include <optional>

#include "core/app/Installed.h"
#include "core/model/Layer.h"

// What a single parameter change shows outside the program object: the layer panels of the main
// window, the arpeggiator editor and the gated sequencer window. The start-up installs the
// program's displays once; while none are installed a change shows nowhere. Nothing here sends
// anything.
namespace ParameterDisplays {

class Panels
{
public:
    virtual ~Panels() = default;

    // Group panel `group` of the layer's edit panel shows the value on the control of
    // `index` (its record's setValueNS) and repaints it. A parameter without a control on a
    // panel shows nowhere.
    virtual void groupSetValue(Layer layer, qint64 group, qint64 index, qint64 value) = 0;
    // The envelope editor of group 2, 3 or 4 of the layer's edit panel sets one stage
    // (0 attack, 1 decay, 2 sustain, 3 release).
    virtual void envelopeSetValue(Layer layer, qint64 group, qint64 stage, qint64 value) = 0;
    // The key-zone strip of the layer display (on the layer-B panel) shows low..high.
    virtual void keyZone(qint64 low, qint64 high) = 0;
    // The layer's sequencer group redraws itself whole for the sequencer type.
    virtual void sequencerGroupRedraw(Layer layer) = 0;
    // The arpeggiator editor window shows a value (asked only while it is open).
    virtual void arpEditSetValue(qint64 index, qint64 value) = 0;

    // The gated sequencer window (asked only while Seqen_Module::SeqWin_G_ON): the layer it
    // shows (none while no window is there), a value on one of its panels (11 clock, 90-93
    // track destinations, 94 mode), and a step slider that reads its step again from the edit
    // buffer.
    virtual std::optional<Layer> gatedWindowLayer() = 0;
    virtual void gatedPanelSetValue(qint64 panel, qint64 index, qint64 value) = 0;
    virtual void gatedSetSeqSlider(Layer layer, qint64 track, qint64 step) = 0;

    // The installed displays, the running session's (session().parameterDisplays), or nullptr.
    static Panels *installed();
    // Installs displays (nullptr: none) and returns the ones installed before.
    static Panels *install(Panels *panels);
};

// Displays installed for as long as it lives (the ones before are put back after).
using PanelsInstallation = Installed<Panels, &Panels::install, &Panels::installed>;

} // namespace ParameterDisplays
