#include "app/Miscellinous.h"

#include "app/WindowSession.h"
#include "app/drag_Class_Prg.h"
#include "banks/BankListHooks.h"
#include "controls/List_Box_Class.h"

namespace Miscellinous {

std::unique_ptr<drag_Class_Prg> &DRAG_P()
{
    return App::windowSession().dragManager;
}

void makeDragManager()
{
    DRAG_P() = std::make_unique<drag_Class_Prg>();
    BankListHooks::drag_row_PRG = [](List_Box_Class &list, QDrag &drag, const QString &tag, int bank, int row) {
        return DRAG_P() && DRAG_P()->drag_row_PRG(list, drag, tag, bank, row);
    };
    BankListHooks::Source_B = [](List_Box_Class &list, int bank, int row) {
        if (DRAG_P())
            DRAG_P()->Source_B(bank, row, &list);
    };
    BankListHooks::drop_toBanks = [](List_Box_Class &list, const QMimeData &item, int bank, const QString &tag) {
        if (DRAG_P())
            DRAG_P()->drop_toBanks(list, item, bank, tag);
    };
}

} // namespace Miscellinous
