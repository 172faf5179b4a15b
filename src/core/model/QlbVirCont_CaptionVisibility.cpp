/*
 * Each setter stores its field, then redisplays the record through the installed services, if any.
 */
#include "core/model/QlbVirCont.h"

void QlbVirCont::SetCaption(const QString &text)
{
    Caption = text;
    if (const QlbVirContServices *s = services())
        s->ShowAgain(*this);
}

void QlbVirCont::SetVisible(bool on)
{
    Visible = on;
    if (const QlbVirContServices *s = services())
        s->ShowAgain(*this);
}
