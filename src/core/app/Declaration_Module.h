#pragma once

#include "core/app/MenuTree.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

// The programs and flags of the running session, and the labels of banks and program slots.
namespace Declaration_Module {

inline constexpr int BankSlots = ProgramLayout::Banks + 1;
inline constexpr int ProgramSlots = ProgramLayout::ProgramsPerBank + 1;
using BankStore = std::array<std::array<V2_program, ProgramSlots>, BankSlots>;

// The programs the session holds: the edit buffer and the bank store.
struct Programs
{
    // The edit buffer: the program the editor shows and the instrument's edit buffer mirrors.
    // One object for the whole session; loads change its image in place.
    V2_program EVL_EDIT;
    // The bank store, indexed [bank][program]. Banks 0-3 are the user banks U1-U4, 4-7 the
    // factory banks F1-F4, programs 0-127. Bank 8 is the scratch bank that mirrors the
    // genetics offspring for the program grids; program index 128 is never used.
    // Every slot starts without an image (OK() is false until a loader fills it).
    BankStore V2_PROG;
};

// The session's flags and buffers that belong to no one window.
struct RunState
{
    // True while the arpeggiator editor window is open.
    bool ArpEdit_ON = false;
    // The SysEx message last built for sending; ZZZZZ::Send_Built keeps it here as it sends it.
    QByteArray MIDIOutXBuffer;
    // The answer of the last question box: 0 Cancel, 1 OK, 2 NO. Only the box's buttons write
    // it; the askers take the answer that ZZZZZ::MOKBox returns.
    qint64 OKSelect = 0;
    // The delay step of the bank receive, 1-100: 10 x TimeIntRP + 1 ms between a received
    // program and the next request. 0 at start; the Receive window raises it to 1 and keeps the
    // last one set for the rest of the session (not saved).
    int TimeIntRP = 0;
    // Set at start-up and never changed: lists that audition a program also show it on the panel.
    bool LIVEEDIT = false;
    // True once the Snapshots window has been opened in this session (it is only hidden
    // afterwards): from then on every snapshot added also gets its row in that window's list.
    bool Win_Open_SN = false;
    // True while the Split Point window exists.
    bool Win_split = false;
};

// The running session's programs (session().programs) and flags (session().run).
V2_program &EVL_EDIT();
BankStore &V2_PROG();
bool &ArpEdit_ON();
QByteArray &MIDIOutXBuffer();
qint64 &OKSelect();
int &TimeIntRP();
bool &LIVEEDIT();
bool &Win_Open_SN();
bool &Win_split();

// "U 1 P 1" .. "F 4 P 128" for banks 0-7; the program number alone ("005") for any other bank.
QString FormatPrg(qint64 bank, qint64 program);
// "USER 1" .. "FACTORY 4" for banks 0-7, empty otherwise.
QString FormatBank(qint64 bank);

QString Data_User_File_Name();
QString Data_Factory_File_Name();

// value clamped to [minimum, maximum]; the minimum is tested first.
qint64 AssertSize(qint64 value, qint64 minimum, qint64 maximum);
// The text cut or blank-padded to exactly `length` bytes (cut by bytes, not characters).
QByteArray AssertString(const QByteArray &text, qint64 length);

} // namespace Declaration_Module
