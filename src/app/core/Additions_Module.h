#pragma once

#include <QString>

namespace Additions_Module {

// A name fit to be offered as a file name: each of / \ | . , : ; becomes a blank, every
// other byte passes unchanged, and white space is trimmed from both ends.
QString checkFileName(const QString &text);

// Set once the user has confirmed quitting (or a termination signal arrived): from then on
// a close or quit request passes without asking and without saving again.
inline bool QUITED = false;

} // namespace Additions_Module
