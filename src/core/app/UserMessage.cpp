/*
 * Routes user messages to the presenter stored in the session, or to the warning log when none is
 * set; install swaps presenters and hands back the previous one.
 */
#include "core/app/UserMessage.h"

#include "core/app/Session.h"

#include <QtDebug>

#include <utility>

namespace UserMessage {

void show(const QString &text)
{
    if (Presenter *presenter = Presenter::installed())
        presenter->show(text);
    else
        qWarning().noquote() << text;
}

Presenter *Presenter::installed() { return session().userMessage; }

Presenter *Presenter::install(Presenter *presenter) { return std::exchange(session().userMessage, presenter); }

} // namespace UserMessage
