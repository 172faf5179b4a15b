/*
 * Keeps the run's program library and the program lists' registries in the session, each made on
 * first use, so every call in one session reaches the same state. The copy and paste commands go
 * to PLIB and the EXE_ runs go to the installed Send window; each does nothing while its target is
 * missing. The records view lets program drags reach PLIB's records, and libraryRecords hides it
 * until PLIB exists. Bank list redraws and view-mode changes are broadcast through two callback
 * lists, with RowsHeight set before the view-mode listeners run.
 */
#include "core/app/NewLibrary_Module.h"

#include "core/app/CallbackList.h"
#include "core/app/Declaration_Module.h"
#include "core/app/DragTargets.h"
#include "core/app/SendWindow.h"
#include "core/app/Session.h"
#include "core/files/Library_Class.h"
#include "core/model/ProgramLayout.h"

#include <array>
#include <utility>

namespace NewLibrary_Module {

namespace {

// The program drags reach the library's records through this view of PLIB.
class LibraryRecordsOfPLIB final : public DragTargets::LibraryRecords
{
public:
    // Each member looks up PLIB on every call, so the view follows whatever library the session
    // holds at that moment; with none it gives an empty result or does nothing.
    qint64 Current_Cat() const override { return PLIB() ? PLIB()->Current_Cat : 0; }
    QByteArray getItem(qint64 index, qint64 category) const override
    {
        return PLIB() ? PLIB()->getItem(index, category) : QByteArray();
    }
    QByteArray categoryRecords(qint64 category) const override
    {
        // A category outside 0 to Library_Class::Categories - 1 gives an empty record block
        // instead of indexing DATAS.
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

// Made on first use and kept in the session, so PLIB, Expected_PROG_Copy and the records view stay
// the same between calls within that session.
LibraryState &libraryState()
{
    std::shared_ptr<LibraryState> &library = session().library;
    if (!library)
        library = std::make_shared<LibraryState>();
    return *library;
}

} // namespace

// The records view is made with the state, before any library exists.
LibraryState::LibraryState() : records(std::make_unique<LibraryRecordsOfPLIB>()) {}
LibraryState::~LibraryState() = default;

std::unique_ptr<Library_Class> &PLIB() { return libraryState().PLIB; }

bool &Expected_PROG_Copy() { return libraryState().Expected_PROG_Copy; }

DragTargets::LibraryRecords *libraryRecords()
{
    LibraryState &library = libraryState();
    // The view is handed out only while a library is held; before that, callers get nullptr.
    return library.PLIB ? library.records.get() : nullptr;
}

QString Bank_Name_Short(qint64 bank)
{
    // Banks below 4 are user banks and the rest factory banks, each numbered from 1: bank 2 gives
    // "U 3" and bank 5 gives "F 2".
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

void copyOneProgram(const V2_program &program)
{
    if (PLIB())
        PLIB()->copy_Add_OneProgram(program, true);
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
    // Indexed by category number; the array's size is ProgramLayout::Categories, which also bounds
    // the check below.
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

int &RowsHeight() { return session().lists.RowsHeight; }

void EXE_PasteToProgramBank(qint64 first, qint64 last, const QString &title, const QString &question, int bank)
{
    if (SendWindow *window = SendWindow::installed())
        window->PasteWindow(first, last, title, question, bank);
}

void EXE_WriteProgramsFromLib(qint64 first, qint64 last, qint64 category, const QString &title,
                              const QString &question, const QList<qint64> &rows, int bank)
{
    if (SendWindow *window = SendWindow::installed())
        window->WriteFromLibWindow(first, last, category, title, question, rows, bank);
}

void EXE_Initialize_Programs_In_Bank(int bank, const QString &title, const QString &question,
                                     const QList<qint64> &slotNumbers)
{
    if (SendWindow *window = SendWindow::installed())
        window->InitializeWindow(bank, title, question, slotNumbers);
}

// Two separate lists, so a redraw reaches only the refreshers and a mode change only the view-mode
// listeners; both pass one int, the bank or the mode.
struct ListRegistries
{
    CallbackList<int> refreshers;
    CallbackList<int> viewModeListeners;
};

namespace {

// Made on first use and kept in the session, in the same way as libraryState.
ListRegistries &registries()
{
    std::shared_ptr<ListRegistries> &held = session().listRegistries;
    if (!held)
        held = std::make_shared<ListRegistries>();
    return *held;
}

} // namespace

void UpdateProgramBanks(int bank)
{
    // Every registered refresher is called with the bank number; which bank a refresher shows is
    // left to the refresher.
    registries().refreshers.call(bank);
}

ListRegistration addBankListRefresher(BankListRefresher refresher)
{
    // The registration removes the refresher when it goes, so a result that is dropped at once
    // unregisters straight away.
    return registries().refreshers.add(std::move(refresher));
}

int rowsHeightOfMode(int mode)
{
    switch (mode) {
    // Any mode other than 0 and 1 falls to the default: mode 2, or mode 7, gives 32.
    case 0: return ExpandedRowsHeight;
    case 1: return NamesRowsHeight;
    default: return CategoriesRowsHeight;
    }
}

void Change_List_View_Mode(int mode)
{
    // The height is set before the listeners run, so a listener that reads RowsHeight() sees the
    // new value, and a list opened later takes it too.
    RowsHeight() = rowsHeightOfMode(mode);
    registries().viewModeListeners.call(mode);
}

ListRegistration addViewModeListener(ViewModeListener listener)
{
    return registries().viewModeListeners.add(std::move(listener));
}

} // namespace NewLibrary_Module
