#include "library/SelectionPacer.h"

#include "core/app/Declarations.h"
#include "core/app/NewLibrary_Module.h"
#include "controls/Program_Module_Selection.h"
#include "core/midi/SingleShotTimer.h"

SelectionPacer::SelectionPacer(QObject *parent) : QObject(parent), m_timeout(std::make_unique<QtSingleShotTimer>())
{
    m_timeout->onTimeout = [this] { answered(); };
    // The answer is taken inside the MIDI input's handling, where nothing may be sent: the
    // next selection goes out right after it.
    m_refresher = NewLibrary_Module::addBankListRefresher([this](int bank) {
        if (m_onItsWay && m_onItsWay->bank == bank)
            QMetaObject::invokeMethod(
                this,
                [this, slot = *m_onItsWay] {
                    if (m_onItsWay == slot)
                        answered();
                },
                Qt::QueuedConnection);
    });
}

SelectionPacer::~SelectionPacer()
{
    m_refresher.reset();
    if (m_waiting && m_waiting != m_sent)
        Program_Module::SelectBankProgram(m_waiting->bank, m_waiting->program);
}

void SelectionPacer::select(int bank, int program)
{
    const Slot slot{bank, program};
    if (!m_onItsWay && slot != m_sent) {
        send(slot);
        return;
    }
    // The lists follow at once; the instrument gets the slot once the one on its way is in.
    {
        const Declarations::ApplyingScope listsOnly;
        Program_Module::SelectBankProgram(bank, program);
    }
    if (slot == m_onItsWay || slot == m_sent)
        m_waiting.reset();
    else
        m_waiting = slot;
}

void SelectionPacer::send(Slot slot)
{
    m_waiting.reset();
    m_onItsWay = slot;
    m_sent = slot;
    m_timeout->start(ReplyTimeoutMs);
    Program_Module::SelectBankProgram(slot.bank, slot.program);
}

void SelectionPacer::answered()
{
    if (!m_onItsWay)
        return;
    m_onItsWay.reset();
    m_timeout->stop();
    if (m_waiting) {
        const Slot next = *m_waiting;
        if (next == m_sent)
            m_waiting.reset();
        else
            send(next);
    }
}
