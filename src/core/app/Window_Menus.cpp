/*
 * Builds a bank's display name from its index; the letter changes at bank 4.
 */
#include "core/app/Window_Menus.h"

namespace Window_Menus {

QString GetSynthBankName(int bank)
{
    if (bank < 4)
        return QStringLiteral("VER 2 Bank U") + QString::number(bank + 1);
    // Bank 5, for example, gives "VER 2 Bank F2", since 5 - 3 is 2.
    return QStringLiteral("VER 2 Bank F") + QString::number(bank - 3);
}

} // namespace Window_Menus
