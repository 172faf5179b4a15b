/*
 * Routes every UserMessage text into the capture's list until destruction clears the handler.
 */
#include "MessageCapture.h"

#include "core/app/UserMessage.h"

MessageCapture::MessageCapture()
{
    UserMessage::setHandler([this](const QString &text) { m_texts.append(text); });
}

MessageCapture::~MessageCapture()
{
    UserMessage::setHandler({});
}
