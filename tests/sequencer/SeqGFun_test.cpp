// The gated "Sequencer Functions" window: every chord and function over one track with two
// ranges, the undo list, the range sliders and read-outs, and the highlight on the gated strips.
#include "SequencerFixture.h"

#include "controls/QlbBut.h"
#include "sequencer/SeqGFun.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include <functional>

class GatedFunctions : public SequencerFixture
{
protected:
    void SetUp() override
    {
        SequencerFixture::SetUp();
        Seq_Module::SeqGFunFrom() = 0;
        Seq_Module::SeqGFunTo() = 0;
        Seq_Module::SeqGFunUndo().clear();
        for (int s = 0; s < 16; ++s)
            edit().setByteAt(156 + s, old(s));
    }

    void TearDown() override
    {
        if (SeqGFun *w = SeqGFun::existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Seq_Module::SeqGFunUndo().clear();
        Seq_Module::SeqGFunFrom() = Seq_Module::SeqGFunTo() = Seq_Module::SeqGFunSeq() = 0;
        SequencerFixture::TearDown();
    }

    static int old(int s) { return 7 * s + 5; }

    // The gated window on layer A with the functions window opened from track 2's FUNCTIONS.
    SeqGFun *openOnTrack2()
    {
        SeqCON *panel = open(Layer::A)->SeqGE();
        panel->But_F(1)->Clicked();
        SeqGFun *w = SeqGFun::existing();
        EXPECT_NE(w, nullptr);
        w->Event_Activate();
        return w;
    }

    QList<int> track2() const
    {
        QList<int> list;
        for (int s = 0; s < 16; ++s)
            list << edit().byteAt(156 + s);
        return list;
    }

    static QList<bool> selected(SeqClass *strip)
    {
        QList<bool> list;
        for (const LabelObject &s : strip->Slider)
            list << s.Visible;
        return list;
    }
};

TEST_F(GatedFunctions, EveryFunctionAndChordOverTwoRanges)
{
    using Rule = std::function<int(int s, int from)>;
    const auto clamp = [](int v) { return std::clamp(v, 0, 125); };
    struct Case
    {
        const char *name;
        bool chord;
        int code;
        Rule value; // the new value of a step inside the range; nullptr: unchanged
    };
    const auto chord = [&](std::vector<int> intervals) {
        return Rule([=](int s, int from) { return clamp(old(from) + 2 * intervals[std::size_t((s - from) % int(intervals.size()))]); });
    };
    // "Paste" before any "Copy" of the window writes zeros, afterwards the copied values.
    bool copied = false;
    const QList<Case> cases{
        {"Paste", false, 1, [&](int s, int) { return copied ? old(s) : 0; }},
        {"Copy", false, 0, nullptr},
        {"Reverse", false, 2, [&](int s, int) { return clamp(old(15 - s)); }},
        {"Invert", false, 3, [](int s, int) { return 125 - old(s); }},
        {"Step Up", false, 6, [](int s, int from) { return old(0) + (s - from); }},
        {"Step Q", false, 7, [](int s, int from) { return old(0) + 2 * (s - from); }},
        {"blank row", false, 8, nullptr},
        {"raise", false, 101, [&](int s, int) { return clamp(old(s) + 1); }},
        {"lower", false, 102, [&](int s, int) { return clamp(old(s) - 1); }},
        {"Basic", true, 0, chord({0, 4})},
        {"Major", true, 1, chord({0, 4, 7})},
        {"Minor", true, 2, chord({0, 3, 7})},
        {"Major(2)", true, 3, chord({0, 7, 12, 16, 19})},
        {"Minor(2)", true, 4, chord({0, 7, 12, 15, 19})},
        {"Major 7", true, 5, chord({0, 4, 7, 10})},
        {"Minor 7", true, 6, chord({0, 3, 7, 10})},
        {"Major 7 (2)", true, 7, chord({0, 7, 10, 12, 16, 19})},
        {"Minor 7 (2)", true, 8, chord({0, 7, 10, 12, 15, 19})},
    };
    SeqGFun *w = openOnTrack2();
    for (auto [from, to] : {std::pair{0, 15}, std::pair{4, 11}}) {
        w->qSv(1)->setValue(to);
        w->qSv(0)->setValue(from);
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 over %2-%3").arg(QLatin1String(c.name)).arg(from + 1).arg(to + 1).toStdString());
            for (int s = 0; s < 16; ++s)
                edit().setByteAt(156 + s, old(s));
            output.clear();
            const qsizetype records = Seq_Module::SeqGFunUndo().size();
            if (c.chord)
                w->List1_CellClick(c.code);
            else
                w->ApplyFunction(c.code);
            copied |= c.code == 0 && !c.chord;
            QList<int> expected;
            for (int s = 0; s < 16; ++s)
                expected << (c.value && s >= from && s <= to ? c.value(s, from) : old(s));
            EXPECT_EQ(track2(), expected);
            EXPECT_EQ(Seq_Module::SeqGFunUndo().size(), records + 1) << "every action adds one undo record";
            QList<Nrpn> sent;
            for (int s = from; c.value && s <= to; ++s)
                sent << Nrpn{208 + s, expected[s]};
            EXPECT_EQ(sentNrpns(), sent);
        }
    }
    // Random values stay in their ranges and inside the range of steps.
    for (auto [code, even, top] : {std::tuple{4, false, 125}, std::tuple{5, true, 100}}) {
        for (int s = 0; s < 16; ++s)
            edit().setByteAt(156 + s, old(s));
        w->ApplyFunction(code);
        for (int s = 0; s < 16; ++s) {
            const int v = edit().byteAt(156 + s);
            if (s < 4 || s > 11) {
                EXPECT_EQ(v, old(s));
                continue;
            }
            EXPECT_GE(v, 0);
            EXPECT_LE(v, top);
            if (even) {
                EXPECT_EQ(v % 2, 0);
            }
        }
    }
}

TEST_F(GatedFunctions, EdgesOfTheFunctions)
{
    SeqGFun *w = openOnTrack2();
    // Step Up from 120 stops before 126; from 126 it writes nothing.
    edit().setByteAt(156, 120);
    w->ApplyFunction(6);
    EXPECT_EQ(track2().mid(0, 7), (QList<int>{120, 121, 122, 123, 124, 125, old(6)}));
    edit().setByteAt(156, 126);
    output.clear();
    w->ApplyFunction(6);
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_TRUE(w->PushU()->isEnabled());
    // 126 and 127 through Paste, Invert, raise, lower and a chord.
    for (int s = 0; s < 16; ++s)
        edit().setByteAt(156 + s, s % 2 ? 127 : 126);
    w->ApplyFunction(0);
    w->ApplyFunction(1);
    EXPECT_EQ(track2(), QList<int>(16, 125));
    for (int s = 0; s < 16; ++s)
        edit().setByteAt(156 + s, 127);
    w->ApplyFunction(3);
    EXPECT_EQ(track2(), QList<int>(16, 0));
    edit().setByteAt(156, 127);
    edit().setByteAt(157, 126);
    w->ApplyFunction(102);
    EXPECT_EQ(track2().mid(0, 2), (QList<int>{125, 125}));
    edit().setByteAt(156, 126);
    w->ApplyChord(1);
    EXPECT_EQ(track2(), QList<int>(16, 125));
    // Reverse over steps 1 to 8 mirrors about the middle of the whole track.
    for (int s = 0; s < 16; ++s)
        edit().setByteAt(156 + s, old(s));
    w->qSv(1)->setValue(7);
    w->ApplyFunction(2);
    QList<int> expected;
    for (int s = 0; s < 16; ++s)
        expected << (s < 8 ? old(15 - s) : old(s));
    EXPECT_EQ(track2(), expected);
}

TEST_F(GatedFunctions, UndoRestoresTracksInTurn)
{
    SeqGFun *w = openOnTrack2();
    // A new window's Undo is enabled and does nothing.
    output.clear();
    w->PushU()->click();
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_TRUE(w->PushU()->isEnabled());

    for (int s = 0; s < 16; ++s)
        edit().setByteAt(140 + 48 + s, s == 3 ? 127 : 40);
    const QList<int> track4Before = [&] {
        QList<int> l;
        for (int s = 0; s < 16; ++s)
            l << edit().byteAt(188 + s);
        return l;
    }();
    w->ApplyFunction(3);           // track 2
    w->SeqNu(3)->click();
    w->ApplyFunction(101);         // track 4
    w->SeqNu(0)->click();          // the chosen track does not matter to Undo
    w->PushU()->click();
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(edit().byteAt(188 + s), track4Before[s]) << "126 and 127 come back raw";
    EXPECT_NE(track2()[0], old(0));
    w->PushU()->click();
    QList<int> original;
    for (int s = 0; s < 16; ++s)
        original << old(s);
    EXPECT_EQ(track2(), original);
    EXPECT_FALSE(w->PushU()->isEnabled());
    EXPECT_EQ(Seq_Module::SeqGFunSeq(), 0);

    // Closing drops the list and keeps the track and the range.
    w->ApplyFunction(0);
    w->qSv(0)->setValue(4);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Declaration_Module::sequencers().SeqGFun_Win);
    EXPECT_TRUE(Seq_Module::SeqGFunUndo().isEmpty());
    EXPECT_EQ((QList<qint64>{Seq_Module::SeqGFunSeq(), Seq_Module::SeqGFunFrom(), Seq_Module::SeqGFunTo()}), (QList<qint64>{0, 4, 15}));
}

TEST_F(GatedFunctions, RangeSlidersReadOutsAndHighlight)
{
    SeqGFun *w = openOnTrack2();
    SeqCON *panel = SeqGATE::existing()->SeqGE();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Sequencer Functions"));
    EXPECT_EQ(w->size(), QSize(745, 181));
    EXPECT_TRUE(w->PushD()->isDefault());
    EXPECT_EQ(w->List2()->count(), 9);
    EXPECT_EQ(w->List2()->item(8)->text(), QStringLiteral(" "));
    // First opening: steps 1 to 16.
    EXPECT_EQ(Seq_Module::SeqGFunTo(), 15);
    EXPECT_EQ((QStringList{w->Qsp(0)->text(), w->Qsp(1)->text()}), (QStringList{"1", "16"}));
    EXPECT_EQ(selected(panel->SeqC(1)), QList<bool>(16, true));
    EXPECT_EQ(selected(panel->SeqC(0)), QList<bool>(16, false));
    // The first slider pushes the last one on; the last pushes the first one back.
    w->qSv(0)->setValue(9);
    w->qSv(1)->setValue(11);
    w->qSv(0)->setValue(11);
    EXPECT_EQ((QStringList{w->Qsp(0)->text(), w->Qsp(1)->text()}), (QStringList{"12", "13"}));
    w->qSv(1)->setValue(5);
    EXPECT_EQ((QStringList{w->Qsp(0)->text(), w->Qsp(1)->text()}), (QStringList{"5", "6"}));
    QList<bool> range(16, false);
    range[4] = range[5] = true;
    EXPECT_EQ(selected(panel->SeqC(1)), range);
    // A track button moves the highlight.
    w->SeqNu(3)->click();
    EXPECT_EQ(selected(panel->SeqC(3)), range);
    EXPECT_EQ(selected(panel->SeqC(1)), QList<bool>(16, false));
    // Deactivation clears all four strips; activation brings the range back.
    w->Event_Deactivate();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(selected(panel->SeqC(t)), QList<bool>(16, false));
    w->Event_Activate();
    EXPECT_EQ(selected(panel->SeqC(3)), range);
    // FUNCTIONS while it is open keeps the one window and changes the track.
    panel->But_F(2)->Clicked();
    EXPECT_EQ(SeqGFun::existing(), w);
    EXPECT_EQ(Seq_Module::SeqGFunSeq(), 2);
    // "Done" clears every strip and closes.
    w->PushD()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(selected(panel->SeqC(t)), QList<bool>(16, false));
    EXPECT_EQ(SeqGFun::existing(), nullptr);
}

TEST_F(GatedFunctions, TheGatedWindowClosesItAndIsNeverMadeByIt)
{
    openOnTrack2();
    open(Layer::B); // shown for another layer
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SeqGFun::existing(), nullptr);
    EXPECT_FALSE(Declaration_Module::sequencers().SeqGFun_Win);
    openOnTrack2();
    SeqGATE::existing()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SeqGFun::existing(), nullptr);
    // Without the gated window the functions still write, and reach no strip.
    SeqGFun *w = SeqGFun::instance();
    w->Event_Activate();
    w->ApplyFunction(101);
    EXPECT_EQ(SeqGATE::existing(), nullptr);
    EXPECT_EQ(edit().byteAt(156), old(0) + 1);
}
