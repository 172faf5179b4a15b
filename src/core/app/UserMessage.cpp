#include "core/app/UserMessage.h"

#include <QtDebug>

namespace UserMessage {

namespace {
Handler &handler()
{
    static Handler h;
    return h;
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
