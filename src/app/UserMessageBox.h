#pragma once

// Shows what code without windows tells the user (UserMessage::show) in a message box.
void installUserMessageBox();
