/*
 * Tests the rules that Dynamic_Captions applies when the effect type record (base+115) or the
 * clock sync record (base+120) of a layer is shown. Layer A sits at base 0 and layer B at base
 * LayerSize. The fixture installs NotedShowing as the record services, and its ShowAgain records
 * every redraw together with the value text that SndValDes gives at that moment. Tests can thus
 * check which records are redrawn, in what order, and with which texts. The helpers showType and
 * showSync set a record's xValue and then call Dynamic_Captions with the same value, as displaying
 * a program does.
 */
#include "core/model/QlbVirCont.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_ValueTexts.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

using Ver_2_Module::ParV;

namespace {

// Records every time a record is shown again, with the value text it would show at that moment.
struct Shown {
    qint64 index;
    QString caption;
    QString valueText;
    bool visible;
};

class EffectCaptionsTest : public ::testing::Test {
protected:
    // The table is loaded again for each test, so captions and visibility changed by one test do
    // not carry over into the next.
    void SetUp() override
    {
        Ver_2_Module::Load_X6_Parameters();
        QlbVirCont::installServices(&services);
    }
    // Removing the services keeps later code from calling into this fixture after it is gone.
    void TearDown() override { QlbVirCont::installServices(nullptr); }

    // Records that draw nothing and note each showing of a record again.
    struct NotedShowing final : QlbVirContServices
    {
        explicit NotedShowing(EffectCaptionsTest &test) : test(test) {}
        // Returning no drawing means records draw nothing; only the ShowAgain calls are observed.
        std::unique_ptr<QlbVirContDrawing> MakeDrawing() const override { return nullptr; }
        void ShowAgain(QlbVirCont &r) const override
        {
            // The text is computed from the Param in force at the redraw, so a test can tell
            // whether the Param changed before or after the record was shown again.
            r.xCaption = Ver_2_Module::SndValDes(r.Param, r.xValue);
            test.shown.push_back({r.xIndex, r.Caption, r.xCaption, r.Visible});
        }
        EffectCaptionsTest &test;
    };

    // Dereferences without a check, so the record at i must exist.
    static QlbVirCont &par(qint64 i) { return *ParV[static_cast<std::size_t>(i)]; }

    // Shows the effect type on its record, as a displayed program does.
    static void showType(qint64 base, qint64 type)
    {
        // xValue is set before Dynamic_Captions, because the sync rule reads the type back from
        // this record.
        par(base + 115).xValue = type;
        par(base + 115).Dynamic_Captions(type);
    }
    static void showSync(qint64 base, qint64 sync)
    {
        par(base + 120).xValue = sync;
        par(base + 120).Dynamic_Captions(sync);
    }
    // Returns whether the sync rate knob 121 shows; the EXPECT fails if both knobs, or neither,
    // are visible.
    static bool rateShows(qint64 base)
    {
        EXPECT_NE(par(base + 118).Visible, par(base + 121).Visible) << "exactly one of the two knobs shows";
        return par(base + 121).Visible;
    }

    // Declared before services, which holds a reference to the whole fixture.
    std::vector<Shown> shown;
    NotedShowing services{*this};
};

// For one effect type: the captions expected on records 118 and 119, and the value-text Param
// expected on 119.
struct CaptionCase {
    qint64 type;
    const char *first;
    const char *second;
    qint64 secondParam;
};

TEST_F(EffectCaptionsTest, CaptionsAndSecondKnobTextsFollowTheType)
{
    // Only type 11 changes 119's Param, to 121; types 0 and 14, and the out-of-range -1 and 255,
    // all fall back to "PARAM 1"/"PARAM 2".
    const CaptionCase cases[] = {
        {0, "PARAM 1", "PARAM 2", 420},  {1, "DELAY TIME", "FEEDBACK", 420}, {2, "DELAY TIME", "FEEDBACK", 420},
        {3, "BBD TIME", "FEEDBACK", 420}, {4, "RATE", "DEPTH", 420},         {5, "RATE", "DEPTH", 420},
        {6, "RATE", "DEPTH", 420},        {7, "RATE", "DEPTH", 420},         {8, "RATE", "DEPTH", 420},
        {9, "RATE", "DEPTH", 420},        {10, "TIME", "TONE", 420},         {11, "TUNE", "KEY TRACK", 121},
        {12, "GAIN", "TONE", 420},        {13, "CUTOFF", "RESONANCE", 420},  {14, "PARAM 1", "PARAM 2", 420},
        {-1, "PARAM 1", "PARAM 2", 420},  {255, "PARAM 1", "PARAM 2", 420},
    };
    for (const CaptionCase &c : cases) {
        for (qint64 base : {qint64(0), qint64(ProgramLayout::LayerSize)}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " base " << base);
            showType(base, c.type);
            EXPECT_EQ(par(base + 118).Caption, QString::fromLatin1(c.first));
            EXPECT_EQ(par(base + 119).Caption, QString::fromLatin1(c.second));
            EXPECT_EQ(par(base + 119).Param, c.secondParam);
            EXPECT_EQ(par(base + 118).Param, 420);
            // Ranges stay whatever the type.
            EXPECT_EQ(par(base + 118).Max, 255);
            EXPECT_EQ(par(base + 119).Max, 127);
            EXPECT_EQ(par(base + 121).Max, 10);
            EXPECT_EQ(par(base + 115).Caption, "TYPE") << "the record shown on is not changed";
        }
    }
}

TEST_F(EffectCaptionsTest, RingModKeyTrackTextsShowFromTheNextDisplay)
{
    // The value is set first, so that the redraw caused by the type change has 64 to show.
    par(119).xValue = 64;
    showType(0, 11);
    // The redraw of the new caption still shows the number...
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().index, 119);
    EXPECT_EQ(shown.back().caption, "KEY TRACK");
    EXPECT_EQ(shown.back().valueText, "64");
    // ...the next display of the record shows on/off.
    EXPECT_EQ(Ver_2_Module::SndValDes(par(119).Param, 64), "ON");
    EXPECT_EQ(Ver_2_Module::SndValDes(par(119).Param, 0), "OFF");
}

TEST_F(EffectCaptionsTest, LeavingRingModShowsNumbersAtOnce)
{
    par(119).xValue = 64;
    showType(0, 11);
    shown.clear();
    // After switching to type 4, the redraw already shows "64", so 119's Param is restored before
    // that redraw.
    showType(0, 4);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().index, 119);
    EXPECT_EQ(shown.back().caption, "DEPTH");
    EXPECT_EQ(shown.back().valueText, "64");
    EXPECT_EQ(par(118).Caption, "RATE");
}

// Choosing an effect type shows the sync rate only for the stereo delay with clock sync on.
TEST_F(EffectCaptionsTest, TypeRuleShowsSyncRateForStereoDelayOnly)
{
    for (qint64 base : {qint64(0), qint64(ProgramLayout::LayerSize)}) {
        // Only type 2 with sync 1 shows the rate knob; every other combination of type and sync
        // keeps the first knob.
        for (qint64 type = 0; type <= 13; ++type) {
            for (qint64 sync : {0, 1}) {
                par(base + 120).xValue = sync;
                showType(base, type);
                EXPECT_EQ(rateShows(base), type == 2 && sync == 1)
                    << "base " << base << " type " << type << " sync " << sync;
            }
        }
    }
}

// Switching the clock sync shows the sync rate for every type up to the BBD delay.
TEST_F(EffectCaptionsTest, SyncRuleShowsSyncRateForTypesUpToThree)
{
    for (qint64 base : {qint64(0), qint64(ProgramLayout::LayerSize)}) {
        for (qint64 type = 0; type <= 13; ++type) {
            // Sync 2 is included to show that any nonzero sync counts under this rule, for types 0
            // to 3.
            for (qint64 sync : {0, 1, 2}) {
                par(base + 115).xValue = type;
                showSync(base, sync);
                EXPECT_EQ(rateShows(base), type <= 3 && sync >= 1)
                    << "base " << base << " type " << type << " sync " << sync;
            }
        }
    }
}

TEST_F(EffectCaptionsTest, DelayMonoShowsTheRateOnlyAfterTheSyncIsSwitched)
{
    // Under the type rule, type 1 keeps the first knob even with sync on; re-switching the sync
    // then applies the sync rule, which shows the rate.
    showSync(0, 1);
    showType(0, 1);
    EXPECT_FALSE(rateShows(0));
    EXPECT_EQ(par(118).Caption, "DELAY TIME");
    showSync(0, 0);
    showSync(0, 1);
    EXPECT_TRUE(rateShows(0));
}

TEST_F(EffectCaptionsTest, ChorusKeepsItsRateKnobWithSync)
{
    // Type 4 is above 3, so switching the sync on does not swap the knob.
    showType(0, 4);
    showSync(0, 1);
    EXPECT_FALSE(rateShows(0));
    EXPECT_EQ(par(118).Caption, "RATE");
}

// The layers do not touch each other.
TEST_F(EffectCaptionsTest, LayersAreSeparate)
{
    showType(0, 4);
    par(ProgramLayout::LayerSize + 120).xValue = 1;
    // Layer B gets the stereo delay with sync on while A keeps type 4, and each layer's knobs and
    // captions follow only its own bytes.
    showType(ProgramLayout::LayerSize, 2);
    EXPECT_TRUE(rateShows(ProgramLayout::LayerSize));
    EXPECT_FALSE(rateShows(0));
    EXPECT_EQ(par(118).Caption, "RATE");
    EXPECT_EQ(par(ProgramLayout::LayerSize + 118).Caption, "DELAY TIME");

    par(ProgramLayout::LayerSize + 120).xValue = 0;
    showType(ProgramLayout::LayerSize, 2);
    EXPECT_FALSE(rateShows(ProgramLayout::LayerSize));
}

// The knob that is hidden is not shown again; the one that shows is, before the captions.
TEST_F(EffectCaptionsTest, OnlyTheShownKnobIsRedrawn)
{
    // With sync on, type 2 redraws the now visible rate knob first, then both captions; the hidden
    // knob 118 is not redrawn.
    par(120).xValue = 1;
    showType(0, 2);
    std::vector<qint64> order;
    for (const Shown &s : shown)
        order.push_back(s.index);
    EXPECT_EQ(order, std::vector<qint64>({121, 118, 119}));
    EXPECT_TRUE(shown[0].visible);

    shown.clear();
    // Switching the sync off redraws only 118, which is visible again.
    showSync(0, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].index, 118);
    EXPECT_TRUE(shown[0].visible);
}

TEST_F(EffectCaptionsTest, OtherRecordsPassNothingOn)
{
    showType(0, 4);
    shown.clear();
    // Calling Dynamic_Captions on records other than the type and sync records changes no caption
    // and redraws nothing.
    for (qint64 index : {117, 118, 119, 121, 1141, 0, 2047}) {
        par(index).Dynamic_Captions(11);
        par(index).Dynamic_Captions(1);
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(par(119).Caption, "DEPTH");
}

TEST_F(EffectCaptionsTest, EachLayerGetsItsOwnCaptions)
{
    auto &r = par(0);
    // setFX_1 can be called on any record and writes the captions of the layer it is given;
    // setting A later leaves B's captions alone.
    r.setFX_1(Layer::B, 11);
    EXPECT_EQ(par(ProgramLayout::LayerSize + 119).Caption, "KEY TRACK");
    r.setFX_1(Layer::A, 10);
    EXPECT_EQ(par(119).Caption, "TONE");
    EXPECT_EQ(par(ProgramLayout::LayerSize + 119).Caption, "KEY TRACK");
}

} // namespace
