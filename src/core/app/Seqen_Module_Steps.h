#pragma once

#include <QtGlobal>

// Direct changes of layer A's poly sequence steps through the parameter table, for the
// developer window's sequence view.
namespace Seqen_Module {

// Each sets the cached value (xValue) of layer A's note or velocity entry of (track 0-5,
// step 0-63) and, with send, writes it into the edit buffer and sends it as the entry's NRPN.
// The plain changes keep the flag bit (tie or length bit); the flag changes keep the value.
// A track or step outside those ranges changes nothing.
void Change_Note_Number(qint64 track, qint64 step, qint64 note, bool send);
void Change_Note_Velocity(qint64 track, qint64 step, qint64 velocity, bool send);
void Change_Note_Number_Flag(qint64 track, qint64 step, bool flag, bool send);
void Change_Note_Velocity_Flag(qint64 track, qint64 step, bool flag, bool send);

} // namespace Seqen_Module
