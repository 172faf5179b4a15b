#pragma once

// The whole program against the simulated instrument on a private JACK server, as
// GatedJackFixture, but with both layers in poly mode: a 16-step sequence whose six tracks each
// hold their own notes, a rest and a tied step. Include only where the simulator and the JACK
// test server are there.
#include "GatedJackFixture.h"

#include "core/app/Seqen_Module.h"
#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "sequencer/MIDI_Module_Runner.h"
#include "sequencer/SeqEditCon.h"
#include "sequencer/SeqPFun.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/seqPOLY.h"

// Both layers poly, 16 steps; track t, step s: note 40 + 5 t + s mod 7 (layer B an octave up),
// velocity 60 + 2 s, step 3 a rest, step 5 tied to step 4; length bits on steps 0-15 of every
// track. The last two bytes do not travel.
inline QByteArray polyImage(const QByteArray &name)
{
    QByteArray image = InitialProgram::image();
    for (Layer layer : BothLayers) {
        const int offset = ProgramLayout::LayerSize * layerNumber(layer);
        image[offset + ProgramLayout::SequencerType] = 1;
        for (int t = 0; t < 6; ++t) {
            for (int s = 0; s < 64; ++s) {
                const int note = 40 + 5 * t + s % 7 + 12 * layerNumber(layer);
                const int velocity = s == 3 ? 0 : 60 + (s % 32) * 2;
                image[offset + 256 + 128 * t + s] = char(note + (s == 5 ? 128 : 0));
                image[offset + 256 + 128 * t + 64 + s] = char(velocity + (s < 16 ? 128 : 0));
            }
        }
    }
    image.replace(ProgramLayout::NameA, 20, name.leftJustified(20, ' ', true));
    image[2046] = image[2047] = 0;
    return image;
}

class PolyJackFixture : public GatedJackFixture
{
protected:
    QByteArray startImage() const override { return polyImage("Poly Steps"); }

    void TearDown() override
    {
        if (SeqPFun *f = SeqPFun::existing())
            f->close();
        if (seqPOLY *w = seqPOLY::existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 0, false);
        Ver_2_Module::Set_Sequencer_OnOff(Layer::B, 0, false);
        session().layers[Layer::A].shown = session().layers[Layer::B].shown = 0;
        if (Declaration_Module::EVL_SEQ) {
            Declaration_Module::EVL_SEQ->Track_E.fill(false);
            Declaration_Module::EVL_SEQ->SeqFunStart = Declaration_Module::EVL_SEQ->SeqFunEnd = 0;
        }
        GatedJackFixture::TearDown();
    }

    // The poly window opened from the Sequencer menu of the main window.
    seqPOLY *openPoly(Layer layer)
    {
        QAction *item = editor->menu()->item(layer == Layer::A ? QStringLiteral("ParametersSequencerA")
                                                        : QStringLiteral("ParametersSequencerB"));
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        item->trigger();
        seqPOLY *w = seqPOLY::existing();
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        EXPECT_EQ(w->SeqPE()->Layer_ID, layer);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }

    // The functions window opened by the editor's FUNCTIONS.
    SeqPFun *openFunctions(seqPOLY *w)
    {
        QlbBut *button = w->SeqPE()->SeqFunctions();
        click(button, button->rect().center());
        SeqPFun *f = SeqPFun::existing();
        EXPECT_NE(f, nullptr);
        return f;
    }

    // What reached the simulator up to now; the list is cleared.
    QList<QByteArray> received() { return receivedUntilNow(sim, PatienceMs); }

    static bool isEditDump(const QByteArray &m)
    {
        return m.size() > 4 && quint8(m.at(0)) == 0xF0 && Ver2Sysex::command(m) == Ver2Sysex::EditBufferDump;
    }
};
