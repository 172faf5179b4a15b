/*
 * Passes each served edit-buffer request straight on to its window or store; only the phantom path
 * checks that its target exists first.
 */
#include "app/AppEditBufferTargets.h"

#include "core/files/File_Manager.h"
#include "library/ListBox_ProgLib_Class.h"
#include "library/P_BANK.h"
#include "phantom/FileH.h"
#include "phantom/PhantomClass.h"
#include "phantom/writesnd.h"

void AppEditBufferTargets::addToLibrary(const QByteArray &image, qint64 category)
{
    P_BANK::instance()->LibGrid()->fun_Add_Program(image, category);
}

bool AppEditBufferTargets::addToPhantom(const QByteArray &name, qint64 category, bool ask)
{
    // A null phantom store ends in false before the add is tried.
    return FileH::PhC() && FileH::PhC()->EXE_AddCurrentProg(name, category, ask);
}

void AppEditBufferTargets::showWriteDialog() { writesnd::showDialog(); }

bool AppEditBufferTargets::saveSingleProgram(V2_program &program)
{
    return File_Manager::Save_Single_Program_As(program);
}
