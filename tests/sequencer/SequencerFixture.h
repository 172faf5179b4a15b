#pragma once

#include "core/model/EditFixture.h"

#include "app/AppProgramDisplayWindows.h"
#include "app/AppSequencerWindows.h"
#include "core/model/newUpdateModule_Sequencer.h"
#include "core/app/Declaration_Module_Sequencers.h"
#include "core/app/Prefer_Module.h"
#include "core/app/Seq_Module.h"
#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/QlbVirContPainter.h"
#include "core/app/Gate_Module.h"
#include "core/model/ProgramDisplayViews.h"
#include "core/model/Ver_2_Par_Module.h"
#include "core/model/SeqGateClass.h"
#include "core/model/newUpdateModule.h"
#include "sequencer/SeqCON.h"
#include "sequencer/SeqClass.h"
#include "sequencer/SeqGATE.h"

#include <QTest>

// The parameter table with the gated sequencer window's records, the step accessor, the window's
// hooks as the start-up installs them, and an edit buffer whose 128 step bytes are 0.
class SequencerFixture : public EditFixture
{
protected:
    static void SetUpTestSuite()
    {
        Back_Module::SetEditBack();
        Additions_Module::MakeKnobFilm();
        EditFixture::SetUpTestSuite();
    }

    void SetUp() override
    {
        EditFixture::SetUp();
        QlbVirContPainter::install();
        savedPrefs = Prefer_Module::Pref_Control();
        Prefer_Module::Pref_Control()[0] = 1;
        Declaration_Module::EVL_GATE() = std::make_unique<SeqGateClass>();
        Declaration_Module::sequencers() = {};
        Seq_Module::SeqGFunSeq() = 0;
        for (int i = 0; i < 64; ++i) {
            edit().setByteAt(140 + i, 0);
            edit().setByteAt(1164 + i, 0);
        }
        // Both layers gated.
        edit().setByteAt(139, 0);
        edit().setByteAt(1163, 0);
        SeqGATE::install();
    }

    void TearDown() override
    {
        if (SeqGATE *w = SeqGATE::existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Declaration_Module::EVL_GATE().reset();
        Declaration_Module::sequencers() = {};
        Prefer_Module::Pref_Control() = savedPrefs;
        EditFixture::TearDown();
    }

    // The window opened for a layer as the Sequencer menu opens it.
    SeqGATE *open(Layer layer)
    {
        newUpdateModule::ShowSequencer(layer);
        SeqGATE *w = SeqGATE::existing();
        EXPECT_NE(w, nullptr);
        return w;
    }

    // The step bytes of a layer, as 64 numbers.
    static QList<int> steps(Layer layer)
    {
        QList<int> list;
        for (int i = 0; i < 64; ++i)
            list << edit().byteAt(140 + 1024 * layerNumber(layer) + i);
        return list;
    }

    std::array<qint64, 21> savedPrefs{};
    // The sequencer windows as the start-up installs them.
    AppSequencerWindows sequencerWindows;
    AppProgramDisplayWindows programDisplayWindows;
};
