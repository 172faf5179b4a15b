#include "library/LibraryRowDelegate.h"

#include "controls/Back_Module.h"
#include "core/files/Library_Class.h"
#include "library/LibraryPictures.h"
#include "library/ListBox_ProgLib_Class.h"
#include "library/NewLibrary_Module.h"

#include <QPainter>

namespace {

// Room kept free before the send icon, and at a row's right end when it shows none.
constexpr int IconGap = 4;
constexpr int RowEndGap = 2;

} // namespace

LibraryRowDelegate::LibraryRowDelegate(ListBox_ProgLib_Class *list) : QStyledItemDelegate(list), m_list(list) {}

QSize LibraryRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), m_list->defaultRowHeight());
}

void LibraryRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const Library_Class *lib = NewLibrary_Module::PLIB().get();
    const QRect cell = option.rect;
    if (!lib || !index.isValid()) {
        painter->fillRect(cell, Qt::black);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    const int h = m_list->defaultRowHeight();
    const bool withIcon = !m_list->ownerAuto();
    const QPointF at = h == 48 ? QPointF(240, 8) : QPointF(m_list->width() - 80, (h - 15) / 2.0);
    // The names end before the send icon, or near the row's right end while it shows none.
    const int namesRight = withIcon ? int(at.x()) - IconGap : cell.width() - RowEndGap;
    if (h == 48)
        LibraryPictures::ROW_BOX_exp(*lib, selected, lib->Current_Cat, index.row(), *painter, cell, namesRight);
    else if (h == 20)
        LibraryPictures::ROW_BOX_nn(*lib, selected, lib->Current_Cat, index.row(), *painter, cell, namesRight);
    else
        LibraryPictures::ROW_BOX_ncat(*lib, selected, lib->Current_Cat, index.row(), *painter, cell, namesRight);
    if (withIcon)
        painter->drawImage(cell.topLeft() + at, Back_Module::Picture(QStringLiteral("SendPh_up.png")));
}
