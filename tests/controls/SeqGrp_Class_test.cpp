// The sequencer group panel: the record set of each group code and layer,
// the strict hit test, what the mouse and the wheel hand to the records and
// when the owner hears of it, and values shown on records the panel may lack.
#include "core/model/EditFixture.h"

#include <QPainter>
#include <QSignalSpy>

#include "core/app/Prefer_Module.h"
#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/QlbVirContPainter.h"
#include "controls/SeqGrp_Class.h"
#include "core/model/ControlTypes.h"

#include <array>

namespace {

// The gated sequencer's records as its start-up set-up makes them (both layers).
void MakeGatedRecords()
{
    struct Made {
        qint64 index;
        const char *caption;
        qint64 left, top, width, height, min, max, type;
    };
    const Made made[] = {
        {130, "BPM", 16, 16, 60, 65, 30, 250, ControlType::Knob},
        {131, "DIVIDE", 76, 20, 138, 115, 0, 12, 309},
        {138, "SEQ MODE", 0, 0, 100, 36, 0, 4, 0},
        {111, "DESTINATION 1", 0, 0, 90, 36, 0, 52, 0},
        {112, "DESTINATION 2", 0, 0, 90, 36, 0, 53, 0},
        {113, "DESTINATION 3", 0, 0, 90, 36, 0, 52, 0},
        {114, "DESTINATION  4", 0, 0, 90, 36, 0, 53, 0},
    };
    for (qint64 offset : {0, 1024}) {
        for (const Made &m : made) {
            auto r = std::make_unique<QlbVirCont>();
            r->InitializeMe(m.index + offset, 16, QString::fromLatin1(m.caption), m.left, m.top, m.width, m.height,
                            m.min, m.max, m.type, 0, 500 + m.index + 2 * offset);
            Ver_2_Module::GateV[std::size_t(m.index + offset)] = std::move(r);
        }
    }
}

QlbVirCont *Gate(qint64 i) { return Ver_2_Module::GateV[std::size_t(i)].get(); }

} // namespace

class SeqGrpPanel : public EditFixture
{
protected:
    SeqGrp_Class panel;
    QStringList changes;
    std::array<qint64, 21> savedPrefs{};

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
        Prefer_Module::Pref_Control()[0] = 1; // wheel step
        Prefer_Module::Pref_Control()[1] = 1; // knobs follow the vertical movement
        for (auto &slot : Ver_2_Module::GateV)
            slot.reset();
        MakeGatedRecords();
        for (int i = 0; i < 2048; ++i)
            edit().setByteAt(i, 0);
        edit().setByteAt(130, 120);
        edit().setByteAt(1154, 90);
        edit().setByteAt(131, 3);
        edit().setByteAt(22, 200); // beyond the cutoff's 164
        edit().setByteAt(23, 64);
        edit().setByteAt(1046, 10);
        edit().setByteAt(117, 77);
        edit().setByteAt(138, 2);
        // The program shows a gated-sequencer change on the open window's panel.
        Seqen_Module::SeqWin_G_ON() = true;
        parameterDisplays.onGatedPanelSetValue = [this](qint64, qint64 index, qint64 v) {
            panel.Par_SetValue(index, v);
        };
        panel.resize(224, 166);
        QObject::connect(&panel, &SeqGrp_Class::ParamChanged, [this](qint64 index, qint64 value) {
            changes << QStringLiteral("%1=%2").arg(index).arg(value);
        });
    }

    void TearDown() override
    {
        Prefer_Module::Pref_Control() = savedPrefs;
        for (auto &slot : Ver_2_Module::GateV)
            slot.reset();
        EditFixture::TearDown();
    }
};

TEST_F(SeqGrpPanel, RecordSetsByCodeAndLayer)
{
    struct Case {
        qint64 code;
        Layer layer;
        std::vector<qint64> records;
        std::vector<qint64> shown; // values from the edit buffer, clamped by the records
    };
    const Case cases[] = {
        {11, Layer::A, {130, 131}, {120, 3}},
        {11, Layer::B, {1154, 1155}, {90, 0}},
        {11, Layer::B, {1154, 1155}, {90, 0}},
        {11, Layer::A, {130, 131}, {120, 3}},
        {70, Layer::A, {22, 23}, {164, 64}},
        {70, Layer::B, {1046, 1047}, {10, 0}},
        {5, Layer::A, {117}, {77}},
        {5, Layer::B, {1141}, {0}},
        {90, Layer::A, {111}, {0}},
        {93, Layer::B, {1138}, {0}},
        {94, Layer::A, {138}, {2}},
        {12, Layer::A, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " layer " << layerNumber(c.layer));
        panel.InitializeGateGroup(c.code, c.layer);
        EXPECT_EQ(panel.GroupType, c.code);
        EXPECT_EQ(panel.CntNo, c.records);
        EXPECT_EQ(panel.ParEnd, qint64(c.records.size()) - 1);
        EXPECT_TRUE(panel.isVisibleTo(nullptr) || !panel.isHidden());
        EXPECT_EQ(panel.BUFF.size(), QSize(224, 166));
        for (std::size_t k = 0; k < c.records.size(); ++k) {
            ASSERT_NE(Gate(c.records[k]), nullptr);
            EXPECT_EQ(Gate(c.records[k])->xValue, c.shown[k]) << c.records[k];
            EXPECT_TRUE(Gate(c.records[k])->Visible);
        }
    }
}

TEST_F(SeqGrpPanel, RecordsThePanelMakes)
{
    struct Case {
        qint64 code;
        Layer layer;
        qint64 index;
        const char *caption;
        qint64 left, max, nrpn, group;
    };
    const Case cases[] = {
        {70, Layer::A, 22, "CUTOFF", 0, 164, 15, 4},
        {70, Layer::A, 23, "RESONANCE", 80, 127, 16, 4},
        {70, Layer::B, 1046, "CUTOFF", 0, 164, 2063, 4},
        {70, Layer::B, 1047, "RESONANCE", 80, 127, 2064, 4},
        {5, Layer::A, 117, "MIX", 0, 127, 155, 5},
        {5, Layer::B, 1141, "MIX", 0, 127, 2203, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        panel.InitializeGateGroup(c.code, c.layer);
        const QlbVirCont &r = *Gate(c.index);
        EXPECT_EQ(r.xIndex, c.index);
        EXPECT_EQ(r.Caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(r.Left, c.left);
        EXPECT_EQ(r.Top, 0);
        EXPECT_EQ(r.Width, 65);
        EXPECT_EQ(r.Height, 65);
        EXPECT_EQ(r.Min, 0);
        EXPECT_EQ(r.Max, c.max);
        EXPECT_EQ(r.CntType, ControlType::Knob);
        EXPECT_EQ(r.NRPN, c.nrpn);
        EXPECT_EQ(r.Group, c.group);
    }
    // Another layer's set leaves the first layer's records where they were.
    panel.InitializeGateGroup(70, Layer::A);
    QlbVirCont *cutoffA = Gate(22);
    panel.InitializeGateGroup(70, Layer::B);
    EXPECT_EQ(Gate(22), cutoffA);
    EXPECT_EQ(panel.CntNo, (std::vector<qint64>{1046, 1047}));
    // The same layer again makes new records.
    panel.InitializeGateGroup(70, Layer::A);
    EXPECT_NE(Gate(22), nullptr);
}

TEST_F(SeqGrpPanel, HitTestIsStrict)
{
    panel.InitializeGateGroup(11, Layer::A);
    struct Case {
        qint64 x, y, hit;
    };
    const Case cases[] = {
        {17, 17, 130}, {75, 80, 130}, {16, 40, -1}, {40, 16, -1}, {40, 81, -1},
        {76, 50, -1},  // where tempo ends and clock divide begins: neither
        {77, 50, 131}, {213, 134, 131}, {214, 50, -1}, {100, 135, -1}, {0, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(panel.FindControl(c.x, c.y), c.hit);
    }
    panel.InitializeGateGroup(40, Layer::A); // no such code: nothing to hit
    EXPECT_EQ(panel.FindControl(20, 20), -1);
    EXPECT_FALSE(panel.MouseDown(20, 20));
    panel.MouseMove(20, 20);
    EXPECT_FALSE(panel.MouseWheel(0, -1));
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(SeqGrpPanel, KnobGestureReportsEachChange)
{
    panel.InitializeGateGroup(11, Layer::A);
    output.clear();
    // Press on the tempo knob, drag up 3 pixels, stay, release.
    EXPECT_TRUE(panel.MouseDown(40, 50));
    EXPECT_EQ(panel.CurControl, 130);
    panel.MouseDrag(40, 47);
    panel.MouseDrag(40, 47);
    panel.MouseDrag(41, 47);
    panel.MouseUp(41, 47);
    EXPECT_EQ(changes, QStringList({"130=120", "130=123", "130=123"}));
    EXPECT_EQ(edit().byteAt(130), 123);
    EXPECT_EQ(sentNrpns().size(), 1);

    // A new gesture whose first pending value equals the last one reported raises nothing.
    changes.clear();
    EXPECT_TRUE(panel.MouseDown(40, 50));
    panel.MouseDrag(40, 50);
    EXPECT_EQ(changes, QStringList({"130=123"}));
    panel.MouseDrag(40, 49);
    EXPECT_EQ(changes, QStringList({"130=123", "130=124"}));
    panel.MouseUp(40, 49);
}

TEST_F(SeqGrpPanel, PressesOffRecordsAndSwitchLikeRecords)
{
    panel.InitializeGateGroup(94, Layer::A);
    panel.resize(100, 36);
    // The value box takes a press only in its top 18 pixels; the owner hears of both.
    EXPECT_TRUE(panel.MouseDown(50, 10));
    panel.MouseUp(50, 30); // released below: no menu
    EXPECT_FALSE(panel.MouseDown(50, 25));
    EXPECT_EQ(changes, QStringList({"138=2", "138=2", "138=2"}));
    changes.clear();
    EXPECT_FALSE(panel.MouseDown(100, 10)); // on the right edge
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(SeqGrpPanel, WheelActsWhereThePointerLastMoved)
{
    panel.InitializeGateGroup(11, Layer::A);
    // Before any move the wheel tests (0, 0): nothing.
    EXPECT_FALSE(panel.MouseWheel(0, -3));
    EXPECT_TRUE(changes.isEmpty());
    panel.MouseMove(40, 50);
    EXPECT_FALSE(panel.MouseWheel(0, 1));
    EXPECT_EQ(edit().byteAt(130), 121);
    EXPECT_FALSE(panel.MouseWheel(0, -1));
    EXPECT_EQ(edit().byteAt(130), 120);
    EXPECT_EQ(changes, QStringList({"130=121", "130=120"}));
}

TEST_F(SeqGrpPanel, ValuesShownWithoutSending)
{
    panel.InitializeGateGroup(11, Layer::A);
    output.clear();
    struct Case {
        qint64 index, value;
        bool hasRecord;
        qint64 shown;
    };
    const Case cases[] = {
        {130, 200, true, 200},
        {130, 900, true, 250},  // clamped by the record
        {1154, 40, true, 40},   // not one of the panel's records: still shown on it
        {0, 5, false, 0},       // empty slots and indices beyond the table do nothing
        {2050, 5, false, 0},
        {-1, 5, false, 0},
        {99999, 5, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        panel.Par_SetValue(c.index, c.value);
        if (c.hasRecord) {
            EXPECT_EQ(Gate(c.index)->xValue, c.shown);
        }
    }
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(SeqGrpPanel, PaintsFrameCaptionAndRecords)
{
    panel.InitializeGateGroup(11, Layer::A);
    QImage shown(panel.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    panel.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    // The group frame covers the panel.
    EXPECT_EQ(qAlpha(shown.pixel(2, 100)), 255);
    EXPECT_EQ(qAlpha(shown.pixel(221, 100)), 255);
    // The tempo knob's picture sits at (16, 16).
    QImage knob(panel.size(), QImage::Format_ARGB32_Premultiplied);
    knob.fill(Qt::transparent);
    {
        QPainter g(&knob);
        QlbVirContPainter::GetImage(*Gate(130), g);
    }
    EXPECT_EQ(shown.copy(16, 16, 60, 65), knob.copy(16, 16, 60, 65));

    // A panel of an unknown code draws nothing over its new picture.
    panel.InitializeGateGroup(12, Layer::A);
    QImage empty(panel.size(), QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    panel.render(&empty, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(empty.pixel(100, 100)), 0);
}
