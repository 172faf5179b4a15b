#pragma once

#include <QString>

namespace Additions_Module {

// A name fit to be offered as a file name: each of / \ | . , : ; becomes a blank, every
// other byte passes unchanged, and white space is trimmed from both ends.
QString checkFileName(const QString &text);

struct Quitting
{
    // Set once the user has confirmed quitting (or a termination signal arrived): from then on
    // a close or quit request passes without asking and without saving again.
    bool QUITED = false;
};
// The running session's (session().quitting).
bool &QUITED();

} // namespace Additions_Module
