#pragma once

#include "core/app/Declaration_Module.h"
#include "controls/QlbVirContPainter.h"
#include "core/model/MorpherModule.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"
#include "support/MessageCapture.h"
#include "support/ProgramImages.h"
#include "support/TempFolders.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <gtest/gtest.h>

// The bank store filled with programs whose parameters all lie in their ranges and differ from
// slot to slot: an even program holds every parameter near its least value (Min + bank), an
// odd one near its largest (Max - bank), so the steps between an even and an odd program all
// differ; each is named "Bank b Prog p". The parameter table is loaded and the MIDI output
// recorded.
class MorpherFixture : public ::testing::Test
{
protected:
    static QByteArray slotImage(int bank, int program)
    {
        QByteArray image(ProgramLayout::ImageSize, 0);
        for (int i = 0; i < ProgramLayout::ImageSize; ++i) {
            const auto &record = Ver_2_Module::ParV[size_t(i)];
            if (!record)
                continue;
            qint64 value = program % 2 == 0 ? std::min(record->Min + bank, record->Max)
                                            : std::max(record->Max - bank, record->Min);
            if (record->Min > record->Max)
                value = record->Min; // where the range is upside down every step ends on Min
            image[i] = char(value & 0xFF);
        }
        image.replace(ProgramLayout::NameA, ProgramLayout::NameLength,
                      QStringLiteral("Bank %1 Prog %2").arg(bank).arg(program).toLatin1().leftJustified(ProgramLayout::NameLength, ' '));
        image[ProgramLayout::CategoryByte] = 3;
        return image;
    }

    void SetUp() override
    {
        QlbVirContPainter::install();
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(slotImage(b, p));
        Declaration_Module::EVL_EDIT().INITIALIZE();
        for (auto &step : MorpherModule::Morphers())
            step = V2_program();
        MIDI_Module::setOutput(&output);
    }

    void TearDown() override { MIDI_Module::setOutput(nullptr); }

    // Which step each dump sent since the last call carried (-1: none of them).
    QList<int> stepsSent()
    {
        QList<int> steps;
        const QByteArray bytes = output.bytes();
        output.clear();
        qsizetype from = 0;
        while ((from = bytes.indexOf(char(0xF0), from)) >= 0) {
            const qsizetype end = bytes.indexOf(char(0xF7), from);
            if (end < 0)
                break;
            const QByteArray message = bytes.mid(from, end - from + 1);
            int found = -1;
            for (int s = 0; s < MorpherModule::MorphSteps && found < 0; ++s) {
                if (message == ZZZZZ::Format_V2_program_Edit(MorpherModule::Morphers()[size_t(s)]))
                    found = s;
            }
            steps << found;
            from = end + 1;
        }
        return steps;
    }

    TempFolders folders;
    MessageCapture messages;
    RecordingMidiOutput output;
};
