// The layer edit panels in the main window: their group panels and envelope editors on every
// page, the layer display and sequencer controls, and what they send.
#include "EditXFixture.h"
#include "core/app/Session.h"

#include "controls/EnvClass.h"
#include "controls/SimpleControlClass.h"
#include "controls/ZoneKeyClass_V.h"
#include "controls/OLEDvirClass.h"
#include "editor/EditACon.h"
#include "editor/Group_Class.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "support/FakeCommandTargets.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <functional>

namespace {

constexpr int kOff = -1000; // a group that is not on the page lies left of the panel

// Left of group panels 1-15 on each page; the tops are 166 for groups 1, 2, 3 and 10, else 0.
const int kPageLefts[6][15] = {
    //  1     2     3     4     5     6     7     8   9    10   11   12   13    14  15
    {280, 1006, 1732, 1006, 1732, 2356, 2886, 2042, kOff, 0, 280, 690, 504, 3376, 0},
    {kOff, 280, 1006, 280, 1006, 1630, 2160, 1316, kOff, 0, kOff, kOff, kOff, 2650, 0},
    {kOff, kOff, 280, kOff, 280, 904, 1434, 590, kOff, 0, kOff, kOff, kOff, 1924, 0},
    {kOff, kOff, kOff, kOff, kOff, 280, 810, kOff, kOff, 0, kOff, kOff, kOff, 1300, 0},
    {kOff, kOff, kOff, kOff, kOff, kOff, 280, kOff, kOff, 0, kOff, kOff, kOff, 770, 0},
    {kOff, kOff, kOff, kOff, kOff, kOff, kOff, kOff, kOff, 0, kOff, kOff, kOff, 280, 0},
};

int topOf(int group)
{
    return group == 1 || group == 2 || group == 3 || group == 10 ? 166 : 0;
}

// Position relative to the parent widget, which is where the page table measures from.
QPoint pos(const QWidget *w)
{
    return w->pos();
}

} // namespace

// Each test opens the main window with its area at 1024 × 746 and starts with an empty output.
class LayerPanels : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        openWindow();
        resizeArea(1024, 746);
        // Cleared after opening and sizing, so nrpns() sees only what the test itself sends.
        output.clear();
    }

    void TearDown() override
    {
        EditXFixture::TearDown();
    }

    // Layer 0 is A; any other number gives B.
    EditACon *layer(int l) const { return l == 0 ? window->edpA() : window->edpB(); }
    // Null for numbers that have no panel, such as 0, 17, 20 and 23.
    Group_Class *group(int l, int g) const { return layer(l)->ParGroupA(g); }

    // The NRPN numbers and values sent since the last clear.
    std::vector<std::pair<int, int>> nrpns() const
    {
        const QByteArray b = output.bytes();
        std::vector<std::pair<int, int>> out;
        // Each NRPN is 12 bytes, four three-byte controller messages using controllers 0x63, 0x62,
        // 0x06 and 0x26; the number is byte 2 × 128 + byte 5 and the value byte 8 × 128 + byte 11,
        // e.g. 32 and 94 give 4190. A group of any other shape turns the whole result into {-1,
        // -1}, which matches no expected list, and trailing bytes short of 12 are ignored.
        for (qsizetype i = 0; i + 12 <= b.size(); i += 12) {
            const auto at = [&](qsizetype k) { return static_cast<unsigned char>(b[i + k]); };
            if (at(1) != 0x63 || at(4) != 0x62 || at(7) != 0x06 || at(10) != 0x26)
                return {{-1, -1}};
            out.emplace_back(at(2) * 128 + at(5), at(8) * 128 + at(11));
        }
        return out;
    }
};

// For each of the six pages and both layers: every group panel's place and shown state, the three
// envelope editors' rectangles, and the panels that exist but always stay hidden or do not exist
// at all.
TEST_F(LayerPanels, EveryPagePlacesTheGroupPanelsAndEnvelopeEditors)
{
    for (int page = 0; page < 6; ++page) {
        window->Group_Select(page);
        for (int l = 0; l < 2; ++l) {
            EditACon *panel = layer(l);
            for (int g = 1; g <= 15; ++g) {
                Group_Class *p = group(l, g);
                ASSERT_NE(p, nullptr) << g;
                // The table column is the group number minus one.
                const int left = kPageLefts[page][g - 1];
                EXPECT_EQ(pos(p), QPoint(left, topOf(g))) << "page " << page << " layer " << l << " group " << g;
                // Shown even when off the page, but hidden when right of the page's own column
                // the right edge would cut it (which panels those are: EditXLayout's tests).
                const bool shown = panel->groupShown(g);
                // isVisible here is the panel's own field, checked together with the widget's
                // hidden state.
                EXPECT_EQ(p->isVisible, shown) << g;
                EXPECT_EQ(p->isHidden(), !shown) << g;
            }
            // Each envelope editor sits at a fixed offset inside its group panel and is 218 × 80;
            // on page 0, group 2 at (1006, 166) puts its editor at (1306, 206).
            const struct
            {
                int group, dx, dy;
            } envelopes[] = {{2, 300, 40}, {3, 320, 30}, {4, 450, 40}};
            for (const auto &e : envelopes) {
                EnvClass *env = panel->EnvA(e.group);
                ASSERT_NE(env, nullptr);
                if (!panel->groupShown(e.group)) {
                    EXPECT_TRUE(env->isHidden()) << "page " << page << " envelope " << e.group;
                    continue;
                }
                EXPECT_EQ(env->geometry(),
                          QRect(kPageLefts[page][e.group - 1] + e.dx, topOf(e.group) + e.dy, 218, 80))
                    << "page " << page << " envelope " << e.group;
                EXPECT_FALSE(env->isHidden());
            }
            for (int g : {16, 21, 22})
                EXPECT_TRUE(panel->ParGroupA(g)->isHidden()) << g;
            for (int none : {0, 17, 20, 23})
                EXPECT_EQ(panel->ParGroupA(none), nullptr) << none;
            // Only groups 2, 3 and 4 have envelope editors; 1 and 5 give null.
            EXPECT_EQ(panel->EnvA(1), nullptr);
            EXPECT_EQ(panel->EnvA(5), nullptr);
        }
    }
    // The panels themselves: A at 26, B at 358, 332 high, between the cheeks.
    EXPECT_EQ(window->EdP_A()->geometry(), QRect(33, 26, 958, 332));
    EXPECT_EQ(window->EdP_B()->geometry(), QRect(33, 358, 958, 332));
}

// Layer B's parameter indexes are layer A's plus 1024 (41 + 1024 = 1065), while its NRPNs do not
// follow that offset.
TEST_F(LayerPanels, EnvelopeEditorsAreBoundToTheirLayersParametersAndNrpns)
{
    struct Case
    {
        int layer, group;
        std::array<qint64, 4> par, nrpn;
    };
    const Case cases[] = {
        {0, 4, {41, 44, 47, 50}, {23, 24, 25, 26}},
        {0, 2, {42, 45, 48, 51}, {33, 34, 35, 36}},
        {0, 3, {43, 46, 49, 52}, {61, 62, 63, 64}},
        {1, 4, {1065, 1068, 1071, 1074}, {2071, 2072, 2073, 2074}},
        {1, 2, {1066, 1069, 1072, 1075}, {2081, 2082, 2083, 2084}},
        {1, 3, {1067, 1070, 1073, 1076}, {2109, 2110, 2111, 2112}},
    };
    for (const Case &c : cases) {
        EnvClass *e = layer(c.layer)->EnvA(c.group);
        EXPECT_EQ((std::array<qint64, 4>{e->Par1, e->Par2, e->Par3, e->Par4}), c.par) << c.layer << "/" << c.group;
        EXPECT_EQ((std::array<qint64, 4>{e->NRPN1, e->NRPN2, e->NRPN3, e->NRPN4}), c.nrpn) << c.layer << "/" << c.group;
    }
    EXPECT_EQ(window->edpA()->LayerInx, Layer::A);
    EXPECT_EQ(window->edpB()->LayerInx, Layer::B);

    // The amplifier envelope of layer B reads bytes 1066, 1069, 1072 and 1075.
    V2_program &edit = Declaration_Module::EVL_EDIT();
    edit.setByteAt(1066, 17);
    edit.setByteAt(1069, 33);
    edit.setByteAt(1075, 55);
    // Reloads only the amplifier editor (group 2) from the program: stages 1, 2 and 4 take bytes
    // 1066, 1069 and 1075, layer A's editor keeps its own values, and loading sends nothing.
    window->edpB()->SetEnvelopesVCA();
    EnvClass *amp = window->edpB()->EnvA(2);
    EXPECT_EQ(amp->ValueX[1], 17);
    EXPECT_EQ(amp->ValueX[2], 33);
    EXPECT_EQ(amp->ValueX[4], 55);
    EXPECT_NE(window->edpA()->EnvA(2)->ValueX[1], 17);
    EXPECT_TRUE(nrpns().empty());
}

// Layer B's display switch toggles on each press at (200, 60), 0 to 1 and back, sending NRPN 4190
// with the new value each time.
TEST_F(LayerPanels, EditLayerBClickedTwiceSendsOneThenZero)
{
    Group_Class *display = group(1, 15);
    ASSERT_NE(display->sControl, nullptr);
    EXPECT_FALSE(display->Event_MouseDown(200, 60));
    EXPECT_EQ(display->sControl->Value, 1);
    EXPECT_FALSE(display->Event_MouseDown(200, 60));
    EXPECT_EQ(display->sControl->Value, 0);
    EXPECT_EQ(nrpns(), (std::vector<std::pair<int, int>>{{4190, 1}, {4190, 0}}));

    // A received 4190 moves the switch without sending back.
    output.clear();
    // Setting the layer with false moves the switch to 1 without sending.
    Ver_2_Module::Set_Current_Layer(Layer::B, false);
    EXPECT_EQ(display->sControl->Value, 1);
    EXPECT_TRUE(nrpns().empty());
    // The border of the switch is no switch.
    display->Event_MouseDown(146, 60);
    EXPECT_TRUE(nrpns().empty());
}

// The sequencer button of group 12 toggles on each press at (50, 120) and sends NRPN 164 on layer
// A and 2212 on layer B.
TEST_F(LayerPanels, TheSequencerSwitchesSendTheirLayersNrpn)
{
    for (int l = 0; l < 2; ++l) {
        const int nrpn = l == 0 ? 164 : 2212;
        Group_Class *seq = group(l, 12);
        ASSERT_NE(seq->SeqPolyBut, nullptr);
        output.clear();
        seq->Event_MouseDown(50, 120);
        EXPECT_EQ(seq->SeqPolyBut->Value, 1);
        seq->Event_MouseDown(50, 120);
        EXPECT_EQ(seq->SeqPolyBut->Value, 0);
        EXPECT_EQ(nrpns(), (std::vector<std::pair<int, int>>{{nrpn, 1}, {nrpn, 0}})) << "layer " << l;
    }
}

// The button's left edge is at 118, and presses on 118 or 182 miss it, while 119 and 150 hit; a
// hit returns true and sets ButDown, and any release clears it, but only the release over the
// button opens the sequencer, so exactly one opening is recorded per layer (0 for A, 1 for B).
TEST_F(LayerPanels, EditReachesTheSequencerWindowOnlyOnAReleaseOverIt)
{
    std::vector<qint64> opened;
    FakeCommandTargets targets;
    targets.showSequencer = [&](Layer layer) { opened.push_back(layerNumber(layer)); };
    for (int l = 0; l < 2; ++l) {
        Group_Class *seq = group(l, 12);
        EXPECT_EQ(seq->ButSeq_L, 118);
        // Press and release on it.
        EXPECT_TRUE(seq->Event_MouseDown(150, 66));
        EXPECT_TRUE(seq->ButDown);
        seq->Event_MouseUp(150, 50);
        EXPECT_FALSE(seq->ButDown);
        // Press on it, release outside.
        EXPECT_TRUE(seq->Event_MouseDown(119, 48));
        seq->Event_MouseUp(200, 50);
        EXPECT_FALSE(seq->ButDown);
        // Its edges are outside.
        EXPECT_FALSE(seq->Event_MouseDown(118, 50));
        EXPECT_FALSE(seq->Event_MouseDown(182, 50));
        EXPECT_FALSE(seq->ButDown);
    }
    EXPECT_EQ(opened, (std::vector<qint64>{0, 1}));
}

// With the split window 400 wide, it is centred on the main window's frame and placed 200 below
// its top; a frame 1024 wide at x 0 would give x 312.
TEST_F(LayerPanels, TheKeyZoneStripOpensTheSplitWindowCentredBelowTheMainWindowsTop)
{
    QPoint shownAt(-1, -1);
    FakeCommandTargets targets;
    targets.splitWindowWidth = [] { return qint64(400); };
    targets.showSplitWindow = [&](qint64 left, qint64 top) { shownAt = QPoint(int(left), int(top)); };
    group(0, 15)->Event_MouseDown(100, 120); // layer A's display has no strip
    EXPECT_EQ(shownAt, QPoint(-1, -1));
    group(1, 15)->Event_MouseDown(100, 120);
    const QRect frame = window->geometry();
    EXPECT_EQ(shownAt, QPoint((frame.width() - 400) / 2 + frame.left(), frame.top() + 200));
    ASSERT_NE(group(1, 15)->Zones, nullptr);
    EXPECT_EQ(group(0, 15)->Zones, nullptr);
}

// Byte 232 shows as the upper key of layer B's strip; layer A's display (oType false) shows the
// program name trimmed and takes the on-line flag when the program is shown.
TEST_F(LayerPanels, ShowingAProgramFillsTheDisplaysAndTheOnLineTextFollowsTheFlag)
{
    V2_program &edit = Declaration_Module::EVL_EDIT();
    edit.setByteAt(232, 60);
    session().onLine.ON_LINE = false;
    edit.Display_Sound();
    OLEDvirClass *a = group(0, 15)->O_LED.get();
    OLEDvirClass *b = group(1, 15)->O_LED.get();
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->oType);
    EXPECT_TRUE(b->oType);
    EXPECT_EQ(a->CurSndT, QString::fromLatin1(edit.Name()).trimmed());
    EXPECT_FALSE(a->ONLINE_V);
    EXPECT_EQ(group(1, 15)->Zones->KeyR, 60);
    EXPECT_EQ(group(1, 15)->Zones->KeyL, 0);

    session().onLine.ON_LINE = true;
    edit.Display_Sound();
    EXPECT_TRUE(a->ONLINE_V);
    // The flag falling back is shown at the display's next paint.
    session().onLine.ON_LINE = false;
    // Painting into an image runs Event_Paint without a screen, and the paint is what picks up the
    // changed flag.
    QImage target(280, 166, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&target);
    group(0, 15)->Event_Paint(g);
    EXPECT_FALSE(a->ONLINE_V);
}

// A parameter change of the program shows on the panel of its layer (through the parameter
// displays the start-up installs): a group panel's control, an envelope editor's stage, and the
// split point on layer B's key-zone strip.
TEST_F(LayerPanels, AParameterChangeShowsOnItsLayersPanel)
{
    // Indexes below 1024 go through SetParamChange_A, the others through SetParamChange_B; each
    // case first checks that the shown value differs, so a pass cannot come from the starting
    // state.
    V2_program &edit = Declaration_Module::EVL_EDIT();
    const struct
    {
        const char *what;
        qint64 index, value;
        std::function<qint64()> shown;
    } cases[] = {
        {"layer A's cutoff on its record", 22, 91, [] { return Ver_2_Module::ParV[22]->xValue; }},
        {"layer B's cutoff on its record", 1046, 92, [] { return Ver_2_Module::ParV[1046]->xValue; }},
        {"layer A's amplifier decay", 45, 33, [this] { return layer(0)->EnvA(2)->ValueX[2]; }},
        {"layer B's filter attack", 1065, 34, [this] { return layer(1)->EnvA(4)->ValueX[1]; }},
        {"the split point's upper key", 232, 70, [this] { return group(1, 15)->Zones->KeyR; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.shown(), c.value);
        if (c.index < 1024)
            edit.SetParamChange_A(c.index, c.value);
        else
            edit.SetParamChange_B(c.index, c.value);
        EXPECT_EQ(c.shown(), c.value);
    }
    // The other layer's envelope is untouched.
    EXPECT_NE(layer(1)->EnvA(2)->ValueX[2], 33);
    EXPECT_EQ(group(1, 15)->Zones->KeyL, 0);
}

// Renders both layer panels into one 958 × 664 image, A at the top and B at y 332 (the panels'
// height), and saves it together with a grab of the whole window.
TEST_F(LayerPanels, PictureOfBothLayersOnPageZero)
{
    window->Group_Select(0);
    Declaration_Module::EVL_EDIT().Display_Sound();
    const QString dir = QStringLiteral(CORVANEL_TEST_BINARY_DIR "/screenshots");
    // mkpath creates the screenshots directory, so both saves below can write there.
    QDir().mkpath(dir);
    QImage layers(958, 664, QImage::Format_ARGB32_Premultiplied);
    // A fixed fill, so any part the panels do not paint has a known colour.
    layers.fill(QColor(0x20, 0x21, 0x24));
    window->EdP_A()->render(&layers, QPoint(0, 0));
    window->EdP_B()->render(&layers, QPoint(0, 332));
    EXPECT_TRUE(layers.save(dir + QStringLiteral("/layers_page0.png")));
    EXPECT_TRUE(window->grab().save(dir + QStringLiteral("/main_window_page0.png")));
}
