#pragma once

#include <QString>

#include <functional>

class QMessageBox;

namespace App {

// A plain Yes/No confirmation: the platform's message box with the question icon, Yes the
// default button. True when the answer is Yes.
bool askYesNo(const QString &text);

// A question that may also be called off: Yes, No and Cancel, the question icon, Yes the
// default button. Closing the box counts as Cancel.
enum class Answer { Yes, No, Cancel };
Answer askYesNoCancel(const QString &text);

// Tests answer the box in place of a person: the hook runs once the box is showing, inside its
// modal loop, and presses a button. An empty function restores normal use.
using YesNoHook = std::function<void(QMessageBox &box)>;
void setYesNoHook(YesNoHook hook);

} // namespace App
