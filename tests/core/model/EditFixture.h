#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <ostream>

#include "ProgramFixture.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Seqen_Module.h"
#include "core/model/CopyGroupClass.h"
#include "core/model/ModuleNew.h"
#include "core/model/VoiceClass.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "support/FakeParameterDisplays.h"

// The byte indexes first..last, for tables of the bytes an operation touches.
inline QList<int> span(int first, int last)
{
    QList<int> list;
    for (int i = first; i <= last; ++i)
        list.append(i);
    return list;
}

// Readable failure messages for texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// The edit buffer over a recognisable image, the parameter table, a recording MIDI output,
// and every display of a parameter change written into a log as one line per call.
class EditFixture : public ProgramFixture
{
protected:
    QStringList log;

    struct Nrpn
    {
        int number;
        int value;
        bool operator==(const Nrpn &) const = default;
    };

    static void SetUpTestSuite() { Ver_2_Module::Load_X6_Parameters(); }

    void SetUp() override
    {
        ProgramFixture::SetUp();
        resetGlobals();
        FakeParameterDisplays &h = parameterDisplays;
        h.onGroupSetValue = [this](Layer layer, qint64 group, qint64 index, qint64 v) {
            log << QStringLiteral("group %1 %2 %3 %4").arg(layerNumber(layer)).arg(group).arg(index).arg(v);
        };
        h.onEnvelopeSetValue = [this](Layer layer, qint64 group, qint64 stage, qint64 v) {
            log << QStringLiteral("envelope %1 %2 %3 %4").arg(layerNumber(layer)).arg(group).arg(stage).arg(v);
        };
        h.onKeyZone = [this](qint64 low, qint64 high) { log << QStringLiteral("zone %1 %2").arg(low).arg(high); };
        h.onSequencerGroupRedraw = [this](Layer layer) { log << QStringLiteral("sequencer group %1").arg(layerNumber(layer)); };
        h.onArpEditSetValue = [this](qint64 index, qint64 v) { log << QStringLiteral("arp editor %1 %2").arg(index).arg(v); };
        h.onGatedWindowLayer = [this] { return gatedWindowLayer; };
        h.onGatedPanelSetValue = [this](qint64 panel, qint64 index, qint64 v) {
            log << QStringLiteral("gated panel %1 %2 %3").arg(panel).arg(index).arg(v);
        };
        h.onGatedSetSeqSlider = [this](Layer layer, qint64 track, qint64 step) {
            log << QStringLiteral("gated slider %1 %2 %3").arg(layerNumber(layer)).arg(track).arg(step);
        };
    }

    void TearDown() override
    {
        resetGlobals();
        ProgramFixture::TearDown();
    }

    static void resetGlobals()
    {
        Declarations::GONOT() = false;
        Ver_2_Module::PAR_SYNC() = false;
        Ver_2_Module::PadLayer_SYNC() = false;
        ModuleNew::CurParNo(Layer::A) = 0;
        ModuleNew::CurParNo(Layer::B) = 0;
        Seqen_Module::SeqWin_G_ON() = false;
        Declaration_Module::ArpEdit_ON() = false;
        Declaration_Module::COPY_LAYER().reset();
        for (auto &slot : V2_FunctionsModule::GroupCopy())
            slot.reset();
    }

    // The layer the gated sequencer window shows; none while no window is open.
    std::optional<Layer> gatedWindowLayer = Layer::A;
    // Every display of a parameter change, each writing into the log; a test sets its own
    // function on an entry to show the change somewhere else.
    FakeParameterDisplays parameterDisplays;

    // The NRPNs in the recorded output: four controller packets each (99, 98, 6, 38).
    QList<Nrpn> sentNrpns() const
    {
        QList<Nrpn> list;
        const QList<QByteArray> &p = output.packets();
        for (qsizetype k = 0; k + 3 < p.size(); k += 4) {
            auto at = [&](qsizetype n) { return int(quint8(p[k + n].at(2))); };
            EXPECT_EQ(quint8(p[k].at(1)), 99);
            EXPECT_EQ(quint8(p[k + 3].at(1)), 38);
            list.append({at(0) * 128 + at(1), at(2) * 128 + at(3)});
        }
        EXPECT_EQ(p.size() % 4, 0) << "not only NRPNs were sent";
        return list;
    }

    // As image(), with layer B differing from layer A at every byte.
    static QByteArray twoLayers(int seed)
    {
        QByteArray b = image(seed);
        for (int i = 1024; i < b.size(); ++i)
            b[i] = char((b[i] + 101) & 0xFF);
        return b;
    }

    // The indexes where two images differ.
    static QList<int> changed(const QByteArray &before, const QByteArray &after)
    {
        QList<int> list;
        for (int i = 0; i < qMin(before.size(), after.size()); ++i) {
            if (before.at(i) != after.at(i))
                list.append(i);
        }
        return list;
    }

    static QList<int> range(int first, int last)
    {
        QList<int> list;
        for (int i = first; i <= last; ++i)
            list.append(i);
        return list;
    }

    static const QlbVirCont &par(int i) { return *Ver_2_Module::ParV[i]; }
};
