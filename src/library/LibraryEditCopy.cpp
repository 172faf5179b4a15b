#include "library/LibraryEditCopy.h"

#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "core/files/Library_Class.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "editor/EditX.h"

namespace LibraryEditCopy {

void copy_Add_EditProgram(Library_Class &library)
{
    library.copy_Add_OneProgram(Declaration_Module::EVL_EDIT(), true);
    NewLibrary_Module::Expected_PROG_Copy() = true;
    // A request that did not leave has been reported by the sender.
    (void)ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestEditBuffer, 0, 0);
    if (EditX *main = EditX::existing())
        main->TimerExpectCopy().start(1000);
}

} // namespace LibraryEditCopy
