#include "core/model/newUpdateModule.h"
#include "core/model/newUpdateModule_Sequencer.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"

namespace newUpdateModule {

UndoClass &UNDO_PARAM() { return session().undo; }

void ShowSequencer(Layer layer)
{
    const auto &show = Declaration_Module::EVL_EDIT().isGated(layer) ? ShowGatedSequencer : ShowPolySequencer;
    if (show)
        show(layer);
}

} // namespace newUpdateModule
