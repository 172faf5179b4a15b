#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

#include "core/model/Layer.h"

class QlbVirCont;

// What a single parameter change shows outside the program object. The layer panels of the
// main window install their part when they are built, the start-up the arpeggiator editor's and
// the gated sequencer window's; a part left empty shows nothing. Nothing here sends anything.
namespace ParameterDisplays {

struct Hooks
{
    // Group panel `group` of the layer's edit panel shows the value on the control of
    // `index` (its record's setValueNS) and repaints it. A parameter without a control on a
    // panel shows nowhere.
    std::function<void(Layer layer, qint64 group, qint64 index, qint64 value)> groupSetValue;
    // The envelope editor of group 2, 3 or 4 of the layer's edit panel sets one stage
    // (0 attack, 1 decay, 2 sustain, 3 release).
    std::function<void(Layer layer, qint64 group, qint64 stage, qint64 value)> envelopeSetValue;
    // The key-zone strip of the layer display (on the layer-B panel) shows low..high.
    std::function<void(qint64 low, qint64 high)> keyZone;
    // The layer's sequencer group redraws itself whole for the sequencer type.
    std::function<void(Layer layer)> sequencerGroupRedraw;
    // The arpeggiator editor window shows a value (asked only while it is open).
    std::function<void(qint64 index, qint64 value)> arpEditSetValue;

    // The gated sequencer window (asked only while Seqen_Module::SeqWin_G_ON): the layer it
    // shows (none while no window is there), a value on one of its panels (11 clock, 90-93
    // track destinations, 94 mode), and a step slider that reads its step again from the edit
    // buffer.
    std::function<std::optional<Layer>()> gatedWindowLayer;
    std::function<void(qint64 panel, qint64 index, qint64 value)> gatedPanelSetValue;
    std::function<void(Layer layer, qint64 track, qint64 step)> gatedSetSeqSlider;
};

// The running session's (session().parameterDisplays).
Hooks &hooks();

} // namespace ParameterDisplays
