/*
 * Binds the Edit menu's item names to the window's commands and carries them out. Program commands
 * act on the bank program selected in session().slot (Cur_SBn, Cur_SPr) while the banks view's
 * panel is visible, and on the edit buffer otherwise; they pass the choice to
 * ModPop::ProgramListMenu. Layer copy and paste go to the edit program, and undo and redo go to
 * the undo store. A true return tells runMenuCommand the choice was handled.
 */
#include "core/app/Session.h"
#include "editor/EditX.h"

#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "controls/BankListHooks.h"
#include "core/midi/Program_Module.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/model/V2_program.h"
#include "core/model/VoiceClass.h"
#include "core/model/newUpdateModule.h"

// Edit menu. "Copy Layer from other Programs" and "Search" wait for their windows.
void EditX::AddMenuHandlers_Edit()
{
    // Binding enables each item at once. Names are matched without regard to letter case, so these
    // strings only need to match the menu's item names apart from case.
    bindCommand(QStringLiteral("EditPasteProgram"), [this] { return _EditPasteProgram_Action(); });
    bindCommand(QStringLiteral("EditCopyProgram"), [this] { return _EditCopyProgram_Action(); });
    bindCommand(QStringLiteral("EditRenameProgram"), [this] { return _EditRenameProgram_Action(); });
    bindCommand(QStringLiteral("EditWriteProgram"), [this] { return _EditWriteProgram_Action(); });
    bindCommand(QStringLiteral("EditInitializeProgram"), [this] { return _EditInitializeProgram_Action(); });
    bindCommand(QStringLiteral("CopyLayerLayerB"), [this] { return _CopyLayerLayerB_Action(); });
    bindCommand(QStringLiteral("CopyLayerLayerA"), [this] { return _CopyLayerLayerA_Action(); });
    bindCommand(QStringLiteral("PasteLayerToLayerA"), [this] { return _PasteLayerToLayerA_Action(); });
    bindCommand(QStringLiteral("PasteLayerToLayerB"), [this] { return _PasteLayerToLayerB_Action(); });
    bindCommand(QStringLiteral("EditUndo"), [this] { return _EditUndo_Action(); });
    bindCommand(QStringLiteral("EditRedo"), [this] { return _EditRedo_Action(); });
    // Until the named hook is installed, the item stays greyed and its shortcut key is used up;
    // bindWaitingItems binds it later.
    bindWhenInstalled(QStringLiteral("TemplatesLayerTemplates"), QStringLiteral("CommandTargets::ShowLayerLibrary"),
                      [this] { return _TemplatesLayerTemplates_Action(); });
    bindWhenInstalled(QStringLiteral("EditSearch"), QStringLiteral("BankListHooks::ShowProgSearch"),
                      [this] { return _EditSearch_Action(); });
}

namespace {

// The banks view is the current one exactly while its panel is visible.
bool banksViewShowing(const EditX &window)
{
    // isHidden reads the panel's own flag, so the test holds even while the window is not on
    // screen. A null PRBK counts as not showing.
    return window.PRBK() && !window.PRBK()->isHidden();
}

// Writes the copied layer's data into the given layer of the edit buffer. It returns true even
// with an empty clipboard, so the menu bar's command of the same name never runs after it.
bool pasteLayer(Layer layer)
{
    // Before the first Copy Layer there is nothing to paste, and nothing is sent.
    if (const VoiceClass *clipboard = Declaration_Module::COPY_LAYER().get())
        Declaration_Module::EVL_EDIT().Import_Layer(layer, clipboard->getData(), true);
    return true;
}

} // namespace

bool EditX::_EditPasteProgram_Action()
{
    if (banksViewShowing(*this))
        ModPop::ProgramListMenu(ProgramCommand::PasteToBank, session().slot.Cur_SBn, session().slot.Cur_SPr);
    else
        ModPop::ProgramListMenu(ProgramCommand::PasteToEdit);
    // Not handled: the application menu bar's command of the name runs too (it has none).
    return false;
}

bool EditX::_EditCopyProgram_Action()
{
    if (banksViewShowing(*this))
        ModPop::ProgramListMenu(ProgramCommand::CopySlot, session().slot.Cur_SBn, session().slot.Cur_SPr);
    else
        ModPop::ProgramListMenu(ProgramCommand::CopyEdit);
    return true;
}

bool EditX::_EditWriteProgram_Action()
{
    // The Write Program dialog opens on the instrument's reply, or after "Check connection.".
    ZUZ_MIDI_Module::req_DUMP_toWRITE();
    return true;
}

bool EditX::_CopyLayerLayerA_Action()
{
    // CopyLayer fills COPY_LAYER, which pasteLayer reads: Copy Layer A followed by Paste Layer to
    // B makes layer B a copy of A.
    Declaration_Module::EVL_EDIT().CopyLayer(Layer::A);
    return true;
}

bool EditX::_CopyLayerLayerB_Action()
{
    Declaration_Module::EVL_EDIT().CopyLayer(Layer::B);
    return true;
}

bool EditX::_PasteLayerToLayerA_Action() { return pasteLayer(Layer::A); }

bool EditX::_PasteLayerToLayerB_Action() { return pasteLayer(Layer::B); }

bool EditX::_EditRenameProgram_Action()
{
    // Outside the banks view, renaming needs the command targets' windows. Without them nothing
    // happens, yet the choice still counts as handled.
    if (banksViewShowing(*this))
        ModPop::ProgramListMenu(ProgramCommand::RenameSlot, session().slot.Cur_SBn, session().slot.Cur_SPr);
    else if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->RenameProgram(Declaration_Module::EVL_EDIT(), 0, 0, QStringLiteral("ED"));
    return true;
}

bool EditX::_EditInitializeProgram_Action()
{
    // Initialize always targets the edit buffer, even while the banks view shows.
    ModPop::ProgramListMenu(ProgramCommand::InitializeEdit);
    return true;
}

bool EditX::_EditUndo_Action()
{
    // The Undo and Redo item texts are updated by the listener registered in Layout, not here.
    newUpdateModule::UNDO_PARAM().Function_Undo();
    return true;
}

bool EditX::_EditRedo_Action()
{
    newUpdateModule::UNDO_PARAM().Function_Redo();
    return true;
}

bool EditX::_TemplatesLayerTemplates_Action()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowLayerLibrary();
    return true;
}

bool EditX::_EditSearch_Action()
{
    BankListHooks::ShowProgSearch();
    return true;
}
