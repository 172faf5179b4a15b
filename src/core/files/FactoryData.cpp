/*
 * Builds the factory-data resource once: one initialized program's image is repeated for every
 * user slot, wrapped in the all-banks frame, and kept in a function-local static for the rest of
 * the run.
 */
#include "core/files/FactoryData.h"

#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

namespace FactoryData {

namespace {

QByteArray build()
{
    V2_program initial;
    initial.INITIALIZE();
    const QByteArray image = initial.getData();
    QByteArray payload;
    payload.reserve(ZUZ_FileL_Module::AllBanksBytes);
    // One copy per slot, so the payload is UserBanks times ProgramsPerBank images long.
    for (int slot = 0; slot < ProgramLayout::UserBanks * ProgramLayout::ProgramsPerBank; ++slot)
        payload.append(image);
    return ZUZ_FileL_Module::AllBanksFrame(payload);
}

} // namespace

const QByteArray &resourceText()
{
    static const QByteArray text = build();
    return text;
}

} // namespace FactoryData
