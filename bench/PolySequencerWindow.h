#pragma once

// The poly sequencer window as the sequencer benchmarks open it: the edit buffer holding a poly
// sequence over all six tracks and 64 steps, the window opened for layer A through the same
// command as the menu's, laid out and shown.
#include <QByteArray>
#include <QCoreApplication>

#include <memory>

#include "app/AppSequencerWindows.h"
#include "core/model/newUpdateModule_Sequencer.h"
#include "core/app/Declaration_Module.h"
#include "controls/Back_Module.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"
#include "sequencer/PolySeqClass.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/seqPOLY.h"

// A program image with a poly sequence: in track t, step s holds note 40 + 3t + s mod 12 at
// velocity 60 + 10t; the first `tiedSteps` steps of every track carry the tie bit.
inline QByteArray polySequencerImage(int tiedSteps, int clockDivide = 0)
{
    QByteArray image(2048, '\0');
    image[ProgramLayout::SequencerType] = 1;
    image[ProgramLayout::ClockDivide] = char(clockDivide);
    for (int t = 0; t < 6; ++t)
        for (int s = 0; s < 64; ++s) {
            image[256 + 128 * t + s] = char(40 + 3 * t + s % 12);
            image[320 + 128 * t + s] = char((s < tiedSteps ? 128 : 0) + 60 + 10 * t);
        }
    return image;
}

// Puts the image into the edit buffer and opens the poly sequencer window on it; null when the
// window did not open.
inline seqPOLY *openPolySequencerWindow(const QByteArray &image)
{
    Back_Module::SetEditBack();
    if (!Ver_2_Module::ParV[0])
        Ver_2_Module::Load_X6_Parameters();
    Declaration_Module::EVL_EDIT().SetData(image);
    SeqX_Module::SEQ_EDIT = std::make_unique<PolySeqClass>();
    Declaration_Module::EVL_SEQ = std::make_unique<SeqPolyClass>();
    // The windows the start-up installs, as long as the Sequencer menu needs them.
    AppSequencerWindows sequencerWindows;
    newUpdateModule::ShowSequencer(Layer::A);
    seqPOLY *window = seqPOLY::existing();
    if (window)
        QCoreApplication::processEvents();
    return window;
}
