#include "model/ProgramServices.h"
#include "model/ProgramLayout.h"
#include "model/V2_program.h"

namespace {
constexpr qint64 ArpOnOffB = ProgramLayout::ArpOnOff + ProgramLayout::LayerSize;
} // namespace

void V2_program::SetArp(qint64 layer, qint64 on)
{
    // One rule picks the layer for both the byte and the parameter change, so a layer number
    // other than 0 or 1 cannot send a layer-A byte down the layer-B path.
    const qint64 index = layer != 0 ? ArpOnOffB : ProgramLayout::ArpOnOff;
    setByteAt(index, on != 0 ? 1 : 0);
    ProgramServices::paramChange(*this, index, on);
}
