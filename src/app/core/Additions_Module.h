#pragma once

#include <QString>

namespace Additions_Module {

// A name fit to be offered as a file name: each of / \ | . , : ; becomes a blank, every
// other byte passes unchanged, and white space is trimmed from both ends.
QString checkFileName(const QString &text);

} // namespace Additions_Module
