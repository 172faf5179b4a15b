/*
 * Converts between the program image and MIDI sysex dumps, and hands edit-buffer sending, undo and
 * self-tests on to EditBuffer. setSysexDat accepts only the two dump sizes. It replaces the image
 * only when unpacking yields exactly one image's worth of bytes.
 */
#include "core/model/V2_program.h"

#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_Zip.h"
#include "core/model/EditBuffer.h"
#include "core/model/ProgramLayout.h"

QByteArray V2_program::Format_Program_ROM(qint64 bank, qint64 program) const
{
    return Ver2Sysex::programDump(int(bank), int(program), Data);
}

void V2_program::setSysexDat(const QByteArray &dump)
{
    // A dump of any other length is ignored and the image is left unchanged.
    if (dump.size() != Ver2Sysex::EditBufferDumpSize && dump.size() != Ver2Sysex::ProgramDumpSize)
        return;
    QByteArray image = ZUZ_Zip::UnPackData(dump);
    if (image.size() == ProgramLayout::ImageSize)
        replaceImage(std::move(image));
}

void V2_program::Send_Edit_Program(const V2_program &source, bool show) { EditBuffer::sendProgram(source, show); }

void V2_program::Send_Edit(const QString &caption) { EditBuffer::send(*this, caption); }

void V2_program::Send_UNDO(const QByteArray &image) { EditBuffer::sendUndo(*this, image); }

// Unlike setSysexDat, this writes the image as given, with no size check.
void V2_program::restoreImage(const QByteArray &image) { Data = image; }

QList<QByteArray> V2_program::Tests() { return EditBuffer::selfTest(*this); }

QByteArray V2_program::TestData(const QByteArray &block) { return EditBuffer::testData(*this, block); }
