#include "core/model/Ver_2_Module.h"

#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Par_Module.h"

namespace Ver_2_Module {

std::array<std::unique_ptr<QlbVirCont>, ParVSlots> ParV;
std::array<qint64, PampSlots> PAMP{};
std::array<std::unique_ptr<QlbVirCont>, ParVSlots> GateV;

void Load_X6_Parameters(const std::function<void()> &mainStep)
{
    for (int i = 0; i < ProgramLayout::ImageSize; ++i)
        ParV[i] = std::make_unique<QlbVirCont>();

    Ver_2_Par_Module::ConstructPar(mainStep);

    // Ascending order: where several records carry one number, the highest index wins.
    PAMP.fill(0);
    for (int j = 0; j < ProgramLayout::ImageSize; ++j) {
        const qint64 nrpn = ParV[j]->NRPN;
        if (nrpn >= 0 && nrpn < PampSlots)
            PAMP[nrpn] = j;
    }
    // Every record without a number of its own carries 0 (layer A) or 2048 (layer B):
    // these numbers belong to the first record of each layer.
    PAMP[0] = 0;
    PAMP[ProgramLayout::ImageSize] = ProgramLayout::LayerSize;
}

qint64 PampAt(qint64 nrpn)
{
    if (nrpn < 0 || nrpn >= PampSlots)
        return 0;
    return PAMP[nrpn];
}

} // namespace Ver_2_Module
