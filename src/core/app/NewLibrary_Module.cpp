#include "core/app/NewLibrary_Module.h"

#include "core/app/SendWindow.h"
#include "core/app/Session.h"
#include <map>

namespace NewLibrary_Module {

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

namespace {

template <typename F>
struct Registry
{
    std::map<int, F> byId;
    int nextId = 1;

    int add(F f)
    {
        const int id = nextId++;
        byId.emplace(id, std::move(f));
        return id;
    }

    template <typename... Args>
    void callAll(Args... args) const
    {
        // Copy first: a list may close (and unregister) while it redraws.
        const auto all = byId;
        for (const auto &[id, f] : all) {
            if (f)
                f(args...);
        }
    }
};

Registry<BankListRefresher> &refreshers()
{
    static Registry<BankListRefresher> r;
    return r;
}

Registry<ViewModeListener> &viewModeListeners()
{
    static Registry<ViewModeListener> r;
    return r;
}

} // namespace

void UpdateProgramBanks(int bank)
{
    refreshers().callAll(bank);
}

int addBankListRefresher(BankListRefresher refresher)
{
    return refreshers().add(std::move(refresher));
}

void removeBankListRefresher(int id) { refreshers().byId.erase(id); }

int rowsHeightOfMode(int mode)
{
    switch (mode) {
    case 0: return ExpandedRowsHeight;
    case 1: return NamesRowsHeight;
    default: return CategoriesRowsHeight;
    }
}

void Change_List_View_Mode(int mode)
{
    RowsHeight() = rowsHeightOfMode(mode);
    viewModeListeners().callAll(mode);
}

int addViewModeListener(ViewModeListener listener)
{
    return viewModeListeners().add(std::move(listener));
}

void removeViewModeListener(int id) { viewModeListeners().byId.erase(id); }

} // namespace NewLibrary_Module
