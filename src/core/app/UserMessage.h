#pragma once

#include <QString>

#include <functional>

// How code without windows tells the user something: the application installs a handler that
// shows a message box; tests install one that records the texts. Without a handler the text
// goes to the warning log. The handler is the running session's (session().userMessage).
namespace UserMessage {

using Handler = std::function<void(const QString &text)>;

void show(const QString &text);

// Replaces the handler; an empty function restores the default.
void setHandler(Handler handler);

// The handler in use (empty for the default), so a caller can put it back after a change.
Handler currentHandler();

} // namespace UserMessage
