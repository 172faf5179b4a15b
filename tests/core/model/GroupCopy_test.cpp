/*
 * Tests copying and pasting parameter groups of the edit buffer between layers. Group_Copy stores
 * a group's values in that group's slot of the GroupCopy() clipboard. Group_Paste writes them into
 * either layer as one undo step followed by a single whole-buffer send. Group_MenuTree and
 * Group_PopParMenu build and carry out the copy, paste and sync pop-up for a group. memberTable
 * lists the layer-relative indexes each group is expected to cover, and the clipboards belong to
 * the session that made them.
 */
#include "EditFixture.h"

#include "core/app/Session.h"
#include "core/model/V2_program.h"
#include "core/model/VoiceClass.h"
#include "support/FakeMenuPresenter.h"

using GroupCopyPaste = EditFixture;
using V2_FunctionsModule::GroupCopy;

namespace {

// One group number with the layer-relative indexes its copy holds, in the order the values are
// stored.
struct Members
{
    qint64 group;
    QList<int> indexes;
};

// Built once as a function-local static. span(a, b) covers a to b inclusive: group 6's span(53,
// 76) matches the 24 bytes checked in PopUpCarriesOutTheChoice. Group 9 has no members, and 12 is
// absent because that group refuses copy and paste.
const QList<Members> &memberTable()
{
    static const QList<Members> table = {
        {1, span(0, 7) + span(10, 17) + QList<int>{21}},
        {2, {29, 33, 36, 39, 42, 45, 48, 51}},
        {3, {30, 31, 34, 37, 40, 43, 46, 49, 52}},
        {4, span(22, 26) + QList<int>{32, 35, 38, 41, 44, 47, 50}},
        {5, span(115, 121)},
        {6, span(53, 76)},
        {7, span(77, 100)},
        {8, {8, 9, 18, 19}},
        {9, {}},
        {10, {20, 27, 28, 122, 123, 124}},
        {11, {130, 131}},
        {13, span(132, 136)},
        {14, span(101, 110)},
    };
    return table;
}

// Collects the texts of the root's direct children only; the separator shows as its text "-".
QStringList texts(const MenuNode &root)
{
    QStringList list;
    for (const MenuNode &n : root.children)
        list << n.text;
    return list;
}

} // namespace

TEST_F(GroupCopyPaste, CopyTakesTheGroupsValuesAmongIndexes0To140InOrder)
{
    edit().SetData(twoLayers(0));
    // Every group is copied from both layers of the same image; the layer-B value of index i is
    // read at 1024 + i.
    for (const Members &m : memberTable()) {
        for (Layer layer : BothLayers) {
            SCOPED_TRACE(testing::Message() << "group " << m.group << " layer " << layerNumber(layer));
            edit().Group_Copy(layer, m.group);
            // ASSERT ends the case here because the slot is dereferenced on the next line.
            ASSERT_TRUE(GroupCopy()[m.group]);
            QList<qint64> expected;
            for (int i : m.indexes)
                expected.append(edit().byteAt(layerNumber(layer) * 1024 + i));
            EXPECT_EQ(GroupCopy()[m.group]->Par, expected);
        }
    }
    // Copying changes neither the buffer nor the undo history and sends nothing.
    EXPECT_EQ(edit().image(), twoLayers(0));
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(GroupCopyPaste, PasteWritesExactlyTheGroupIntoTheChosenLayer)
{
    for (const Members &m : memberTable()) {
        for (int from : {0, 1}) {
            for (int to : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "group " << m.group << " from " << from << " to " << to);
                // The copy comes from twoLayers(0) and is pasted into twoLayers(1); the expected
                // list relies on the two images differing at each member index.
                edit().SetData(twoLayers(0));
                edit().Group_Copy(layerWhereB(from == 1), m.group);
                edit().SetData(twoLayers(1));
                edit().Group_Paste(layerWhereB(to == 1), m.group);
                QList<int> expected;
                for (int i : m.indexes)
                    expected.append(to * 1024 + i);
                // Exactly the group's indexes on the target layer change: nothing on the other
                // layer and nothing outside the group.
                EXPECT_EQ(changed(twoLayers(1), edit().image()), expected);
                for (int i : m.indexes)
                    EXPECT_EQ(edit().byteAt(to * 1024 + i), quint8(twoLayers(0).at(from * 1024 + i)));
            }
        }
    }
}

TEST_F(GroupCopyPaste, PasteRecordsOneUndoStepAndSendsTheEditBufferOnce)
{
    edit().SetData(twoLayers(0));
    edit().Group_Copy(Layer::A, 1);
    edit().Group_Paste(Layer::B, 1);
    const QByteArray pasted = edit().image();
    EXPECT_EQ(undo().undoCount(), 1);
    // The undo caption uses the group's name, OSCILLATORS for group 1.
    EXPECT_EQ(undo().UndoText, "Undo Paste OSCILLATORS");
    EXPECT_EQ(displayed, 1);
    // One 2344-byte send of the whole edit buffer, checked by its first four bytes, instead of one
    // message per parameter.
    EXPECT_EQ(output.bytes().size(), 2344);
    EXPECT_EQ(output.bytes().left(4), QByteArray("\xF0\x01\x2F\x03", 4));
    EXPECT_EQ(output.packets().first().left(1), QByteArray("\xF0", 1)) << "no single parameter messages";

    // Undo brings back the whole image from before the paste, and redo the pasted one.
    undo().Function_Undo();
    EXPECT_EQ(edit().image(), twoLayers(0));
    undo().Function_Redo();
    EXPECT_EQ(edit().image(), pasted);
}

TEST_F(GroupCopyPaste, AGroupWithoutMembersStillRecordsAndSends)
{
    // Group 9 has no members, yet its copy fills the slot with an empty list, and its paste still
    // records, displays and sends.
    edit().Group_Copy(Layer::A, 9);
    ASSERT_TRUE(GroupCopy()[9]);
    EXPECT_TRUE(GroupCopy()[9]->Par.isEmpty());
    edit().Group_Paste(Layer::A, 9);
    EXPECT_EQ(edit().image(), image(0));
    EXPECT_EQ(undo().UndoText, "Undo Paste UNISON");
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(output.bytes().size(), 2344);
}

TEST_F(GroupCopyPaste, NothingWithoutACopyOrForGroupsWithoutASlot)
{
    // A paste before any copy does nothing. Groups 19 and above and negative groups have no slot,
    // so their copy and paste are both ignored and every slot stays empty.
    edit().Group_Paste(Layer::A, 1);
    for (qint64 g : {19, 20, 21, 100, -1, -20}) {
        edit().Group_Copy(Layer::A, g);
        edit().Group_Paste(Layer::A, g);
    }
    EXPECT_EQ(edit().image(), image(0));
    EXPECT_EQ(undo().undoCount(), 0);
    EXPECT_EQ(displayed, 0);
    EXPECT_TRUE(output.packets().isEmpty());
    for (const auto &slot : GroupCopy())
        EXPECT_FALSE(slot);
}

TEST_F(GroupCopyPaste, EachGroupKeepsItsLastCopy)
{
    edit().SetData(twoLayers(0));
    edit().Group_Copy(Layer::A, 11);
    edit().Group_Copy(Layer::A, 8);
    // Copying group 11 again from layer B replaces the layer-A copy, and group 8's slot is
    // untouched; layer B's group 11 is indexes 130 and 131 plus 1024.
    edit().Group_Copy(Layer::B, 11);
    EXPECT_EQ(GroupCopy()[11]->Par, (QList<qint64>{edit().byteAt(1154), edit().byteAt(1155)}));
    EXPECT_EQ(GroupCopy()[8]->Par, (QList<qint64>{edit().byteAt(8), edit().byteAt(9), edit().byteAt(18), edit().byteAt(19)}));
}

// The group and layer clipboards are the running session's: a session made meanwhile starts
// with both empty and leaves the copies of the one before it in place.
TEST_F(GroupCopyPaste, TheClipboardsBelongToTheirSession)
{
    edit().SetData(twoLayers(0));
    edit().Group_Copy(Layer::A, 11);
    edit().CopyLayer(Layer::B);
    {
        // SessionScope opens another session for this block, with its own edit buffer and
        // clipboards; copying there does not fill group 8's slot of the outer session.
        SessionScope other;
        EXPECT_FALSE(V2_program::Group_HasCopy(11));
        EXPECT_FALSE(Declaration_Module::COPY_LAYER());
        Declaration_Module::EVL_EDIT().SetData(twoLayers(3));
        Declaration_Module::EVL_EDIT().Group_Copy(Layer::A, 8);
    }
    EXPECT_TRUE(V2_program::Group_HasCopy(11));
    EXPECT_FALSE(V2_program::Group_HasCopy(8));
    ASSERT_TRUE(Declaration_Module::COPY_LAYER());
    // The outer layer clipboard still holds layer B, bytes 1024 to 2047, copied before the inner
    // session existed.
    EXPECT_EQ(Declaration_Module::COPY_LAYER()->getData(), edit().image().mid(1024, 1024));
}

TEST_F(GroupCopyPaste, LayerSyncDoesNotMirrorAPaste)
{
    edit().SetData(twoLayers(0));
    edit().Group_Copy(Layer::B, 4);
    // Even with PAR_SYNC on, a paste into layer A leaves layer B's half of the image as it was.
    Ver_2_Module::PAR_SYNC() = true;
    edit().Group_Paste(Layer::A, 4);
    EXPECT_EQ(edit().image().mid(1024), twoLayers(0).mid(1024));
}

TEST_F(GroupCopyPaste, WhichGroupsOfferCopyAndPaste)
{
    for (qint64 g = -2; g <= 25; ++g) {
        // Within this range only 12 and 15 to 18 are refused; the rest report OK, including 0,
        // negative numbers and groups without a slot.
        const bool refused = g == 12 || (g >= 15 && g <= 18);
        EXPECT_EQ(edit().Group_FilterCopyOK(g), !refused) << g;
    }
}

TEST_F(GroupCopyPaste, PopUpAsData)
{
    MenuNode tree = edit().Group_MenuTree(1);
    // The items carry tags 1 for copy, 2 for paste and 3 for sync, which are the answers
    // Group_PopParMenu acts on in the next test.
    EXPECT_EQ(texts(tree), (QStringList{"Copy OSCILLATORS", "Paste OSCILLATORS", "-", "Sync Layer Parameters"}));
    ASSERT_EQ(tree.children.size(), 4u);
    EXPECT_EQ(tree.children[0].tag, 1);
    EXPECT_EQ(tree.children[1].tag, 2);
    EXPECT_TRUE(tree.children[2].separator);
    EXPECT_EQ(tree.children[3].tag, 3);
    EXPECT_TRUE(tree.children[0].enabled);
    EXPECT_FALSE(tree.children[1].enabled) << "nothing copied yet";
    EXPECT_FALSE(tree.children[3].checked);

    edit().Group_Copy(Layer::A, 1);
    Ver_2_Module::PAR_SYNC() = true;
    tree = edit().Group_MenuTree(1);
    EXPECT_TRUE(tree.children[1].enabled);
    EXPECT_TRUE(tree.children[3].checked);
    EXPECT_FALSE(edit().Group_MenuTree(2).children[1].enabled) << "slots are per group";
    EXPECT_EQ(texts(edit().Group_MenuTree(3)).first(), "Copy AUXILIARY ENV.");

    // Refused groups and numbers outside 1 to 14 get an empty tree, not even one holding only the
    // sync item.
    for (qint64 g : {12, 15, 16, 17, 18, 0, 19, 99, 500, -1})
        EXPECT_TRUE(edit().Group_MenuTree(g).children.empty()) << g;
}

TEST_F(GroupCopyPaste, PopUpCarriesOutTheChoice)
{
    qint64 answer = -1;
    QList<int> offsets;
    MenuNode shown;
    FakeMenuPresenter presenter;
    // Replaces the pop-up: it records the tree and x offset it is given and returns answer as the
    // chosen tag, where -1 means dismissed.
    presenter.onPopUp = [&](const MenuNode &root, int xOffset) {
        EXPECT_FALSE(root.children.empty());
        shown = root;
        offsets << xOffset;
        return answer;
    };
    edit().SetData(twoLayers(0));

    edit().Group_PopParMenu(Layer::B, 6, 0);
    EXPECT_FALSE(GroupCopy()[6]) << "dismissed";

    answer = 1;
    // Tag 1 copies group 6 of layer B; the 12 passed in reaches the pop-up unchanged as its x
    // offset.
    edit().Group_PopParMenu(Layer::B, 6, 12);
    ASSERT_TRUE(GroupCopy()[6]);
    EXPECT_EQ(GroupCopy()[6]->Par.first(), edit().byteAt(1024 + 53));
    EXPECT_EQ(texts(shown).first(), "Copy LFO");

    answer = 2;
    // Tag 2 pastes that copy into layer A, so layer A's 53 to 76 now equal layer B's.
    edit().Group_PopParMenu(Layer::A, 6, 0);
    EXPECT_EQ(edit().image().mid(53, 24), twoLayers(0).mid(1024 + 53, 24));
    EXPECT_EQ(undo().UndoText, "Undo Paste LFO");

    answer = 3;
    // Tag 3 switches PAR_SYNC on and clears PadLayer_SYNC; choosing it again switches PAR_SYNC
    // off.
    Ver_2_Module::PadLayer_SYNC() = true;
    edit().Group_PopParMenu(Layer::A, 6, 0);
    EXPECT_TRUE(Ver_2_Module::PAR_SYNC());
    EXPECT_FALSE(Ver_2_Module::PadLayer_SYNC());
    edit().Group_PopParMenu(Layer::A, 6, 0);
    EXPECT_FALSE(Ver_2_Module::PAR_SYNC());
    // Five pop-ups so far, one per call, each with its own x offset.
    EXPECT_EQ(offsets, (QList<int>{0, 12, 0, 0, 0}));

    // A panel without copy and paste shows no menu, not even the sync item.
    edit().Group_PopParMenu(Layer::A, 12, 0);
    edit().Group_PopParMenu(Layer::B, 15, 0);
    // The calls for groups 12 and 15 added no offset, so no menu was shown for them.
    EXPECT_EQ(offsets.size(), 5);
}
