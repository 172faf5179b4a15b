#include "core/app/Session.h"

#include "core/model/V2_program.h"

#include <QtGlobal>

namespace {

// The one pointer the receive path and the bank lists reach the running session through; set
// only by SessionScope.
// Process-wide: the one pointer to the running session.
Session *s_session = nullptr;

} // namespace

Session &session()
{
    Q_ASSERT_X(s_session, "session", "no SessionScope made");
    return *s_session;
}

bool hasSession()
{
    return s_session != nullptr;
}

SessionScope::SessionScope() : m_before(s_session) { s_session = &m_session; }

SessionScope::~SessionScope() { s_session = m_before; }
