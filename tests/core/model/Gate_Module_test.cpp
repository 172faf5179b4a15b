// The gated sequencer window's own parameter records, made once with the parameter table.
#include "EditFixture.h"

#include "core/model/ControlTypes.h"
#include "core/app/Gate_Module.h"
#include "core/model/Ver_2_Par_Module.h"

namespace {

// One expected gated-window record: where it sits and how big it is, its range, control type,
// value-text Param and NRPN.
struct Row
{
    qint64 index, group;
    const char *caption;
    qint64 left, top, width, height, min, max, type, param, nrpn;
};

// Seven records for layer A, followed by their seven layer B twins at +1024 with NRPN +2048.
const Row Rows[] = {
    {130, 11, "BPM", 16, 16, 60, 65, 30, 250, 3, 6, 179},
    {131, 11, "DIVIDE", 76, 20, 138, 115, 0, 12, 309, 5, 175},
    {138, 94, "SEQ MODE", 0, 0, 100, 36, 0, 4, 0, 79, 182},
    {111, 90, "DESTINATION 1", 0, 0, 90, 36, 0, 52, 0, 7, 184},
    {112, 91, "DESTINATION 2", 0, 0, 90, 36, 0, 53, 0, 77, 185},
    {113, 92, "DESTINATION 3", 0, 0, 90, 36, 0, 52, 0, 7, 186},
    {114, 93, "DESTINATION  4", 0, 0, 90, 36, 0, 53, 0, 77, 187},
    {1154, 11, "BPM", 16, 16, 60, 65, 30, 250, 3, 6, 2227},
    {1155, 11, "DIVIDE", 76, 20, 138, 115, 0, 12, 309, 5, 2223},
    {1162, 94, "SEQ MODE", 0, 0, 100, 36, 0, 4, 0, 79, 2230},
    {1135, 90, "DESTINATION 1", 0, 0, 90, 36, 0, 52, 0, 7, 2232},
    {1136, 91, "DESTINATION 2", 0, 0, 90, 36, 0, 53, 0, 77, 2233},
    {1137, 92, "DESTINATION 3", 0, 0, 90, 36, 0, 52, 0, 7, 2234},
    {1138, 93, "DESTINATION 4", 0, 0, 90, 36, 0, 53, 0, 77, 2235},
};

} // namespace

class GateRecords : public EditFixture
{
protected:
    // The slots are emptied before the table loads, so the records checked here are the ones that
    // this load creates.
    static void SetUpTestSuite()
    {
        for (auto &slot : Ver_2_Module::GateV)
            slot.reset();
        EditFixture::SetUpTestSuite();
    }
};

TEST_F(GateRecords, TheParameterTableMakesTheFourteenRecords)
{
    for (const Row &r : Rows) {
        SCOPED_TRACE(r.index);
        const QlbVirCont *c = Ver_2_Module::GateV[std::size_t(r.index)].get();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->xIndex, r.index);
        EXPECT_EQ(c->Group, r.group);
        EXPECT_EQ(c->Caption, QString::fromLatin1(r.caption));
        EXPECT_EQ((QList<qint64>{c->Left, c->Top, c->Width, c->Height}),
                  (QList<qint64>{r.left, r.top, r.width, r.height}));
        EXPECT_EQ((QList<qint64>{c->Min, c->Max, c->CntType, c->Param, c->NRPN}),
                  (QList<qint64>{r.min, r.max, r.type, r.param, r.nrpn}));
        EXPECT_TRUE(c->Visible);
        EXPECT_EQ(c->xValue, 0);
        // The main table's entry of the byte has the same range, type, value text and NRPN.
        const QlbVirCont &main = par(int(r.index));
        EXPECT_EQ((QList<qint64>{main.Min, main.Max, main.CntType, main.Param, main.NRPN}),
                  (QList<qint64>{r.min, r.max, r.type, r.param, r.nrpn}));
        EXPECT_NE(c, &main);
    }
    // Neighbouring and unrelated indexes get no record.
    for (qint64 empty : {129, 132, 139, 1024, 110, 115, 1153, 1163})
        EXPECT_EQ(Ver_2_Module::GateV[std::size_t(empty)], nullptr) << empty;
    EXPECT_FALSE(Gate_Module::SeqEdit_Win());
}

TEST_F(GateRecords, LayerBTwinsDifferOnlyInIndexNrpnAndTheFourthCaption)
{
    for (qint64 a : {130, 131, 138, 111, 112, 113, 114}) {
        SCOPED_TRACE(a);
        const QlbVirCont &ra = *Ver_2_Module::GateV[std::size_t(a)];
        const QlbVirCont &rb = *Ver_2_Module::GateV[std::size_t(a + 1024)];
        EXPECT_EQ(rb.xIndex, ra.xIndex + 1024);
        EXPECT_EQ(rb.NRPN, ra.NRPN + 2048);
        EXPECT_EQ((QList<qint64>{rb.Group, rb.Left, rb.Top, rb.Width, rb.Height, rb.Min, rb.Max, rb.CntType, rb.Param}),
                  (QList<qint64>{ra.Group, ra.Left, ra.Top, ra.Width, ra.Height, ra.Min, ra.Max, ra.CntType, ra.Param}));
        // Only record 114's caption differs: it has two spaces, making 14 characters against B's
        // 13.
        if (a == 114) {
            EXPECT_EQ(ra.Caption.size(), 14);
            EXPECT_EQ(rb.Caption.size(), 13);
        } else {
            EXPECT_EQ(ra.Caption, rb.Caption);
        }
    }
}
