#pragma once

#include "model/UndoClass.h"

namespace newUpdateModule {

// The one undo store of the edit buffer, for the whole run.
extern UndoClass UNDO_PARAM;

} // namespace newUpdateModule
