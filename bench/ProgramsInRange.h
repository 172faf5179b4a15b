#pragma once

#include "core/app/Declaration_Module.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"

#include <QByteArray>

// Fills the first `count` slots of user bank 1 with different programs whose every byte lies
// within its parameter's range, as the generator's benchmarks breed from.
inline void fillUserBankInRange(int count)
{
    if (!Ver_2_Module::ParV[0])
        Ver_2_Module::Load_X6_Parameters();
    for (int p = 0; p < count; ++p) {
        QByteArray image(ProgramLayout::ImageSize, '\0');
        for (int i = 0; i < ProgramLayout::ImageSize; ++i) {
            const auto &record = Ver_2_Module::ParV[size_t(i)];
            const qint64 min = record ? record->Min : 0;
            const qint64 max = record ? record->Max : 127;
            image[i] = char(max > min ? min + (i * 13 + p * 71) % (max - min + 1) : min);
        }
        Declaration_Module::V2_PROG()[0][size_t(p)].SetData(image);
    }
}
