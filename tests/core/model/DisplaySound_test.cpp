/*
 * Tests Display_Sound on the edit buffer through fake layer panels that append each call they get
 * to the shared list calls. Each FakeLayer owns fifteen FakeGroup panels, numbered 1 to 15. A
 * group's log lines carry the prefix "<layer> <group> ", and each group tracks whether GONOT was
 * set at every call it received. The fixture registers the two fakes as layers A and B and
 * installs a category name provider. Before and after each test it closes the sequencer and
 * template windows and sets the current slot to zero. Each test then sets bytes of the edit image,
 * calls Display_Sound, and compares the recorded calls, the records' fields and the window hooks
 * reached with fixed expectations.
 */
#include "core/app/Session.h"
#include <gtest/gtest.h>

#include <QStringList>

#include <array>
#include <memory>
#include <set>

#include "EditFixture.h"
#include "core/app/Templates_Module.h"
#include "core/midi/Program_Module.h"
#include "core/model/ProgramDisplayViews.h"
#include "core/model/ProgramLayout.h"
#include "support/FakeProgramDisplayWindows.h"

namespace {

using ProgramDisplayViews::GroupPanel;
using ProgramDisplayViews::LayerPanel;

// A group panel that writes each call into the shared log as "<layer> <group> <call>".
class FakeGroup : public GroupPanel
{
public:
    // Keeps a reference to the log, so the log must outlive the group; the prefix is put in front
    // of every call it notes.
    FakeGroup(QStringList &log, QString prefix) : m_log(log), m_prefix(std::move(prefix)) {}
    // What isVisible reports; it starts false, so a group stays hidden until a test calls
    // showGroups.
    bool visible = false;
    // Starts true, so a group that is never called still counts as flagged.
    bool flagDuringCalls = true;

    bool isVisible() const override { return visible; }
    void ParamS_SetValueS() override { note(QStringLiteral("values")); }
    void Refresh() override { note(QStringLiteral("refresh")); }
    void set_LCD(const QString &name, const QString &category, const QString &number) override
    {
        note(QStringLiteral("lcd [%1] [%2] [%3]").arg(name, category, number));
    }
    void ZoneS_SetValue(qint64 low, qint64 high) override { note(QStringLiteral("zone %1 %2").arg(low).arg(high)); }
    void Set_Visible_Sequencer() override { note(QStringLiteral("sequencer")); }

private:
    void note(const QString &call)
    {
        // Once a call arrives while GONOT is false, the && keeps this false for the rest of the
        // group's life.
        flagDuringCalls = flagDuringCalls && Declarations::GONOT();
        m_log << m_prefix + call;
    }
    QStringList &m_log;
    QString m_prefix;
};

// Envelope calls are logged under the layer name alone, because they belong to no group.
class FakeLayer : public LayerPanel
{
public:
    FakeLayer(QStringList &log, const QString &name) : m_log(log), m_name(name)
    {
        // Slot 0 stays empty, so that an array index equals its group number.
        for (int g = 1; g <= 15; ++g)
            groups[size_t(g)] = std::make_unique<FakeGroup>(log, QStringLiteral("%1 %2 ").arg(name).arg(g));
    }
    std::array<std::unique_ptr<FakeGroup>, 16> groups;

    // Any number outside 1..15, such as 0 or 16, gets nullptr rather than an array access.
    GroupPanel *ParGroupA(int group) override
    {
        return group >= 1 && group <= 15 ? groups[size_t(group)].get() : nullptr;
    }
    void SetEnvelopesAUX() override { m_log << m_name + QStringLiteral(" envelopes AUX"); }
    void SetEnvelopesFLT() override { m_log << m_name + QStringLiteral(" envelopes FLT"); }
    void SetEnvelopesVCA() override { m_log << m_name + QStringLiteral(" envelopes VCA"); }

    // Sets every group: any group missing from the set is hidden, so showGroups({}) hides all
    // fifteen.
    void showGroups(std::set<int> visible)
    {
        for (int g = 1; g <= 15; ++g)
            groups[size_t(g)]->visible = visible.count(g) > 0;
    }
    // True only if GONOT was set for every call that every group received; groups never called do
    // not spoil it.
    bool flagAlwaysSet() const
    {
        for (int g = 1; g <= 15; ++g)
            if (!groups[size_t(g)]->flagDuringCalls)
                return false;
        return true;
    }

private:
    QStringList &m_log;
    QString m_name;
};

std::set<int> allGroups()
{
    std::set<int> s;
    for (int g = 1; g <= 15; ++g)
        s.insert(g);
    return s;
}

class DisplaySoundTest : public EditFixture
{
protected:
    // Declared before a and b because members are built in declaration order, and both fakes bind
    // a reference to this list.
    QStringList calls;
    FakeLayer a{calls, QStringLiteral("A")};
    FakeLayer b{calls, QStringLiteral("B")};
    // Resetting a handle unregisters its panel; TearDown does this, and one test does it early to
    // display with no panels at all.
    Registration registeredA;
    Registration registeredB;
    FakeProgramDisplayWindows windows;

    void SetUp() override
    {
        EditFixture::SetUp();
        // Runs before the layers are registered, so no window flag or slot left over from an
        // earlier test affects this one.
        resetDisplayGlobals();
        // Maps category c to "category c", which the display texts expected below rely on.
        V2_program::setCategoryNameProvider([](qint64 c) { return QStringLiteral("category %1").arg(c); });
        registeredA = ProgramDisplayViews::registerLayerPanel(Layer::A, &a);
        registeredB = ProgramDisplayViews::registerLayerPanel(Layer::B, &b);
    }

    void TearDown() override
    {
        registeredA.reset();
        registeredB.reset();
        V2_program::setCategoryNameProvider(nullptr);
        resetDisplayGlobals();
        EditFixture::TearDown();
    }

    static void resetDisplayGlobals()
    {
        // With both sequencer windows and the template windows closed, no window hook runs unless
        // a test opens that window.
        Seqen_Module::SeqWin_G_ON() = Seqen_Module::SeqWin_P_ON() = false;
        Templates_Module::windows() = {};
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
    }

    // The calls of the fakes without the layer displays' texts, zone and refresh requests.
    QStringList panelWork() const
    {
        // Keeps only the value, envelope and sequencer calls, whose presence depends on panel
        // visibility.
        QStringList work;
        for (const QString &c : calls) {
            if (!c.contains(QStringLiteral(" lcd ")) && !c.endsWith(QStringLiteral("refresh"))
                && !c.contains(QStringLiteral(" zone ")))
                work << c;
        }
        return work;
    }
};

} // namespace

// Checks that each record takes its image byte unchanged, and that displaying changes no image
// byte, sends no MIDI, adds no undo step and writes no single-parameter display.
TEST_F(DisplaySoundTest, EveryRecordTakesItsByteAsItIsAndNothingIsSentOrRecorded)
{
    // Bytes across the whole 0-255 range, most of them outside their record's range.
    edit().SetData(twoLayers(3));
    edit().setByteAt(ProgramLayout::CategoryByte, 7);
    // Every record starts at -1, so a record that Display_Sound skipped would show up as a
    // mismatch below.
    for (auto &r : Ver_2_Module::ParV)
        if (r)
            r->xValue = -1;
    const QByteArray before = edit().image();
    a.showGroups(allGroups());
    b.showGroups(allGroups());

    edit().Display_Sound();

    // ASSERT on the record's existence first, so that par(i) never dereferences a null entry.
    for (int i = 0; i < ProgramLayout::ImageSize; ++i) {
        ASSERT_TRUE(Ver_2_Module::ParV[i]) << i;
        ASSERT_EQ(par(i).xValue, edit().byteAt(i)) << "record " << i;
    }
    EXPECT_EQ(edit().image(), before);
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_TRUE(Declaration_Module::MIDIOutXBuffer().isEmpty());
    EXPECT_EQ(undo().undoCount(), 0);
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString(); // no single-parameter display
}

// GONOT must be true throughout the display, inside panel calls and window hooks alike, and must
// afterwards hold the value it had before, whether that was false or true.
TEST_F(DisplaySoundTest, ApplyingFlagIsSetThroughoutAndPutBackAsItWas)
{
    a.showGroups(allGroups());
    b.showGroups(allGroups());
    bool flagInWindow = false;
    // Opening the gated window makes its hook run, so the flag can be sampled inside a window as
    // well.
    Seqen_Module::SeqWin_G_ON() = true;
    windows.onGatedSequencer = [&] { flagInWindow = Declarations::GONOT(); };
    for (bool before : {false, true}) {
        SCOPED_TRACE(before);
        Declarations::GONOT() = before;
        flagInWindow = false;
        edit().Display_Sound();
        EXPECT_EQ(Declarations::GONOT(), before);
        EXPECT_TRUE(flagInWindow);
        EXPECT_TRUE(a.flagAlwaysSet());
        EXPECT_TRUE(b.flagAlwaysSet());
    }
    // A display inside another display leaves the outer one guarded.
    Declarations::GONOT() = false;
    bool flagAfterInner = false;
    int depth = 0;
    // The handler runs a second display while the first is still running; the depth counter stops
    // that inner display from starting yet another one.
    Registration handler = V2_program::addDisplayHandler([&](V2_program &p) {
        if (depth++ == 0) {
            p.Display_Sound();
            // Sampled after the inner display returns: the inner one must restore the outer's
            // true, not reset the flag to false.
            flagAfterInner = Declarations::GONOT();
        }
    });
    edit().Display_Sound();
    handler.reset();
    EXPECT_TRUE(flagAfterInner);
    EXPECT_FALSE(Declarations::GONOT());
}

// A view follows the programs shown in the session it registered in, not those of a session
// made meanwhile (a test's own session), and stops when it unregisters.
TEST_F(DisplaySoundTest, AHandlerFollowsTheProgramsOfItsOwnSession)
{
    QStringList shown;
    Registration handler = V2_program::addDisplayHandler([&](V2_program &p) { shown << p.trimName(); });
    {
        // Within this scope a separate session is current, and the handler registered in the
        // fixture's session must not see its display.
        SessionScope other;
        Declaration_Module::EVL_EDIT().SetData(twoLayers(5));
        Declaration_Module::EVL_EDIT().SetNameA("Other");
        Declaration_Module::EVL_EDIT().Display_Sound();
    }
    edit().SetData(twoLayers(3));
    edit().SetNameA("Own");
    edit().Display_Sound();
    // After the reset, the last display reaches no handler, so exactly one name is expected.
    handler.reset();
    edit().Display_Sound();
    EXPECT_EQ(shown, QStringList({"Own"}));
}

TEST_F(DisplaySoundTest, LfoFrequencyTextsFollowTheirOwnClockSync)
{
    struct Case
    {
        int frequency;
        int sync;
    };
    // Pairs of a frequency record and its own clock sync byte, four for each layer.
    const Case lfos[] = {{53, 69}, {54, 70}, {55, 71}, {56, 72}, {1077, 1093}, {1078, 1094}, {1079, 1095}, {1080, 1096}};
    // The value 200 shows that any nonzero sync byte counts, and not just 1.
    for (int syncValue : {0, 1, 200}) {
        for (const Case &on : lfos) {
            SCOPED_TRACE(testing::Message() << "sync " << syncValue << " on entry " << on.sync);
            for (const Case &c : lfos) {
                // Clears every sync and puts 99 in every frequency Param, so that each Param
                // checked below must have been written by this display.
                edit().setByteAt(c.sync, 0);
                Ver_2_Module::ParV[c.frequency]->Param = 99;
            }
            edit().setByteAt(on.sync, syncValue);
            edit().Display_Sound();
            for (const Case &c : lfos)
                EXPECT_EQ(par(c.frequency).Param, (c.sync == on.sync && syncValue != 0) ? 10 : 0) << c.frequency;
        }
    }
}

TEST_F(DisplaySoundTest, GatedOnlyEntriesFollowEachLayersSequencerType)
{
    // For layer A, the type byte is 139; for layer B, the twins are at +1024 and their type byte
    // is 1163.
    const int gatedOnly[] = {111, 112, 113, 114, 138};
    struct Case
    {
        int typeA, typeB;
        bool shownA, shownB;
    };
    // Type 1 hides the gated-only entries, while types 0 and 2 show them; each layer follows only
    // its own type byte.
    for (const Case c : {Case{1, 0, false, true}, Case{0, 1, true, false}, Case{2, 1, true, false}, Case{1, 1, false, false},
                         Case{0, 0, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.typeA << " " << c.typeB);
        edit().setByteAt(139, c.typeA);
        edit().setByteAt(1163, c.typeB);
        edit().Display_Sound();
        for (int i : gatedOnly) {
            EXPECT_EQ(par(i).Visible, c.shownA) << i;
            EXPECT_EQ(par(i + 1024).Visible, c.shownB) << i + 1024;
        }
    }
}

TEST_F(DisplaySoundTest, LayerDisplaysShowNamesCategoryAndTheCurrentSlot)
{
    // The leading spaces are kept, and each name appears padded to 20 characters, e.g. "Pad Layer"
    // is followed by 11 spaces.
    edit().SetNameA("  Lead Program");
    edit().SetNameB("Pad Layer");
    edit().setByteAt(ProgramLayout::CategoryByte, 12);
    session().slot.Cur_SBn = 5;
    session().slot.Cur_SPr = 41;
    edit().Display_Sound();
    // Only A's display gets the category and slot texts; program 41 appears as 42. B's display
    // gets empty ones.
    EXPECT_TRUE(calls.contains("A 15 lcd [  Lead Program      ] [category 12] [F 2 P 42]")) << calls.join('\n').toStdString();
    EXPECT_TRUE(calls.contains("B 15 lcd [Pad Layer           ] [] []"));
}

TEST_F(DisplaySoundTest, CategoryAboveTwentyFiveReadsAsZero)
{
    // Display_Sound writes the out-of-range category 30 back as 0, into both the image and the
    // record.
    edit().setByteAt(ProgramLayout::CategoryByte, 30);
    edit().Display_Sound();
    EXPECT_EQ(edit().byteAt(ProgramLayout::CategoryByte), 0);
    EXPECT_EQ(par(ProgramLayout::CategoryByte).xValue, 0);
    ASSERT_FALSE(calls.filter("A 15 lcd").isEmpty());
    EXPECT_TRUE(calls.filter("A 15 lcd").first().contains("[category 0]"));
}

TEST_F(DisplaySoundTest, StepsInOrderWithEveryPanelVisible)
{
    // Byte 232 is the split point that the strip on B's group 15 receives.
    edit().setByteAt(232, 60);
    a.showGroups(allGroups());
    b.showGroups(allGroups());
    edit().Display_Sound();

    QStringList expected;
    // The two display texts come first; their exact content is covered elsewhere, so it is copied
    // from the calls.
    expected << calls.filter("A 15 lcd").value(0) << calls.filter("B 15 lcd").value(0);
    for (const char *layer : {"A", "B"})
        for (int g = 1; g <= 15; ++g)
            expected << QStringLiteral("%1 %2 values").arg(layer).arg(g);
    // Each envelope kind goes to A, then B, before the next kind starts. There is one split strip
    // only, on B, followed by the repaints of A and B and the two sequencer panels on group 12.
    expected << "A envelopes AUX" << "B envelopes AUX" << "A envelopes FLT" << "B envelopes FLT"
             << "A envelopes VCA" << "B envelopes VCA" << "B 15 zone 0 60" << "A 15 refresh" << "B 15 refresh"
             << "A 12 sequencer" << "B 12 sequencer";
    EXPECT_EQ(calls, expected);
}

TEST_F(DisplaySoundTest, HiddenPanelsAreSkipped)
{
    struct Case
    {
        const char *name;
        std::set<int> visibleA, visibleB;
        QStringList work;
    };
    const Case cases[] = {
        {"nothing shown yet", {}, {}, {}},
        // Layer A's envelope group decides for both layers.
        {"amplifier shown on A only", {2}, {}, {"A 2 values", "A envelopes VCA", "B envelopes VCA"}},
        {"filter shown on B only", {}, {4}, {"B 4 values"}},
        {"aux envelope on both", {3}, {3}, {"A 3 values", "B 3 values", "A envelopes AUX", "B envelopes AUX"}},
        // The sequencer panels each go by their own visibility.
        {"sequencer shown on B only", {}, {12}, {"B 12 values", "B 12 sequencer"}},
        {"sequencer shown on A only", {12}, {}, {"A 12 values", "A 12 sequencer"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the counts below cover this display only.
        calls.clear();
        a.showGroups(c.visibleA);
        b.showGroups(c.visibleB);
        edit().Display_Sound();
        EXPECT_EQ(panelWork(), c.work);
        // The displays, the split strip and the repaint requests are there in every case.
        EXPECT_EQ(calls.filter(" lcd ").size(), 2);
        EXPECT_EQ(calls.filter("zone").size(), 1);
        EXPECT_EQ(calls.filter("refresh"), QStringList({"A 15 refresh", "B 15 refresh"}));
    }
}

TEST_F(DisplaySoundTest, SplitStripGetsKeyZeroToTheSplitPoint)
{
    // The edge values 0 and 127 go through unchanged as the high end of the zone.
    for (int split : {0, 60, 127}) {
        calls.clear();
        edit().setByteAt(232, split);
        edit().Display_Sound();
        EXPECT_EQ(calls.filter("zone"), QStringList{QStringLiteral("B 15 zone 0 %1").arg(split)});
    }
}

TEST_F(DisplaySoundTest, OnlyOpenWindowsAreReachedInOrder)
{
    QStringList reached;
    windows.onGatedSequencer = [&] { reached << "gated"; };
    windows.onPolySequencer = [&] { reached << "poly"; };
    windows.onTemplatePoly = [&] { reached << "tmpl poly"; };
    windows.onTemplateGated = [&] { reached << "tmpl gated"; };
    windows.onTemplateArp = [&] { reached << "tmpl arp"; };
    windows.onTemplateFilter = [&] { reached << "tmpl filter"; };
    windows.onTemplateFX = [&] { reached << "tmpl fx"; };
    windows.onTemplateLayer = [&] { reached << "tmpl layer"; };

    // With every window closed, no hook is reached.
    edit().Display_Sound();
    EXPECT_TRUE(reached.isEmpty());

    Seqen_Module::SeqWin_G_ON() = Seqen_Module::SeqWin_P_ON() = true;
    Templates_Module::Windows &templates = Templates_Module::windows();
    templates.Tmpl_Poly_ON = templates.Tmpl_Gated_ON = templates.Tmpl_Arp_ON = true;
    templates.Tmpl_Filter_ON = templates.Tmpl_FX_ON = templates.Tmpl_Layer_ON = true;
    edit().Display_Sound();
    // Once all are open, the two sequencer windows come first, then the six template windows, in
    // this fixed order.
    EXPECT_EQ(reached, QStringList({"gated", "poly", "tmpl poly", "tmpl gated", "tmpl arp", "tmpl filter", "tmpl fx",
                                    "tmpl layer"}));

    reached.clear();
    Seqen_Module::SeqWin_G_ON() = false;
    Templates_Module::windows().Tmpl_Arp_ON = false;
    Templates_Module::windows().Tmpl_Layer_ON = false;
    edit().Display_Sound();
    // Closing some windows drops just their hooks and keeps the others in the same order.
    EXPECT_EQ(reached, QStringList({"poly", "tmpl poly", "tmpl gated", "tmpl filter", "tmpl fx"}));
}

// With no panels registered, every record still takes its byte, nothing is logged, and GONOT is
// put back to false.
TEST_F(DisplaySoundTest, WithoutPanelsEveryRecordIsStillSet)
{
    registeredA.reset();
    registeredB.reset();
    edit().SetData(image(9));
    edit().Display_Sound();
    for (int i = 0; i < ProgramLayout::ImageSize; ++i)
        ASSERT_EQ(par(i).xValue, edit().byteAt(i)) << i;
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(Declarations::GONOT());
}
