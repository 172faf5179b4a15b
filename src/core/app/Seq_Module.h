#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// What the gated "Sequencer Functions" window keeps from one opening to the next during a run.
namespace Seq_Module {

struct Functions
{
    // The track (0-3) its functions work on; a row's "FUNCTIONS" button sets it.
    qint64 SeqGFunSeq = 0;
    // The first and last step (0-15) of the range its functions apply to.
    qint64 SeqGFunFrom = 0;
    qint64 SeqGFunTo = 0;
    // Its undo records, oldest first: byte 0 the track, bytes 1-16 the track's steps before a
    // change. Dropped whenever the window closes.
    QList<QByteArray> SeqGFunUndo;
};

// The running session's (session().gatedFunctions).
qint64 &SeqGFunSeq();
qint64 &SeqGFunFrom();
qint64 &SeqGFunTo();
QList<QByteArray> &SeqGFunUndo();

} // namespace Seq_Module
