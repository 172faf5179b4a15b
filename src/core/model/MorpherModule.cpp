#include "core/model/MorpherModule.h"

#include "core/app/Session.h"

namespace MorpherModule {

// The morph steps of a session.
struct Steps
{
    std::array<V2_program, MorpherSlots> Morphers;
};

std::array<V2_program, MorpherSlots> &Morphers()
{
    std::shared_ptr<Steps> &held = session().morphSteps;
    if (!held)
        held = std::make_shared<Steps>();
    return held->Morphers;
}

} // namespace MorpherModule
