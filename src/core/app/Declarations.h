#pragma once

#include "core/midi/Ver2Sysex.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace Declarations {

// The header of every Ver2 SysEx message we build: start of SysEx, ZUZ, Ver2.
inline const QByteArray QHEAD(Ver2Sysex::Header, sizeof Ver2Sysex::Header);

struct Flags
{
    // Set while received data or a programmatic fill is being applied. While it is true the
    // handlers that react to the user's changes do nothing and nothing is sent back to the
    // instrument. A plain flag, not a counter: whoever sets it clears it at the end of its work.
    bool GONOT = false;
    // The fourth option of the MIDI settings file, kept there as "on" or "off".
    bool XP_ON = false;
    // The platform flag: set at start-up. Code that tests it takes the desktop path, the only
    // one this program has.
    bool MACX = false;
    // The line table of the preferences file "ver2pro.ini": line n of the file as last read.
    // Lines 0, 1 and 48 are carried from the read to the write unchanged.
    std::array<QString, 101> ssA;
};

// The running session's (session().flags).
bool &GONOT();
bool &XP_ON();
bool &MACX();
std::array<QString, 101> &ssA();

// Sets GONOT for its own life and then puts back what it was, however the work ends, so a
// fill run inside another stays guarded by the outer one.
class ApplyingScope
{
public:
    ApplyingScope() : m_before(GONOT()) { GONOT() = true; }
    ~ApplyingScope() { GONOT() = m_before; }
    ApplyingScope(const ApplyingScope &) = delete;
    ApplyingScope &operator=(const ApplyingScope &) = delete;

private:
    bool m_before;
};

} // namespace Declarations
