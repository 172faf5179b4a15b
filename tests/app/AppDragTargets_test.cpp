// The program's drag targets: installed while they live, each entry reaching its store or window
// only while that is there.
#include "app/AppDragTargets.h"

#include "app/HookList.h"
#include "core/app/Declaration_Module_MW_Kid.h"
#include "core/app/Declaration_Module_TopKids.h"
#include "editor/EditX.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "support/ProgramImages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(AppDragTargets, InstalledWhileTheyLive)
{
    ASSERT_EQ(DragTargets::targets(), nullptr);
    {
        AppDragTargets targets;
        EXPECT_EQ(DragTargets::targets(), &targets);
        EXPECT_TRUE(HookList::isInstalled(QStringLiteral("DragTargets::Library")));
        EXPECT_TRUE(HookList::isInstalled(QStringLiteral("DragTargets::Phantom")));
    }
    // After destruction, the static entries below return null or false, so callers may use them
    // with no targets installed.
    EXPECT_EQ(DragTargets::targets(), nullptr);
    EXPECT_FALSE(HookList::isInstalled(QStringLiteral("DragTargets::Library")));
    // Without targets every entry answers nothing.
    EXPECT_EQ(DragTargets::Library(), nullptr);
    EXPECT_EQ(DragTargets::Kid(0), nullptr);
    EXPECT_FALSE(DragTargets::AddToTopOf(V2_program()));
}

TEST(AppDragTargets, EachEntryReachesItsStoreOnlyWhileItIsThere)
{
    AppDragTargets targets;
    // Each case reads its entry before and after creating the store, so the entry must follow the
    // current store and not one captured at construction.
    const struct
    {
        const char *entry;
        std::function<const void *()> answer;
        std::function<const void *()> makeStore;
    } cases[] = {
        {"Library", [&] { return static_cast<const void *>(targets.Library()); },
         [] {
             // Creating PLIB makes the library; libraryRecords() then gives the records object
             // that the Library entry must return.
             NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
             return static_cast<const void *>(NewLibrary_Module::libraryRecords());
         }},
        {"Kid", [&] { return static_cast<const void *>(targets.Kid(3)); },
         [] {
             // Giving MW_Kid slot 3 data is what makes Kid(3) answer; before this the empty slot
             // answers null.
             Declaration_Module::MW_Kid()[3].SetData(imageNamed("KID", 'k'));
             return static_cast<const void *>(&Declaration_Module::MW_Kid()[3]);
         }},
        {"TopKid", [&] { return static_cast<const void *>(targets.TopKid(0)); },
         [] {
             // Both the vector element and TopKidsCount are set to 1, so index 0 counts as present
             // for the TopKid entry.
             Declaration_Module::TopKids().assign(1, V2_program());
             Declaration_Module::TopKids()[0].SetData(imageNamed("TOP", 't'));
             Declaration_Module::TopKidsCount() = 1;
             return static_cast<const void *>(&Declaration_Module::TopKids()[0]);
         }},
    };
    // Cases run in order and their stores persist; the Library case runs first, so PLIB already
    // exists for the checks after the loop.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(c.answer(), nullptr);
        const void *store = c.makeStore();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(c.answer(), store);
    }
    // The library's records are the library's: an added record lands in PLIB.
    DragTargets::LibraryRecords *records = targets.Library();
    ASSERT_NE(records, nullptr);
    // AddItem at 2 must write through to PLIB: the record read from both paths matches and is not
    // empty.
    records->AddItem(imageNamed("ADDED", 'a'), 2);
    EXPECT_EQ(records->getItem(0, 2), NewLibrary_Module::PLIB()->getItem(0, 2));
    EXPECT_FALSE(records->getItem(0, 2).isEmpty());
    // No main window, so no genetics view: nothing is added to the top offspring.
    ASSERT_EQ(EditX::existing(), nullptr);
    // AddToTopOf needs a main window's genetics view; with none it returns false, and
    // BankManagerLibrary is also null here.
    EXPECT_FALSE(targets.AddToTopOf(Declaration_Module::MW_Kid()[3]));
    EXPECT_EQ(targets.BankManagerLibrary(), nullptr);
}

} // namespace
