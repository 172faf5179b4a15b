/*
 * Reaches the session's undo store and opens a layer's sequencer editor. The editor is gated or
 * poly by the edit buffer's EVL_EDIT().isGated(layer), and nothing opens when no SequencerWindows
 * are installed.
 */
#include "core/model/newUpdateModule.h"
#include "core/model/newUpdateModule_Sequencer.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/model/SequencerWindows.h"

namespace newUpdateModule {

UndoClass &UNDO_PARAM() { return session().undo; }

void ShowSequencer(Layer layer)
{
    SequencerWindows *windows = SequencerWindows::installed();
    if (!windows)
        return;
    if (Declaration_Module::EVL_EDIT().isGated(layer))
        windows->ShowGatedSequencer(layer);
    else
        windows->ShowPolySequencer(layer);
}

} // namespace newUpdateModule
