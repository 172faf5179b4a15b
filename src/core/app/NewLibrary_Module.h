#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

// The bank lists' refresh: every list that shows a bank (the main window's bank list, the bank
// manager's program list) registers here and is redrawn when that bank's data changed.
// The list view mode: the row height every program list uses.
namespace NewLibrary_Module {

// The Send window's runs (SendWindow), each through the installed window and doing nothing
// while none is. The bank is the target bank (CurrentBank: session().slot.Cur_SBn).
inline constexpr int CurrentBank = -1;
// The copy buffer's programs 0, 1, ... into slots first to last.
void EXE_PasteToProgramBank(qint64 first, qint64 last, const QString &title, const QString &question,
                            int bank = CurrentBank);
// The library records at rows 0, 1, ... of the category into slots first to last.
void EXE_WriteProgramsFromLib(qint64 first, qint64 last, qint64 category, const QString &title,
                              const QString &question, const QList<qint64> &rows, int bank = CurrentBank);
// The initial program into each of the slots.
void EXE_Initialize_Programs_In_Bank(int bank, const QString &title, const QString &question,
                                     const QList<qint64> &slotNumbers);

// The lists registered for redraws and view modes, the running session's
// (session().listRegistries).
struct ListRegistries;

// A list's registration, taken away when it goes (or is reset). It is kept in the session it was
// made in: a registration that outlives that session takes nothing from a later one.
class ListRegistration
{
public:
    ListRegistration() = default;
    ListRegistration(std::weak_ptr<ListRegistries> registries, int id);
    ~ListRegistration();
    ListRegistration(ListRegistration &&other) noexcept;
    ListRegistration &operator=(ListRegistration &&other) noexcept;
    ListRegistration(const ListRegistration &) = delete;
    ListRegistration &operator=(const ListRegistration &) = delete;

    // Takes the registration away now.
    void reset();

private:
    std::weak_ptr<ListRegistries> m_registries;
    int m_id = 0;
};

// Redraws every list that shows the bank (0-7). Sends nothing and changes no data.
void UpdateProgramBanks(int bank);

// A list registers its redraw for as long as it holds the registration.
using BankListRefresher = std::function<void(int bank)>;
[[nodiscard]] ListRegistration addBankListRefresher(BankListRefresher refresher);

// The row heights of the three list view modes.
inline constexpr int ExpandedRowsHeight = 48;   // mode 0, "Expanded"
inline constexpr int NamesRowsHeight = 20;      // mode 1, "Names only "
inline constexpr int CategoriesRowsHeight = 32; // any other mode, "Names and Categories"

struct Lists
{
    // The row height of the program lists; a list takes it when it opens.
    int RowsHeight = ExpandedRowsHeight;
};
// The running session's (session().lists).
int &RowsHeight();

// The row height of a view mode: 48 for 0, 20 for 1, 32 for any other mode.
int rowsHeightOfMode(int mode);

// Sets RowsHeight for the mode and gives it to every program list that registered.
void Change_List_View_Mode(int mode);

// A list registers its change of view mode for as long as it holds the registration.
using ViewModeListener = std::function<void(int mode)>;
[[nodiscard]] ListRegistration addViewModeListener(ViewModeListener listener);

} // namespace NewLibrary_Module
