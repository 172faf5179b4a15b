#include "library/NewLibrary_Module.h"

#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/DragTargets.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "banks/CatBankCont.h"
#include "core/files/FactoryData.h"
#include "core/files/FileServices.h"
#include "core/files/File_Manager.h"
#include "core/files/Files_Module.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "library/LibraryImport.h"
#include "library/Library_Class.h"
#include "core/midi/Program_Module.h"
#include "core/model/ProgramLayout.h"

#include <array>

namespace NewLibrary_Module {

namespace {

// The program drags reach the library's records through this view of PLIB.
class LibraryRecordsOfPLIB final : public DragTargets::LibraryRecords
{
public:
    qint64 Current_Cat() const override { return PLIB() ? PLIB()->Current_Cat : 0; }
    QByteArray getItem(qint64 index, qint64 category) const override
    {
        return PLIB() ? PLIB()->getItem(index, category) : QByteArray();
    }
    QByteArray categoryRecords(qint64 category) const override
    {
        return PLIB() && category >= 0 && category < Library_Class::Categories ? PLIB()->DATAS[size_t(category)]
                                                                             : QByteArray();
    }
    void AddItem(const QByteArray &record, qint64 category) override
    {
        if (PLIB())
            PLIB()->AddItem(record, category);
    }
    void ReplaceItem(qint64 category, qint64 index, const QByteArray &record) override
    {
        if (PLIB())
            PLIB()->ReplaceItem(category, index, record);
    }
    QString Cat_Label(qint64 category) const override
    {
        return PLIB() && category >= 0 && category < Library_Class::Categories ? PLIB()->Cat_Label[size_t(category)]
                                                                             : QString();
    }
};

LibraryState &libraryState()
{
    std::shared_ptr<LibraryState> &library = session().library;
    if (!library)
        library = std::make_shared<LibraryState>();
    return *library;
}

} // namespace

LibraryState::LibraryState() : records(std::make_unique<LibraryRecordsOfPLIB>()) {}
LibraryState::~LibraryState() = default;

std::unique_ptr<Library_Class> &PLIB() { return libraryState().PLIB; }

bool &Expected_PROG_Copy() { return libraryState().Expected_PROG_Copy; }

DragTargets::LibraryRecords *libraryRecords()
{
    LibraryState &library = libraryState();
    return library.PLIB ? library.records.get() : nullptr;
}

QString Bank_Name_Short(qint64 bank)
{
    return bank < 4 ? QStringLiteral("U ") + QString::number(bank + 1) : QStringLiteral("F ") + QString::number(bank - 3);
}

QString Bank_Name_Long(qint64 bank)
{
    return bank < 4 ? QStringLiteral("User ") + QString::number(bank + 1)
                    : QStringLiteral("Factory ") + QString::number(bank - 3);
}

QString Format_BankProg(qint64 bank, qint64 program)
{
    return Declaration_Module::FormatPrg(bank, program);
}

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

void copyOneProgram(const V2_program &program)
{
    if (PLIB())
        PLIB()->copy_Add_OneProgram(program, true);
}

void copyEditProgram()
{
    if (PLIB())
        PLIB()->copy_Add_EditProgram();
}

void pasteToEdit()
{
    if (PLIB())
        PLIB()->copy_PasteToEdit();
}

void pasteToBank(qint64 bank, qint64 program)
{
    if (PLIB())
        PLIB()->copy_PasteToBank(bank, program);
}

QString Default_Category(qint64 category)
{
    static const std::array<const char *, ProgramLayout::Categories> names = {
        "- Not Assigned -", "Keys", "Organs", "Strings", "Soft Lead", "Bright Lead", "Res Lead",
        "Sync", "Soft Bass", "Bright Bass", "Res Bass", "Sub Bass", "Brass", "Instruments",
        "Evolution", "Motion", "Synth", "Vox", "Bells", "Harmonics", "Sequence", "Percussion",
        "Noise", "Sound FX", "Pads", "Arpeggiator",
    };
    if (category < 0 || category >= qint64(names.size()))
        return QString();
    return QString::fromLatin1(names[size_t(category)]);
}

} // namespace NewLibrary_Module
