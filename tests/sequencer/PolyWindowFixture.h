#pragma once

#include "PolyFixture.h"

#include "app/AppProgramDisplayWindows.h"
#include "app/AppSequencerWindows.h"
#include "core/model/newUpdateModule_Sequencer.h"
#include "sequencer/seqPOLY.h"

#include <QCoreApplication>

// The poly sequencer window offscreen: both layers of the edit buffer in poly mode (sequencer
// type byte 1), the sequencer windows installed and its kept bounds forgotten; a window still
// open is closed afterwards.
class PolyWindowFixture : public PolyFixture
{
protected:
    void SetUp() override
    {
        PolyFixture::SetUp();
        edit().setByteAt(139, 1);
        edit().setByteAt(1163, 1);
        Sequen_Module::polyEditorState() = {};
    }
    void TearDown() override
    {
        closeWindow();
        PolyFixture::TearDown();
    }

    // Closes the window when it is open and deletes it.
    static void closeWindow()
    {
        if (seqPOLY *w = seqPOLY::existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The sequencer windows as the start-up installs them.
    AppSequencerWindows sequencerWindows;
    AppProgramDisplayWindows programDisplayWindows;
};
