#include "editor/Global_Module_Panel.h"

#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Session.h"
#include "editor/EditX.h"
#include "editor/Glob_Con.h"
#include "editor/MChannelClass.h"
#include "editor/MIDI_IO.h"
#include "editor/VirMainCont.h"
#include "core/midi/MidiSenders.h"

namespace Global_Module {

std::array<std::unique_ptr<VirMainCont>, TableSize> MprV;

namespace {

// Value bytes start after F0 01 2F 0F.
constexpr int DumpHeader = 4;

// The editor's channel (0-15) for a global MIDI channel value: 0 "All Channels" gives the
// first channel.
int editorChannel(qint64 globalChannel)
{
    return globalChannel != 0 ? int(globalChannel - 1) : 0;
}

Glob_Con *panel()
{
    EditX *window = EditX::existing();
    return window ? window->glbC() : nullptr;
}

} // namespace

void Main_Dump(const QByteArray &message)
{
    // The closing F7 is no value: the values are the bytes between the header and the last byte.
    const qsizetype values = std::max<qsizetype>(0, message.size() - DumpHeader - 1);
    const qsizetype stored = std::min<qsizetype>(values, TableSize);
    for (qsizetype i = 0; i < stored; ++i)
        MAIN_PAR()[size_t(i)] = quint8(message.at(DumpHeader + i));

    const qint64 channel = MAIN_PAR()[ChannelIndex];
    if (channel <= HighestChannel) {
        Key_Piano_Module::MIDI_CH() = editorChannel(channel);
        // The MIDI setup window's channel box shows it, changing only its text.
        if (MIDI_IO *setup = MIDI_IO::existing(); setup && session().setupWindow.Win_MIDI_IO)
            setup->MChannel()->SetChannel(channel);
    }
    if (Glob_Con *shown = panel())
        shown->Display_Main();
}

void SendGlobalChange(qint64 callType, qint64 index, qint64 param, qint64 nrpn, qint64 value, bool send)
{
    if (index < 0 || index >= TableSize || !MprV[size_t(index)])
        return;
    if (callType == 99) {
        value = Main_Menu_Parameter(param);
        if (value < 0)
            return;
    }
    if (Glob_Con *shown = panel())
        shown->Par_SetValue(index, value);
    else
        MprV[size_t(index)]->setValue(value, false);
    if (Declarations::GONOT() || !send)
        return;
    // The numbers come from the parameter tables; one outside 0-16383 is logged by the sender.
    (void)MIDI_Module::Send_NRPN(int(nrpn), int(value));
    // The NRPN still leaves on the old channel; the editor follows the instrument after it.
    if (index == ChannelIndex && value >= 0 && value <= HighestChannel)
        Key_Piano_Module::MIDI_CH() = editorChannel(value);
}

} // namespace Global_Module
