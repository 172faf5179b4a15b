#pragma once

#include "controls/BankListHooks.h"

#include <QObject>

// The program's windows behind the bank lists: the popup menu of a bank slot, the program drag
// manager and the program search window. The start-up installs one, held by the main window;
// each entry finds its window or the drag manager at each use.
class AppBankListHooks final : public QObject, public BankListHooks::Targets
{
public:
    // Made installed; takes itself away when it goes.
    AppBankListHooks();
    ~AppBankListHooks() override;
    AppBankListHooks(const AppBankListHooks &) = delete;
    AppBankListHooks &operator=(const AppBankListHooks &) = delete;

    void ProgBankMenu(const QString &name, int bank, int program) override;
    // While there is no drag manager a row drag does not start and the others do nothing.
    bool drag_row_PRG(DragList &list, QDrag &drag, const QString &tag, int bank, int row) override;
    void Source_B(DragList &list, int bank, int row) override;
    void drop_toBanks(DragList &list, const QMimeData &data, int bank, const QString &tag) override;
    void ShowProgSearch() override;
};
