#pragma once

#include <QByteArray>
#include <QString>

// The OS update: the check of a chosen OS file and the opening of the OS update window.
namespace ZUZ_FileL_Module {

// What the user is told when a chosen file is no OS update file.
inline const QString NotOsUpdateText = QStringLiteral("This file is not an OS update file. Nothing was sent.");

// True when the bytes are SysEx messages only, one after another from the first byte to the
// last (F0, data bytes 00-7F, F7, nothing between messages), and none of them is a program,
// edit-buffer or global dump of the instrument (F0 01 2F followed by 02, 03 or 0F). An OS file
// sent raw reaches the instrument as it stands: a stray byte would play as a note or a
// controller, and a bank file would overwrite its programs.
bool isOsUpdateFile(const QByteArray &bytes);

// Shows the OS update window modally; returns when it has closed. Nothing while no window
// layer has installed the opener (CommandTargets::Windows::ShowOSUpdater).
void OSUPDATER();

} // namespace ZUZ_FileL_Module
