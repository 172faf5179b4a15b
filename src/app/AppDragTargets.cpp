/*
 * Resolves each drag target at the moment of the call and caches nothing between drags; Kid and
 * TopKid pass straight to the genetics view's static row lookups.
 */
#include "app/AppDragTargets.h"

#include "editor/EditX.h"
#include "generator/SndMutCont.h"
#include "library/NewLibrary_Module.h"
#include "library/P_BANK.h"
#include "phantom/FileH.h"

DragTargets::LibraryRecords *AppDragTargets::Library() { return NewLibrary_Module::libraryRecords(); }

DragTargets::LibraryView *AppDragTargets::BankManagerLibrary() { return P_BANK::existing(); }

bool AppDragTargets::AddToTopOf(const V2_program &program)
{
    EditX *main = EditX::existing();
    // A missing main window and a genetics view of another kind both end in false.
    SndMutCont *view = main ? qobject_cast<SndMutCont *>(main->SndMut()) : nullptr;
    return view && view->AddToTopOf(program);
}

const V2_program *AppDragTargets::Kid(qint64 row) { return SndMutCont::Kid(row); }

const V2_program *AppDragTargets::TopKid(qint64 row) { return SndMutCont::TopKid(row); }

DragTargets::PhantomBanks *AppDragTargets::Phantom() { return FileH::phantomBanks(); }
