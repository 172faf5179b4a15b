#include "sequencer/Sequen_Module.h"

#include "core/app/Seqen_Module.h"

namespace Sequen_Module {

PolyEditorHooks &polyEditor()
{
    static PolyEditorHooks hooks;
    return hooks;
}

void SetCurTrack(qint64 track)
{
    Cur_Track = track;
    if (!Seqen_Module::SeqWin_P_ON())
        return;
    const PolyEditorHooks &editor = polyEditor();
    if (editor.SetCurTrackButtons)
        editor.SetCurTrackButtons();
    if (editor.SetTracks)
        editor.SetTracks();
}

} // namespace Sequen_Module
