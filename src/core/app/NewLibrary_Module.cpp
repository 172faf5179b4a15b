#include "core/app/NewLibrary_Module.h"

#include "core/app/SendWindow.h"
#include "core/app/Session.h"

#include <map>
#include <utility>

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

struct ListRegistries
{
    std::map<int, BankListRefresher> refreshers;
    std::map<int, ViewModeListener> viewModeListeners;
    int nextId = 1;
};

namespace {

std::shared_ptr<ListRegistries> &registries()
{
    std::shared_ptr<ListRegistries> &held = session().listRegistries;
    if (!held)
        held = std::make_shared<ListRegistries>();
    return held;
}

template <typename F>
ListRegistration add(std::map<int, F> ListRegistries::*list, F f)
{
    const std::shared_ptr<ListRegistries> &r = registries();
    const int id = r->nextId++;
    ((*r).*list).emplace(id, std::move(f));
    return ListRegistration(r, id);
}

template <typename F, typename... Args>
void callAll(const std::map<int, F> &list, Args... args)
{
    // Copy first: a list may close (and unregister) while it redraws.
    const auto all = list;
    for (const auto &[id, f] : all) {
        if (f)
            f(args...);
    }
}

} // namespace

ListRegistration::ListRegistration(std::weak_ptr<ListRegistries> registries, int id)
    : m_registries(std::move(registries)), m_id(id)
{
}

ListRegistration::~ListRegistration() { reset(); }

ListRegistration::ListRegistration(ListRegistration &&other) noexcept
    : m_registries(std::move(other.m_registries)), m_id(std::exchange(other.m_id, 0))
{
}

ListRegistration &ListRegistration::operator=(ListRegistration &&other) noexcept
{
    if (this != &other) {
        reset();
        m_registries = std::move(other.m_registries);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void ListRegistration::reset()
{
    if (const std::shared_ptr<ListRegistries> r = m_registries.lock()) {
        r->refreshers.erase(m_id);
        r->viewModeListeners.erase(m_id);
    }
    m_registries.reset();
    m_id = 0;
}

void UpdateProgramBanks(int bank)
{
    callAll(registries()->refreshers, bank);
}

ListRegistration addBankListRefresher(BankListRefresher refresher)
{
    return add(&ListRegistries::refreshers, std::move(refresher));
}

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
    callAll(registries()->viewModeListeners, mode);
}

ListRegistration addViewModeListener(ViewModeListener listener)
{
    return add(&ListRegistries::viewModeListeners, std::move(listener));
}

} // namespace NewLibrary_Module
