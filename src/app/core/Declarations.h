#pragma once

#include <QByteArray>

namespace Declarations {

// The header of every Ver2 SysEx message we build: start of SysEx, ZUZ, Ver2.
inline const QByteArray QHEAD("\xF0\x01\x2F", 3);

} // namespace Declarations
