#include "core/app/UserMessage.h"

#include "core/app/Session.h"

#include <QtDebug>

namespace UserMessage {

namespace {
Handler &handler()
{
    return session().userMessage;
}
} // namespace

void show(const QString &text)
{
    if (handler())
        handler()(text);
    else
        qWarning().noquote() << text;
}

void setHandler(Handler h)
{
    handler() = std::move(h);
}

Handler currentHandler()
{
    return handler();
}

} // namespace UserMessage
