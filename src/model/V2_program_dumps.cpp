#include "model/V2_program.h"

#include "app/core/Declaration_Module.h"
#include "midi/AfterMidiEvent.h"
#include "midi/MidiSenders.h"
#include "midi/Ver2Sysex.h"
#include "midi/ZUZ_Zip.h"
#include "midi/ZZZZZ_ProgramSend.h"
#include "model/ProgramLayout.h"
#include "model/newUpdateModule.h"

namespace {

std::function<void(const QByteArray &)> &memoryCompareHandler()
{
    static std::function<void(const QByteArray &)> handler;
    return handler;
}

// Sends the dump; a failed send is reported, the editor keeps what it shows.
void sendEditBufferDump(const QByteArray &dump)
{
    if (!ZZZZZ::Send_Built(dump))
        ZUZ_MIDI_Module::tellUser(MIDI_Module::failedSendText(QStringLiteral("The program")));
}

} // namespace

QByteArray V2_program::Format_Program_ROM(qint64 bank, qint64 program) const
{
    return Ver2Sysex::programDump(int(bank), int(program), Data);
}

void V2_program::setSysexDat(const QByteArray &dump)
{
    if (dump.size() != Ver2Sysex::EditBufferDumpSize && dump.size() != Ver2Sysex::ProgramDumpSize)
        return;
    QByteArray image = ZUZ_Zip::UnPackData(dump);
    if (image.size() == ProgramLayout::ImageSize)
        replaceImage(std::move(image));
}

void V2_program::Send_Edit_Program(const V2_program &source, bool show)
{
    using Declaration_Module::EVL_EDIT;
    const QByteArray dump = Ver2Sysex::editBufferDump(source.Data);
    newUpdateModule::UNDO_PARAM.ResetTotal();
    if (show) {
        EVL_EDIT.CopyFrom(source);
        EVL_EDIT.Display_Sound();
    }
    sendEditBufferDump(dump);
}

void V2_program::Send_Edit(const QString &caption)
{
    const QByteArray dump = Ver2Sysex::editBufferDump(Data);
    if (!caption.isEmpty())
        newUpdateModule::UNDO_PARAM.Add_Data(caption);
    Display_Sound();
    sendEditBufferDump(dump);
}

void V2_program::Send_UNDO(const QByteArray &image)
{
    // Undo and redo move whole snapshots themselves: this is not a new program arriving,
    // so the undo store is not told about it.
    Data = image;
    const QByteArray dump = Ver2Sysex::editBufferDump(Data);
    Display_Sound();
    sendEditBufferDump(dump);
}

void V2_program::Tests()
{
    QByteArray image(ProgramLayout::ImageSize, '\0');
    for (int i = 0; i < ProgramLayout::ImageSize; ++i)
        image[i] = char(i % 256);
    SetData(image);
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)Send_Edit_Program(*this, false);
    // The dump just sent, as the sender kept it.
    const QByteArray unpacked = ZUZ_Zip::UnPackData(Declaration_Module::MIDIOutXBuffer);
    if (memoryCompareHandler()) {
        memoryCompareHandler()(Data);
        memoryCompareHandler()(unpacked);
    }
}

void V2_program::TestData(const QByteArray &block, const QByteArray &)
{
    SetData(block);
    if (memoryCompareHandler())
        memoryCompareHandler()(Data);
}

void V2_program::setMemoryCompareHandler(std::function<void(const QByteArray &)> handler)
{
    memoryCompareHandler() = std::move(handler);
}
