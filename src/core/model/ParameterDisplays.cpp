#include "core/model/ParameterDisplays.h"

namespace ParameterDisplays {

Hooks &hooks()
{
    static Hooks installed;
    return installed;
}

} // namespace ParameterDisplays
