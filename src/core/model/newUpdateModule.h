#pragma once

#include "core/model/UndoClass.h"

namespace newUpdateModule {

// The one undo store of the edit buffer: the running session's (session().undo).
UndoClass &UNDO_PARAM();

} // namespace newUpdateModule
