/*
 * Sends the edit buffer to the instrument and links each send to the undo store and the display.
 * Each path first builds the dump from the program's current image, then changes the undo store or
 * the display. It then hands the dump to sendEditBufferDump, which calls ZZZZZ::Send_Built, so the
 * dump is also kept in MIDIOutXBuffer. The group pop-up and the paste reach the same send path
 * through send.
 */
#include "core/model/EditBuffer.h"

#include "core/app/Declaration_Module.h"
#include "core/app/MenuPresenter.h"
#include "core/midi/AfterMidiEvent.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_Zip.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/newUpdateModule.h"

namespace EditBuffer {

namespace {

// Sends the dump; a failed send is reported, the editor keeps what it shows.
void sendEditBufferDump(const QByteArray &dump)
{
    // Send_Built also keeps the dump in MIDIOutXBuffer, where selfTest reads it back.
    if (!ZZZZZ::Send_Built(dump))
        ZUZ_MIDI_Module::tellUser(MIDI_Module::failedSendText(QStringLiteral("The program")));
}

} // namespace

void sendProgram(const V2_program &source, bool show)
{
    using Declaration_Module::EVL_EDIT;
    // Built before the copy: source may be the edit buffer itself.
    const QByteArray dump = Ver2Sysex::editBufferDump(source.image());
    // The reset happens whether or not show is set.
    newUpdateModule::UNDO_PARAM().ResetTotal();
    if (show) {
        EVL_EDIT().CopyFrom(source);
        EVL_EDIT().Display_Sound();
    }
    sendEditBufferDump(dump);
}

void send(V2_program &program, const QString &caption)
{
    // The dump is built before any undo step or display, so it holds the program's bytes as they
    // are at this call.
    const QByteArray dump = Ver2Sysex::editBufferDump(program.image());
    // sendUndo and pasteGroup pass an empty caption, so they record no step here.
    if (!caption.isEmpty())
        newUpdateModule::UNDO_PARAM().Add_Data(caption);
    program.Display_Sound();
    sendEditBufferDump(dump);
}

void sendUndo(V2_program &program, const QByteArray &image)
{
    program.restoreImage(image);
    send(program, QString());
}

QList<QByteArray> selfTest(V2_program &program)
{
    // Byte i holds i mod 256, so the run 0-255 repeats eight times across the 2048 bytes.
    QByteArray image(ProgramLayout::ImageSize, '\0');
    for (int i = 0; i < ProgramLayout::ImageSize; ++i)
        image[i] = char(i % 256);
    program.SetData(image);
    // A send that failed, or a damaged program, has been reported by the sender.
    sendProgram(program, false);
    // The dump just sent, as the sender kept it.
    const QByteArray unpacked = ZUZ_Zip::UnPackData(Declaration_Module::MIDIOutXBuffer());
    // The packing carries only bytes 0-2045 whole, so a compare can differ at bytes 2046 and 2047,
    // which hold 254 and 255 here.
    return {program.image(), unpacked};
}

QByteArray testData(V2_program &program, const QByteArray &block)
{
    program.SetData(block);
    return program.image();
}

void popGroupMenu(V2_program &program, Layer layer, qint64 group, qint64 xOffset)
{
    const MenuNode menu = program.Group_MenuTree(group);
    if (menu.children.empty())
        return;
    // popUp gives back the tag of the chosen item; any tag other than the three below does
    // nothing.
    switch (MenuPresenter::popUp(menu, int(xOffset))) {
    case V2_program::GroupCopyTag:
        program.Group_Copy(layer, group);
        break;
    case V2_program::GroupPasteTag:
        pasteGroup(program, layer, group);
        break;
    case V2_program::GroupSyncTag:
        // This flips the one sync switch for both layers, whatever the group.
        Ver_2_Module::set_PAR_SYNC(!Ver_2_Module::PAR_SYNC());
        break;
    default:
        break;
    }
}

void pasteGroup(V2_program &program, Layer layer, qint64 group)
{
    if (!program.Group_HasCopy(group))
        return;
    // The step is recorded before Group_WriteCopy, so it holds the bytes from before the paste.
    // That is also why send gets no caption, since a caption would record after the change.
    newUpdateModule::UNDO_PARAM().Add_Data(QStringLiteral("Paste ") + V2_program::Group_Name(group));
    program.Group_WriteCopy(layer, group);
    send(program, QString());
}

} // namespace EditBuffer
