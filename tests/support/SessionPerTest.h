#pragma once

#include "core/app/Session.h"

#include <gtest/gtest.h>

#include <optional>

// Gives each test a session of its own, fresh as the program's at start: nothing a test left in
// the receive path, the layers' runners or the exchange reaches the next. The parameter timer
// the session points to, and what the windows installed in the MIDI connection, are wiring, not
// state: what an earlier test's start-up installed stays installed, as it stays for the
// program's whole run.
// The single windows a test leaves open are deleted as it ends: the next test's session holds
// none, and a window of one test is never shown, nor answers, in the next.
// Appended after EarlierTestsSettled, so what earlier tests left undelivered reaches their
// session, not the new one, and the windows go before the hooks the test changed are put back.
class SessionPerTest : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override
    {
        SingleShotTimer *timer = session().receive.parameterTimer;
        MidiConnection::Wiring midi = session().midiConnection.wiring;
        m_session.reset();
        m_session.emplace();
        session().receive.parameterTimer = timer;
        session().midiConnection.wiring = std::move(midi);
    }

    void OnTestEnd(const ::testing::TestInfo &) override { session().openWindows.deleteAll(); }

private:
    std::optional<SessionScope> m_session;
};
