#include "model/newUpdateModule.h"

namespace newUpdateModule {

UndoClass UNDO_PARAM;

} // namespace newUpdateModule
