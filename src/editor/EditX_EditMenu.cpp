#include "editor/EditX.h"

#include "model/newUpdateModule.h"

// Edit menu: Undo and Redo. The program and layer commands are connected with their windows.
void EditX::AddMenuHandlers_Edit()
{
    bindCommand(QStringLiteral("EditUndo"), [this] { return _EditUndo_Action(); });
    bindCommand(QStringLiteral("EditRedo"), [this] { return _EditRedo_Action(); });
}

bool EditX::_EditUndo_Action()
{
    newUpdateModule::UNDO_PARAM.Function_Undo();
    return true;
}

bool EditX::_EditRedo_Action()
{
    newUpdateModule::UNDO_PARAM.Function_Redo();
    return true;
}
