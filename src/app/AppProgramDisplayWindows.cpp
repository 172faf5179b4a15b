/*
 * Reloads each sequencer or template window from the edit buffer through that window's own refresh
 * call, looking the window up anew each time.
 */
#include "app/AppProgramDisplayWindows.h"

#include "sequencer/SeqGATE.h"
#include "sequencer/seqPOLY.h"
#include "tools/TemplateWindow.h"

namespace {

// The template window of the kind shows the edit buffer's values of its target layer.
void updateTemplateWindow(int kind)
{
    if (TemplateWindow *w = TemplateWindow::existing(kind))
        w->UpdateControls();
}

} // namespace

void AppProgramDisplayWindows::gatedSequencer()
{
    if (SeqGATE *w = SeqGATE::existing())
        w->Sequencer_SetValue_All();
}

void AppProgramDisplayWindows::polySequencer()
{
    if (seqPOLY *w = seqPOLY::existing())
        w->Sequencer_SetValue_All();
}

// Each template entry names its window by a fixed kind number passed to TemplateWindow::existing;
// a mistaken number would refresh a different window or none at all.
void AppProgramDisplayWindows::templatePoly() { updateTemplateWindow(55); }

void AppProgramDisplayWindows::templateGated() { updateTemplateWindow(44); }

void AppProgramDisplayWindows::templateArp() { updateTemplateWindow(77); }

void AppProgramDisplayWindows::templateFilter() { updateTemplateWindow(66); }

void AppProgramDisplayWindows::templateFX() { updateTemplateWindow(99); }

void AppProgramDisplayWindows::templateLayer() { updateTemplateWindow(88); }
