#include "MessageCapture.h"

#include "app/core/UserMessage.h"

MessageCapture::MessageCapture()
{
    UserMessage::setHandler([this](const QString &text) { m_texts.append(text); });
}

MessageCapture::~MessageCapture()
{
    UserMessage::setHandler({});
}
