/*
 * Each accessor returns a reference into the running session's gatedFunctions, so a write through
 * it lasts as long as that session.
 */
#include "core/app/Seq_Module.h"

#include "core/app/Session.h"

namespace Seq_Module {

qint64 &SeqGFunSeq() { return session().gatedFunctions.SeqGFunSeq; }
qint64 &SeqGFunFrom() { return session().gatedFunctions.SeqGFunFrom; }
qint64 &SeqGFunTo() { return session().gatedFunctions.SeqGFunTo; }
QList<QByteArray> &SeqGFunUndo() { return session().gatedFunctions.SeqGFunUndo; }

} // namespace Seq_Module
