/*
 * Forwards a rename request to the installed window targets; with no targets installed the request
 * is dropped.
 */
#include "controls/ProgramRename.h"

#include "core/app/CommandDispatch.h"

namespace ProgramRename {

void Request(V2_program &program, qint64 bank, qint64 number, const QString &kind)
{
    if (CommandTargets::Windows *windows = CommandTargets::windows())
        windows->RenameProgram(program, bank, number, kind);
}

} // namespace ProgramRename
