/*
 * Opens the sequencer windows, making them when needed, and refreshes the poly window's track view
 * while it is open.
 */
#include "app/AppSequencerWindows.h"

#include "sequencer/SeqEditCon.h"
#include "sequencer/SeqGATE.h"
#include "sequencer/SqS_Surface_Control.h"
#include "sequencer/seqPOLY.h"

void AppSequencerWindows::ShowGatedSequencer(Layer layer) { SeqGATE::instance()->ShowMe(layer); }

void AppSequencerWindows::ShowPolySequencer(Layer layer) { seqPOLY::instance()->ShowMe(layer); }

void AppSequencerWindows::PolySequenceReceived(Layer layer)
{
    seqPOLY *w = seqPOLY::existing();
    // A received sequence reloads the poly window only if that window is showing the same layer; a
    // sequence for another layer leaves the window as it is.
    if (w && w->SeqPE()->Layer_ID == layer)
        w->SeqPE()->SetTracks();
}

void AppSequencerWindows::SetCurTrackButtons()
{
    if (seqPOLY *w = seqPOLY::existing())
        w->SeqPE()->SetCurTrackButtons();
}

void AppSequencerWindows::SetTracks()
{
    if (seqPOLY *w = seqPOLY::existing())
        w->SeqPE()->SetTracks();
}

void AppSequencerWindows::ShowStepsSelected()
{
    if (seqPOLY *w = seqPOLY::existing()) {
        SqS_Surface_Control *surface = w->SeqPE()->SqS_Surf();
        // The flag is set before the surface is rebuilt and redrawn, so both passes see the
        // selection.
        surface->HasStepsSelected = true;
        surface->SET_SURFACE();
        surface->D_R_A_W();
    }
}
