#include "library/NewLibrary_Module.h"

#include "core/app/CommandDispatch.h"
#include "core/app/DragTargets.h"
#include "core/app/Session.h"
#include "banks/CatBankCont.h"
#include "core/files/FactoryData.h"
#include "core/files/FileServices.h"
#include "core/files/File_Manager.h"
#include "core/files/Files_Module.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/Library_Class.h"
#include "library/LibraryEditCopy.h"
#include "core/midi/Program_Module.h"
#include "core/model/ProgramLayout.h"

namespace NewLibrary_Module {

void makeLibrary()
{
    PLIB() = std::make_unique<Library_Class>();
    // The file's records and names reach every view that shows them once they are read.
    PLIB()->setLoadedHandler([] {
        if (DragTargets::LibraryView *view = DragTargets::BankManagerLibrary())
            view->DISPLAY_CATS();
        for (int c = 0; c < Library_Class::NamedCategories; ++c)
            CatBankCont::RenameCategoryButton(c, PLIB()->Cat_Label[size_t(c)]);
        for (int bank = 0; bank < ProgramLayout::Banks; ++bank)
            UpdateProgramBanks(bank);
    });
    // A large library takes a while to read: the window does not wait for it.
    PLIB()->startLoading();
}

void ProgLib_Transmit_Bank()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->TransmitBank(session().slot.Cur_SBn);
}

void ProgLib_Receive_Bank()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ReceiveBank(receiveOfBank(session().slot.Cur_SBn));
}

void ProgLib_Load_Bank(int bank)
{
    if (bank >= 0 && bank < ProgramLayout::Banks)
        File_Manager::Load_Single_Bank_As(bank);
}

void ProgLib_Save_Bank(int bank)
{
    if (bank >= 0 && bank < ProgramLayout::Banks)
        // A failed write has been reported; a cancelled dialog ends the command.
        (void)File_Manager::Save_Single_Bank_As(bank, SYNTH_NAME + QStringLiteral(" Bank ") + Bank_Name_Short(bank));
}

void ProgLib_Load_ALL_Data() { Files_Module::F_LOAD(FileKind::AllBanks); }

void ProgLib_Load_Factory_Presets()
{
    const QByteArray data = ZUZ_FileL_Module::GET_DATA_FROM_FILE(
        QByteArrayLiteral("VER2____Data>"), QByteArrayLiteral("<VER2____Data"), FactoryData::resourceText());
    FileServices::loadBanksToBanks(data, QStringLiteral("Factory Presets"), 4);
}

void copyEditProgram()
{
    if (PLIB())
        LibraryEditCopy::copy_Add_EditProgram(*PLIB());
}

} // namespace NewLibrary_Module
