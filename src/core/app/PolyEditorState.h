#pragma once

#include <QtGlobal>

#include <array>

// The poly sequencer editor's state of a run: its current track and step selection, and where
// its window was when it last closed.
namespace Sequen_Module {

struct PolyEditorState
{
    // The current track (0-5) of the poly sequencer editor; changed only through SetCurTrack.
    qint64 Cur_Track = 0;
    // The steps selected in the velocity lane (0-63 used).
    std::array<bool, 65> step_Selected{};
    // The poly sequencer window's position and size when it last closed, in screen pixels; all 0
    // until then. Kept for the run only.
    int SeqGP_Left = 0;
    int SeqGP_Top = 0;
    int SeqGP_Width = 0;
    int SeqGP_Height = 0;
};

// The running session's (session().polyEditor).
PolyEditorState &polyEditorState();
qint64 &Cur_Track();
std::array<bool, 65> &step_Selected();

} // namespace Sequen_Module
