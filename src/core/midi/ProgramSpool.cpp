#include "core/midi/ProgramSpool.h"

#include "core/app/Declaration_Module.h"
#include "core/midi/AfterMidiEvent.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/WinPrgSend_supportModule.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"

ProgramSpool::ProgramSpool()
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { next(); });
}

void ProgramSpool::add(int bank, int slot)
{
    if (bank < 0 || bank >= ProgramLayout::Banks || slot < 0 || slot >= ProgramLayout::ProgramsPerBank)
        return;
    m_dumps.emplace_back(bank, slot);
    if (!m_timer.isActive())
        next();
}

void ProgramSpool::next()
{
    if (m_dumps.empty())
        return;
    const auto [bank, slot] = m_dumps.front();
    m_dumps.pop_front();
    // The slot as the store holds it now, so the instrument ends with what the editor shows.
    const QByteArray dump =
        ZZZZZ::Format_V2_program(Declaration_Module::V2_PROG()[size_t(bank)][size_t(slot)], bank, slot);
    if (!dump.isEmpty() && !ZZZZZ::Send_Built(dump))
        ZUZ_MIDI_Module::tellUser(MIDI_Module::failedSendText(QStringLiteral("The program")));
    // The interval is read at every arming, so a new one applies from the next dump on.
    m_timer.start(WinPrgSend_supportModule::spoolPeriod());
}
