// The parameter group panel: members, hit test, routing of presses, drags and wheel steps,
// value display, faces.
#include "core/model/EditFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QWheelEvent>

#include "core/app/Prefer_Module.h"
#include "editor/V2_FunctionsModule.h"
#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/OLEDvirClass.h"
#include "controls/QlbVirContPainter.h"
#include "controls/SimpleControlClass.h"
#include "controls/ZoneKeyClass_V.h"
#include "editor/Group_Class.h"
#include "core/model/InitialProgram.h"
#include "core/model/ProgramLayout.h"
#include "support/FakeMenuPresenter.h"

namespace {

constexpr qint64 kCutoff = ProgramLayout::Cutoff;       // knob at (16, 16), 65 x 65, NRPN 15
constexpr qint64 kResonance = ProgramLayout::Resonance; // knob at (80, 16), 81 x 65

} // namespace

class GroupPanel : public EditFixture
{
protected:
    std::unique_ptr<Group_Class> panel;
    FakeMenuPresenter presenter;
    int menus = 0;

    static void SetUpTestSuite()
    {
        Back_Module::SetEditBack();
        Additions_Module::MakeKnobFilm();
        EditFixture::SetUpTestSuite();
    }

    static void TearDownTestSuite() { Ver_2_Module::Load_X6_Parameters(); }

    void SetUp() override
    {
        EditFixture::SetUp();
        QlbVirContPainter::install();
        // Fresh geometry for every test: some tests move entries.
        Ver_2_Module::Load_X6_Parameters();
        V2_FunctionsModule::Block_Ed() = false;
        // The program shows each change on the panel of the parameter's group.
        parameterDisplays.onGroupSetValue = [this](Layer layer, qint64 group, qint64 index, qint64 v) {
            log << QStringLiteral("group %1 %2 %3 %4").arg(layerNumber(layer)).arg(group).arg(index).arg(v);
            if (panel && panel->GroupType == group && panel->layer() == layer)
                panel->Par_SetValue(index, v);
        };
        presenter.onPopUp = [this](const MenuNode &, int) {
            ++menus;
            return qint64(-1);
        };
    }

    void TearDown() override
    {
        panel.reset();
        V2_FunctionsModule::Block_Ed() = true;
        EditFixture::TearDown();
    }

    Group_Class &open(qint64 group, Layer layer)
    {
        panel = std::make_unique<Group_Class>(group);
        panel->InitializeGroups(layer);
        panel->ShowMe();
        return *panel;
    }

    static QlbVirCont &entry(qint64 i) { return *Ver_2_Module::ParV[size_t(i)]; }
};

TEST_F(GroupPanel, MembersAreTheGroupsEntriesOfTheLayer)
{
    for (qint64 group : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}) {
        Group_Class a(group);
        a.InitializeGroups(Layer::A);
        Group_Class b(group);
        b.InitializeGroups(Layer::B);
        ASSERT_GE(a.ParEnd, 0) << group;
        EXPECT_EQ(a.ParEnd, a.CntNo.size() - 1) << group;
        QList<qint64> expected;
        for (qint64 i = 0; i <= 240; ++i)
            if (entry(i).Group == group)
                expected << i;
        EXPECT_EQ(a.CntNo, expected) << group;
        QList<qint64> twins;
        for (qint64 i : expected)
            twins << i + 1024;
        EXPECT_EQ(b.CntNo, twins) << group;
    }

    Group_Class osc(1);
    osc.InitializeGroups(Layer::A);
    for (qint64 i : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 21})
        EXPECT_TRUE(osc.CntNo.contains(i)) << i;
    EXPECT_FALSE(osc.CntNo.contains(kCutoff));

    Group_Class displayA(15);
    displayA.InitializeGroups(Layer::A);
    EXPECT_EQ(displayA.ParEnd, -1);
    ASSERT_TRUE(displayA.O_LED);
    EXPECT_FALSE(displayA.O_LED->oType);
    EXPECT_FALSE(displayA.sControl);

    Group_Class displayB(15);
    displayB.InitializeGroups(Layer::B);
    EXPECT_EQ(displayB.CntNo, (QList<qint64>{231, 232}));
    EXPECT_EQ(displayB.ParEnd, 1);
    ASSERT_TRUE(displayB.sControl);
    EXPECT_EQ(displayB.sControl->Caption, QStringLiteral("Edit Layer B"));
    ASSERT_TRUE(displayB.Zones);
    EXPECT_TRUE(displayB.Zones->IsMe(17, 111));
    EXPECT_TRUE(displayB.Zones->IsMe(268, 127));
    EXPECT_FALSE(displayB.Zones->IsMe(16, 120));
    EXPECT_FALSE(displayB.Zones->IsMe(100, 128));
    EXPECT_FALSE(displayA.Zones);
    ASSERT_TRUE(displayB.O_LED);
    EXPECT_TRUE(displayB.O_LED->oType);

    Group_Class sequencer(12);
    sequencer.InitializeGroups(Layer::A);
    ASSERT_TRUE(sequencer.SeqPolyBut);
    EXPECT_EQ(sequencer.SeqPolyBut->Left, 38);
    EXPECT_EQ(sequencer.SeqPolyBut->Top, 110);
}

TEST_F(GroupPanel, HitTestIsStrictOnEverySide)
{
    Group_Class &p = open(4, Layer::A);
    struct Case
    {
        qint64 x, y;
        qint64 hit;
    };
    const Case cases[] = {
        {16, 40, -1},        {17, 40, kCutoff}, // left border, one inside
        {40, 16, -1},        {40, 17, kCutoff}, // top
        {40, 81, -1},        {40, 80, kCutoff}, // bottom
        {81, 40, kResonance}, {80, 40, kCutoff}, // right border of the cutoff lies in the resonance
        {0, 0, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(p.FindControl(c.x, c.y), c.hit) << c.x << "," << c.y;
    // Layer B hits its own entries.
    Group_Class b(4);
    b.InitializeGroups(Layer::B);
    EXPECT_EQ(b.FindControl(40, 40), kCutoff + 1024);
}

TEST_F(GroupPanel, LowerIndexWinsOnOverlapAndHiddenEntriesNeverHit)
{
    Group_Class &p = open(4, Layer::A);
    entry(kResonance).Left = entry(kCutoff).Left;
    entry(kResonance).Width = entry(kCutoff).Width;
    EXPECT_EQ(p.FindControl(40, 40), kCutoff);
    entry(kCutoff).Visible = false;
    EXPECT_EQ(p.FindControl(40, 40), kResonance);
    entry(kResonance).Visible = false;
    EXPECT_EQ(p.FindControl(40, 40), -1);
    EXPECT_FALSE(p.Event_MouseDown(40, 40));
}

TEST_F(GroupPanel, PressDragAndReleaseReachTheEntryInItsOwnCoordinates)
{
    Group_Class &p = open(4, Layer::A);
    QlbVirCont &cutoff = entry(kCutoff);
    // Moved to a free part of the panel.
    cutoff.Left = 600;
    cutoff.Top = 30;
    EXPECT_TRUE(p.Event_MouseDown(620, 40));
    EXPECT_EQ(p.CurControl, kCutoff);
    EXPECT_EQ(cutoff.X_onMouseDown, 20);
    EXPECT_EQ(cutoff.Y_onMouseDown, 10);
    EXPECT_TRUE(cutoff.DragOn);

    // A vertical drag of 10 pixels up raises the value by 10 and sends it.
    Prefer_Module::Pref_Control()[1] = 1;
    const qint64 before = cutoff.xValue;
    p.Event_MouseDrag(620, 30);
    EXPECT_EQ(cutoff.xValue, before + 10);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{15, int(before + 10)}}));
    p.Event_MouseUp(620, 30);
    EXPECT_FALSE(cutoff.DragOn);
    Prefer_Module::Pref_Control()[1] = 0;

    // A press on a border line reaches nobody and keeps nothing.
    EXPECT_FALSE(p.Event_MouseDown(600, 40));
    EXPECT_EQ(p.CurControl, kCutoff);
}

TEST_F(GroupPanel, WheelGoesToTheEntryUnderTheLastMouseMove)
{
    Group_Class &p = open(4, Layer::A);
    const qint64 before = entry(kCutoff).xValue;
    ASSERT_LT(before, entry(kCutoff).Max);

    // No mouse move yet: the point (0, 0) holds no entry.
    EXPECT_FALSE(p.Event_MouseWheel(40, 40, 0, 120));
    EXPECT_TRUE(sentNrpns().isEmpty());

    p.Event_MouseMove(40, 40);
    EXPECT_FALSE(p.Event_MouseWheel(500, 100, 0, 120)); // the event's own point is not used
    EXPECT_EQ(entry(kCutoff).xValue, before + 1);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{15, int(before + 1)}}));
    EXPECT_EQ(edit().byteAt(kCutoff), before + 1);

    // A Qt wheel turn towards the user scrolls down: the value rises by the preference.
    QWheelEvent toward(QPointF(40, 40), QPointF(40, 40), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&p, &toward);
    EXPECT_EQ(entry(kCutoff).xValue, before + 2);
    QWheelEvent away(QPointF(40, 40), QPointF(40, 40), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&p, &away);
    EXPECT_EQ(entry(kCutoff).xValue, before + 1);
    EXPECT_EQ(sentNrpns().size(), 3);
}

TEST_F(GroupPanel, ContextualClicksAndTheCopyCornerOpenTheGroupMenu)
{
    Group_Class &p = open(4, Layer::A);
    EXPECT_FALSE(p.Event_MouseDown(40, 40, true)); // over an entry all the same
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(entry(kCutoff).DragOn);

    EXPECT_FALSE(p.Event_MouseDown(10, 10));
    EXPECT_EQ(menus, 2);
    EXPECT_TRUE(p.is_LeftCorner(19, 19));
    EXPECT_FALSE(p.is_LeftCorner(20, 10));
    EXPECT_FALSE(p.is_LeftCorner(10, 20));

    Group_Class &seq = open(12, Layer::A);
    EXPECT_FALSE(seq.is_LeftCorner(10, 10));
    seq.Event_MouseDown(30, 30, true);
    EXPECT_EQ(menus, 2);
}

TEST_F(GroupPanel, ValueDisplayRepaintsOnlyThatEntry)
{
    Group_Class &p = open(4, Layer::A);
    const QImage before = p.BUFF.copy();
    p.Par_SetValue(kCutoff, 164);
    EXPECT_EQ(entry(kCutoff).xValue, 164);
    const QImage after = p.BUFF;
    const QRect r(16, 16, 65, 65);
    EXPECT_EQ(after.copy(r), QlbVirContPainter::of(entry(kCutoff))->ImageX.convertToFormat(after.format()));
    EXPECT_NE(after.copy(r), before.copy(r));
    // Outside the entry's rectangle nothing changed.
    QImage a = after, b = before;
    for (QImage *img : {&a, &b}) {
        QPainter g(img);
        g.setCompositionMode(QPainter::CompositionMode_Source);
        g.fillRect(r, Qt::black);
    }
    EXPECT_EQ(a, b);
    EXPECT_TRUE(sentNrpns().isEmpty());

    // Layer B's panel reads the bytes of its own members.
    Declaration_Module::EVL_EDIT().SetData(twoLayers(3));
    Group_Class &osc = open(1, Layer::B);
    for (qint64 i : osc.CntNo)
        EXPECT_EQ(entry(i).xValue, std::clamp<qint64>(edit().byteAt(i), entry(i).Min, entry(i).Max)) << i;

    Group_Class steps(22);
    steps.Par_SetValue(kCutoff, 3);
    EXPECT_EQ(entry(kCutoff).xValue, 164);
}

TEST_F(GroupPanel, ShowingAProgramPaintsTheMembersThatOtherMembersShowOrHide)
{
    // As in the program: a member whose caption or visibility changes shows itself again.
    struct ShowAgainAsInTheProgram final : QlbVirContServices
    {
        ShowAgainAsInTheProgram() { QlbVirCont::installServices(this); }
        ~ShowAgainAsInTheProgram() override { QlbVirContPainter::install(); }
        std::unique_ptr<QlbVirContDrawing> MakeDrawing() const override { return std::make_unique<QlbVirContPainter>(); }
        void ShowAgain(QlbVirCont &r) const override
        {
            ModuleNew::SendParamChange(1, r.xIndex, r.Param, r.NRPN, r.xValue, false);
        }
    } showAgain;
    constexpr qint64 kEffectType = 115, kDelayTime = 118, kClockSync = 120, kSyncRate = 121;

    // Stereo delay with clock sync: the sync-rate knob takes the delay time's place.
    edit().setByteAt(kEffectType, 2);
    edit().setByteAt(kClockSync, 1);
    Group_Class &p = open(5, Layer::A);
    ASSERT_TRUE(entry(kSyncRate).Visible);
    ASSERT_FALSE(entry(kDelayTime).Visible);

    // A program without clock sync: the delay time is back, and the picture shows it.
    edit().setByteAt(kClockSync, 0);
    p.ParamS_SetValueS();
    ASSERT_TRUE(entry(kDelayTime).Visible);
    ASSERT_FALSE(entry(kSyncRate).Visible);
    QlbVirCont &time = entry(kDelayTime);
    const QRect r(int(time.Left), int(time.Top), int(time.Width), int(time.Height));
    EXPECT_EQ(p.BUFF.copy(r), QlbVirContPainter::of(time)->ImageX.convertToFormat(p.BUFF.format()));
}

TEST_F(GroupPanel, FramesFromTheThreeGroupSkins)
{
    Group_Class p(9);
    QImage img(280, 332, QImage::Format_ARGB32_Premultiplied);
    const auto region = [](const QImage &src, int x, int y, int w, int h) {
        return src.copy(x, y, w, h).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    img.fill(Qt::transparent);
    {
        QPainter g(&img);
        p.Img_Group(g, 280, 0);
    }
    EXPECT_EQ(region(img, 20, 0, 180, 166), region(Back_Module::Shared().Img_Group_M, 20, 0, 180, 166));
    EXPECT_EQ(region(img, 200, 0, 60, 166), region(Back_Module::Shared().Img_Group_M, 0, 0, 60, 166)); // cut at the edge
    EXPECT_EQ(region(img, 0, 0, 20, 166), region(Back_Module::Shared().Img_Group_L, 0, 0, 20, 166));
    EXPECT_EQ(region(img, 260, 0, 20, 166), region(Back_Module::Shared().Img_Group_R, 0, 0, 20, 166));

    img.fill(Qt::transparent);
    {
        QPainter g(&img);
        p.Img_Group_dbl(g, 280);
    }
    EXPECT_EQ(region(img, 0, 150, 20, 30), region(Back_Module::Shared().Img_Group_L, 0, 20, 20, 30));
    EXPECT_EQ(region(img, 20, 150, 180, 30), region(Back_Module::Shared().Img_Group_M, 20, 20, 180, 30));
    EXPECT_EQ(region(img, 260, 150, 20, 30), region(Back_Module::Shared().Img_Group_R, 0, 30, 20, 30));
    EXPECT_EQ(region(img, 0, 180, 20, 152), region(Back_Module::Shared().Img_Group_L, 0, 14, 20, 152));
}

TEST_F(GroupPanel, FacesCaptionsAndThePlainFace)
{
    // The modulation panel: the double frame and no caption.
    Group_Class mod(7);
    mod.InitializeGroups(Layer::A);
    QImage frame(mod.BUFF.size(), mod.BUFF.format());
    frame.fill(Qt::transparent);
    {
        QPainter g(&frame);
        mod.Img_Group_dbl(g, mod.width());
    }
    EXPECT_EQ(mod.BUFF, frame);

    // The LFO panel: the same frame with its caption on a patch at the top centre.
    Group_Class lfo(6);
    lfo.InitializeGroups(Layer::A);
    QImage lfoFrame(lfo.BUFF.size(), lfo.BUFF.format());
    lfoFrame.fill(Qt::transparent);
    {
        QPainter g(&lfoFrame);
        lfo.Img_Group_dbl(g, lfo.width());
    }
    EXPECT_NE(lfo.BUFF.copy(lfo.width() / 2 - 20, 0, 40, 13), lfoFrame.copy(lfo.width() / 2 - 20, 0, 40, 13));
    EXPECT_EQ(lfo.BUFF.copy(0, 20, lfo.width(), 300), lfoFrame.copy(0, 20, lfo.width(), 300));

    // A group without a face of its own gets the texture and a light rounded outline inset 6
    // pixels at the sides, 8 at the top and 4 at the bottom, with its name as caption.
    Group_Class plain(9);
    plain.resize(200, 100);
    QImage face(200, 100, QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    {
        QPainter g(&face);
        plain.PaintRect(g, 0, 0, 200, 100, QString());
    }
    const auto light = [&](int x, int y) { return face.pixelColor(x, y).lightness() > 140; };
    // The outline is antialiased: one of the two pixels about its line is light.
    const auto line = [&](int x, int y, bool vertical) {
        return vertical ? light(x - 1, y) || light(x, y) : light(x, y - 1) || light(x, y);
    };
    EXPECT_TRUE(line(6, 50, true));
    EXPECT_TRUE(line(194, 50, true));
    EXPECT_TRUE(line(100, 96, false));
    EXPECT_FALSE(light(30, 50));
    EXPECT_FALSE(light(100, 99));
    bool caption = false;
    for (int x = 60; x < 140 && !caption; ++x)
        for (int y = 2; y < 12 && !caption; ++y)
            caption = light(x, y);
    EXPECT_TRUE(caption);
}

TEST_F(GroupPanel, NothingIsPaintedWhileTheEditorIsBlocked)
{
    Group_Class &p = open(1, Layer::A);
    QImage shot(p.size(), QImage::Format_ARGB32_Premultiplied);
    V2_FunctionsModule::Block_Ed() = true;
    shot.fill(Qt::transparent);
    {
        QPainter g(&shot);
        p.Event_Paint(g);
    }
    EXPECT_EQ(shot.pixel(100, 100), 0u);
    V2_FunctionsModule::Block_Ed() = false;
    {
        QPainter g(&shot);
        p.Event_Paint(g);
    }
    EXPECT_EQ(shot, p.BUFF);
}

// The oscillator panel of layer A showing the initial program, as a screenshot.
TEST_F(GroupPanel, OscillatorPanelScreenshot)
{
    Declaration_Module::EVL_EDIT().SetData(InitialProgram::image());
    Group_Class &p = open(1, Layer::A);
    p.Par_SetValue(4, 2);
    p.Par_SetValue(14, 90);
    p.Par_SetValue(10, 1);
    QImage shot(p.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(QColor(0x20, 0x21, 0x24));
    {
        QPainter g(&shot);
        p.Event_Paint(g);
    }
    const QString dir = QStringLiteral(CORVANEL_TEST_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/group-oscillators.png")));
}
