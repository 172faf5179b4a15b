/*
 * Exposes the session's top offspring, their valid count and the genetics-view flag by reference,
 * so writes land in the session itself.
 */
#include "core/app/Declaration_Module_TopKids.h"

#include "core/app/Session.h"

namespace Declaration_Module {

std::vector<V2_program> &TopKids() { return session().topKids.TopKids; }
qint64 &TopKidsCount() { return session().topKids.TopKidsCount; }
bool &Win_GENE() { return session().topKids.Win_GENE; }

} // namespace Declaration_Module
