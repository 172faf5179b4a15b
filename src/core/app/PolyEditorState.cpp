/*
 * Accessors returning references into the running session's poly sequencer editor state.
 */
#include "core/app/PolyEditorState.h"

#include "core/app/Session.h"

namespace Sequen_Module {

PolyEditorState &polyEditorState() { return session().polyEditor; }
qint64 &Cur_Track() { return session().polyEditor.Cur_Track; }
std::array<bool, 65> &step_Selected() { return session().polyEditor.step_Selected; }

} // namespace Sequen_Module
