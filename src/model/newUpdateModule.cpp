/*
 * Hands out the session's undo store and opens a layer's gated or poly sequencer window, whichever
 * the edit buffer uses.
 */
#include "model/newUpdateModule.h"
#include "model/newUpdateModule_Sequencer.h"

#include "app/core/Declaration_Module.h"
#include "app/core/Session.h"

namespace newUpdateModule {

UndoClass &UNDO_PARAM() { return session().undo; }

void ShowSequencer(Layer layer)
{
    const auto &show = Declaration_Module::EVL_EDIT().isGated(layer) ? ShowGatedSequencer : ShowPolySequencer;
    if (show)
        show(layer);
}

} // namespace newUpdateModule
