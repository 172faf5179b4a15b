#include "core/model/QlbVirCont.h"

void QlbVirCont::SetCaption(const QString &text)
{
    Caption = text;
    if (ShowAgain)
        ShowAgain(*this);
}

void QlbVirCont::SetVisible(bool on)
{
    Visible = on;
    if (ShowAgain)
        ShowAgain(*this);
}
