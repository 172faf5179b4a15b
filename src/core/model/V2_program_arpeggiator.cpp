/*
 * Turns a layer's arpeggiator on or off by writing its on/off byte, then reports the change.
 */
#include "core/model/ProgramServices.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

namespace {
constexpr qint64 ArpOnOffB = ProgramLayout::ArpOnOff + ProgramLayout::LayerSize;
} // namespace

void V2_program::SetArp(Layer layer, qint64 on)
{
    const qint64 index = layer == Layer::B ? ArpOnOffB : ProgramLayout::ArpOnOff;
    // Any nonzero value is stored as 1, but paramChange below gets the raw value.
    setByteAt(index, on != 0 ? 1 : 0);
    ProgramServices::paramChange(*this, index, on);
}
