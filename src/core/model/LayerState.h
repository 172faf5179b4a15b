#pragma once

#include "core/model/Layer.h"

#include <QtGlobal>

#include <array>

// What runs for one layer while the program runs: whether the layer's sequencer is switched on,
// and its play position as counted from the MIDI clock (F8) the instrument sends meanwhile.
struct LayerState
{
    // True while the layer's sequencer runs; set by the sequencer switch.
    bool running = false;
    // Clocks counted since the start or the last wrap.
    qint64 pos = 0;
    // The step of the last clock counted.
    qint64 tick = 0;
    // The step the play cursor showed last (-1: none yet since the start).
    qint64 shown = 0;
    // Panel group of the parameter last written to the layer.
    qint64 curParNo = 0;
};

// One LayerState a layer, indexed by Layer.
class LayerStates
{
public:
    LayerState &operator[](Layer layer) { return m_states[size_t(layerNumber(layer))]; }
    const LayerState &operator[](Layer layer) const { return m_states[size_t(layerNumber(layer))]; }

private:
    std::array<LayerState, 2> m_states{};
};
