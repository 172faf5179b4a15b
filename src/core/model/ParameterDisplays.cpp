#include "core/model/ParameterDisplays.h"

#include "core/app/Session.h"

namespace ParameterDisplays {

Hooks &hooks() { return session().parameterDisplays; }

} // namespace ParameterDisplays
