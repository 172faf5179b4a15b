// The Add To Librarian dialog over the bank manager of the start-up: what OK files and where,
// the name's cut at 20 bytes, the category pop-up, one dialog for two requests, and its keys.
#include "library/PBankFixture.h"

#include "app/AppCommandTargets.h"
#include "app/AppDragTargets.h"
#include "core/app/Declaration_Module_TopKids.h"
#include "generator/AddToWin.h"
#include "generator/MorpherCont.h"
#include "generator/SndMutCont.h"
#include "core/midi/TimerService.h"
#include "controls/QlbBut.h"
#include "support/FakeMenuPresenter.h"

#include <QLineEdit>

#include <memory>

namespace {

// The fixture builds on PBankFixture, which supplies lib(), w(), messages, addRecords and
// imageNamed. Each test starts with command targets on the Qt timer, a fake category pop-up and an
// edit buffer holding a program in category 5.
class AddToLibrarian : public PBankFixture
{
protected:
    void SetUp() override
    {
        PBankFixture::SetUp();
        targets = std::make_unique<AppCommandTargets>(TimerService::qt());
        // The fake pop-up records the text of each top-level item it is shown into `offered`, then
        // returns `choose` as the pick, so a value of -1 plays a pop-up dismissed without a
        // choice.
        presenter.onPopUp = [this](const MenuNode &root, int) {
            offered.clear();
            for (const MenuNode &item : root.children)
                offered << item.text;
            return choose;
        };
        // The name is padded with spaces on both sides, and the dialog is expected to show it
        // trimmed; category 5 is the one the dialog opens on.
        edit().SetData(imageNamed("  Edit Program  ", 'e', 5));
    }
    void TearDown() override
    {
        // A dialog left open by a test that pressed neither OK nor Cancel is deleted here, so the
        // next test does not find it through existing().
        delete AddToWin::existing();
        targets.reset();
        PBankFixture::TearDown();
        // The other tests of this program expect an empty bank store.
        for (auto &bank : Declaration_Module::V2_PROG())
            for (auto &slot : bank)
                slot = V2_program();
    }
    static V2_program &edit() { return Declaration_Module::EVL_EDIT(); }
    static AddToWin &dialog() { return *AddToWin::existing(); }

    QStringList offered;
    // -1 means the pop-up was dismissed; tests set a category number here before they open the
    // pop-up.
    qint64 choose = -1;
    FakeMenuPresenter presenter;
    std::unique_ptr<AppCommandTargets> targets;
    // The library's category names reach the dialog through the drag targets.
    AppDragTargets dragTargets;
};

} // namespace

// The bank manager is destroyed first so the test can show that OK opens it again. `before` holds
// the edit image at the moment the dialog opens.
TEST_F(AddToLibrarian, OkFilesTheCopyAtTheEndOfTheChosenCategory)
{
    addRecords(9, "Old", 2);
    P_BANK::destroy();
    ASSERT_EQ(P_BANK::existing(), nullptr);
    const QByteArray before = edit().image();

    // The genetics view's "Add to Lib" opens the dialog on the edit buffer.
    SndMutCont view;
    QTest::mouseClick(view.BUT_ADD(), Qt::LeftButton);
    ASSERT_NE(AddToWin::existing(), nullptr);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().SText()->text(), QStringLiteral("Add To Librarian:"));
    EXPECT_EQ(dialog().EText()->text(), QStringLiteral("Edit Program"));
    EXPECT_EQ(dialog().categX, 5);
    EXPECT_EQ(dialog().Categ()->text(), QStringLiteral("Bright Lead"));
    EXPECT_EQ(dialog().size(), QSize(291, 110));

    // The edit buffer changes meanwhile: the copy taken at opening is filed.
    edit().SetNameA("Changed Since");
    // The pop-up opened from Categ1 returns 9, which sets categX and the label to category 9.
    choose = 9;
    QTest::mouseClick(dialog().Categ1(), Qt::LeftButton);
    EXPECT_EQ(dialog().categX, 9);
    EXPECT_EQ(dialog().Categ()->text(), QStringLiteral("Bright Bass"));
    choose = -1;
    QTest::mouseClick(dialog().Categ(), Qt::LeftButton);
    EXPECT_EQ(dialog().categX, 9) << "a dismissed pop-up keeps the choice";
    // The leading space is kept as typed: the expected name field is " My Lead" padded with spaces
    // to 20 bytes.
    dialog().EText()->setText(QStringLiteral(" My Lead"));
    QTest::mouseClick(dialog().PushButton2(), Qt::LeftButton);
    // OK ends the dialog through a deferred delete, so the posted DeferredDelete events must run
    // before existing() can return null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(AddToWin::existing(), nullptr) << "OK closes and ends the dialog";
    // Category 9 held the two "Old" records, so the copy appended at the end is at index 2.
    ASSERT_EQ(lib().getCatSize(9), 3);
    const QByteArray filed = lib().getItem(2, 9);
    QByteArray expected = before;
    // The expected copy is the image taken at opening, with the typed name and the chosen category
    // written in; the edit buffer's own category byte stays 5.
    expected.replace(ProgramLayout::NameA, 20, QByteArray(" My Lead").leftJustified(20, ' '));
    expected[ProgramLayout::CategoryByte] = 9;
    EXPECT_EQ(filed, expected);
    ASSERT_NE(P_BANK::existing(), nullptr) << "the bank manager opens";
    EXPECT_EQ(lib().Current_Cat, 9);
    EXPECT_EQ(w().CurCLab()->text(), QStringLiteral("Bright Bass"));
    EXPECT_EQ(w().LibGrid()->ListCount(), 3);
    EXPECT_EQ(edit().trimName(), QStringLiteral("Changed Since")) << "the edit buffer is not touched";
    EXPECT_EQ(edit().image().at(ProgramLayout::CategoryByte), 5);
}

// The name field holds at most 20 bytes of UTF-8. In the first case, 19 'a' plus the 2-byte é
// would need 21 bytes, so é is dropped and byte 20 is a space. With 18 'a', é fills bytes 19-20
// exactly. Empty text gives 20 spaces, and a 24-character text keeps only its first 20.
TEST_F(AddToLibrarian, NamesAreCutBeforeACharacterThatWouldBeSplit)
{
    const struct
    {
        QString typed;
        QByteArray stored;
    } cases[] = {
        {QString(19, QLatin1Char('a')) + QStringLiteral("\u00e9bc"), QByteArray(19, 'a') + ' '},
        {QString(18, QLatin1Char('a')) + QStringLiteral("\u00e9bc"), QByteArray(18, 'a') + "\xC3\xA9"},
        {QString(), QByteArray(20, ' ')},
        {QStringLiteral("Twenty-five characters!!"), QByteArray("Twenty-five characte")},
    };
    int added = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each round opens the dialog on the edit buffer, whose category is 5, so the copies pile
        // up in category 5 in the order the cases run.
        targets->AddToLibrarian(edit());
        dialog().EText()->setText(c.typed);
        QTest::mouseClick(dialog().PushButton2(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++added;
        ASSERT_EQ(lib().getCatSize(5), added);
        EXPECT_EQ(lib().getItem(added - 1, 5).mid(ProgramLayout::NameA, 20), c.stored);
    }
}

// Clearing two labels leaves 24 of the 26 categories offered, in category order. The value the
// pop-up returns is taken as the category number, not as a list position: 25 lies past the 24
// items, yet it picks category 25.
TEST_F(AddToLibrarian, PopUpOffersTheNamedCategoriesOnly)
{
    lib().Cat_Label[3].clear();
    lib().Cat_Label[7].clear();
    targets->AddToLibrarian(edit());
    choose = 25;
    dialog().PopCatAP();
    ASSERT_EQ(offered.size(), 24);
    QStringList expected;
    for (int i = 0; i < 26; ++i)
        if (i != 3 && i != 7)
            expected << NewLibrary_Module::Default_Category(i);
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(dialog().categX, 25);

    // A program whose own category has no name shows the empty name and is still filed there.
    edit().SetCat(7);
    // Category 7's label was cleared above, so the label shows empty text, yet OK still files the
    // copy in category 7.
    targets->AddToLibrarian(edit());
    EXPECT_EQ(dialog().Categ()->text(), QString());
    QTest::mouseClick(dialog().PushButton2(), Qt::LeftButton);
    EXPECT_EQ(lib().getCatSize(7), 1);
}

// A second request while the dialog is open refills that same dialog from the new edit buffer.
// This replaces both the typed "Typed" and the chosen 12. The image's category 200 becomes 0 both
// in categX and in the held copy.
TEST_F(AddToLibrarian, TwoRequestsWithoutOkGiveOneDialogFilledByTheSecond)
{
    MorpherCont morpher;
    targets->AddToLibrarian(edit());
    AddToWin *first = AddToWin::existing();
    first->EText()->setText(QStringLiteral("Typed"));
    choose = 12;
    first->PopCatAP();
    V2_program other;
    other.SetData(imageNamed("Second One", 's', 200));
    edit().CopyFrom(other);
    // The morpher's "Add to Lib" reaches the same dialog.
    QTest::mouseClick(morpher.BUT_ADD1(), Qt::LeftButton);
    EXPECT_EQ(AddToWin::existing(), first);
    EXPECT_EQ(first->EText()->text(), QStringLiteral("Second One"));
    EXPECT_EQ(first->categX, 0) << "a category above 25 counts as 0";
    EXPECT_EQ(first->ATL.image().at(ProgramLayout::CategoryByte), 0);
    EXPECT_EQ(first->Categ()->text(), QStringLiteral("- Not Assigned -"));
    // The count of `first` among the top-level widgets is exactly 1, which rules out a second
    // window.
    EXPECT_EQ(QApplication::topLevelWidgets().count(first), 1);
}

// Escape leaves the dialog open. Return triggers the default OK button and files one copy in
// category 5. Cancel (PushButton1) then closes a second dialog without adding to that count.
TEST_F(AddToLibrarian, EscapeDoesNothingReturnPressesOkCancelFilesNothing)
{
    targets->AddToLibrarian(edit());
    AddToWin *d = AddToWin::existing();
    QTest::keyClick(d->EText(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(AddToWin::existing(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->PushButton2()->isDefault());
    EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
    QTest::keyClick(d->EText(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(AddToWin::existing(), nullptr);
    EXPECT_EQ(lib().getCatSize(5), 1);

    targets->AddToLibrarian(edit());
    QTest::mouseClick(AddToWin::existing()->PushButton1(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(AddToWin::existing(), nullptr);
    EXPECT_EQ(lib().getCatSize(5), 1);
}

// Requests that find nothing to copy report "Nothing to paste!". This holds before the view has
// ever been opened, even though a copy was already added to its top list, and again after BUT_CT,
// once the view has no top offspring.
TEST_F(AddToLibrarian, BankManagerCopiesTheTopOffspringIntoTheCategoryShown)
{
    Declaration_Module::TopKids().clear();
    Declaration_Module::TopKidsCount() = 0;
    Declaration_Module::Win_GENE() = false;
    SndMutCont view;
    view.AddToTopOf(edit());
    w().runMenuCommand(QStringLiteral("Librarian_AddTopOffspring"));
    EXPECT_EQ(messages, QStringList{"Nothing to paste!"}) << "the view was never opened";

    view.OpenMe();
    QTest::mouseClick(view.BUT_CT(), Qt::LeftButton);
    messages.clear();
    w().runMenuCommand(QStringLiteral("Librarian_AddTopOffspring"));
    EXPECT_EQ(messages, QStringList{"Nothing to paste!"}) << "no top offspring";

    V2_program second;
    second.SetData(imageNamed("Kept Two", 'k', 3));
    view.AddToTopOf(edit());
    view.AddToTopOf(second);
    // The copies go to the category the bank manager shows, with their category byte rewritten to
    // 12, while the kept copies keep their own category.
    lib().Current_Cat = 12;
    messages.clear();
    w().runMenuCommand(QStringLiteral("Librarian_AddTopOffspring"));
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(lib().getCatSize(12), 2);
    QByteArray first = edit().image();
    first[ProgramLayout::CategoryByte] = 12;
    EXPECT_EQ(lib().getItem(0, 12), first);
    EXPECT_EQ(lib().getItem(1, 12).mid(ProgramLayout::NameA, 8), QByteArray("Kept Two"));
    EXPECT_EQ(Declaration_Module::TopKids()[1].image().at(ProgramLayout::CategoryByte), 3) << "the kept copy is unchanged";
    EXPECT_EQ(w().LibGrid()->ListCount(), 2);
    // These globals are shared by other tests, so they are emptied here as at the start.
    Declaration_Module::TopKids().clear();
    Declaration_Module::TopKidsCount() = 0;
    Declaration_Module::Win_GENE() = false;
}
