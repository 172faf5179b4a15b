#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <functional>

#include "core/app/MenuTree.h"
#include "core/app/Registration.h"
#include "core/model/Layer.h"
#include "core/model/PerLayer.h"
#include "core/model/ProgramLayout.h"

class VoiceClass;

// One Ver2 program: a 2048-byte image, one byte per parameter (the byte index is the
// parameter's index in the parameter table). Layer A is bytes 0-1023, layer B 1024-2047
// with the same layout. A program is a value: a copy is cheap (the image is shared until
// one side writes) and never changes when the original is edited, because every write
// goes through a member function that detaches the image first.
class V2_program
{
public:

    V2_program() = default;
    V2_program(const V2_program &other) = default;
    V2_program &operator=(const V2_program &other) = default;
    V2_program(V2_program &&other) noexcept = default;
    V2_program &operator=(V2_program &&other) noexcept = default;

    // The image as it is, for reading: null until an operation fills it, 2048 bytes when
    // OK() is true. Written only through SetData, setByteAt, setBytes and the operations
    // below, each of which detaches a shared image before it writes.
    const QByteArray &image() const { return Data; }
    // Which whole image this object holds: a new value after every whole replacement
    // (SetData, CopyFrom, CopyFromStr, INITIALIZE, setSysexDat) and in every copy, the same
    // after writes of single bytes or ranges. The undo store compares it to tell a program
    // newly put into the edit buffer from an edited one.
    quint64 imageId() const { return m_imageId.value; }
    // False until an operation fills the image (a null image); an empty image is an image.
    bool hasImage() const { return !Data.isNull(); }

    bool Dirty = false;
    qint64 SequencerState_A = 0; // 1 while layer A's sequencer runs
    Layer EditB_ON = Layer::A;   // the layer being edited
    PerLayer<qint64> mClockDev;  // each layer's clock-divide code last seen by getClockDivider
    qint64 SequencerState_B = 0;
    qint64 exc_BN = 0;
    qint64 exc_PR = 0;

    // Byte access that is safe on an image of any size: reads past the end give 0,
    // writes past the end are dropped.
    int byteAt(qint64 index) const;
    void setByteAt(qint64 index, int value);
    // Writes the bytes from index start on; bytes that would land past the end are dropped.
    void setBytes(qint64 start, const QByteArray &bytes);

    // ---- The image as a whole ----
    // True when the image holds exactly 2048 bytes; a missing image is not.
    bool OK() const;
    QByteArray getData() const;
    void SetData(const QByteArray &block);
    void CopyFrom(const V2_program &other);
    // Takes the text's bytes as the image when it is exactly 2048 bytes long; else nothing.
    void CopyFromStr(const QByteArray &text);
    // Replaces the image with a copy of the initial program.
    void INITIALIZE();
    static QByteArray BasicProgram();
    bool CompareDATA(const QByteArray &block) const;
    bool CompareNAME(const QByteArray &block) const;

    // ---- Names and category ----
    QByteArray Name() const;
    void SetNameA(const QByteArray &text);
    void SetNameA(const QString &text) { SetNameA(text.toUtf8()); }
    void SetNameA(const char *text) { SetNameA(QByteArray(text)); }
    QByteArray LayerNameB() const;
    void SetNameB(const QByteArray &text);
    void SetNameB(const QString &text) { SetNameB(text.toUtf8()); }
    void SetNameB(const char *text) { SetNameB(QByteArray(text)); }
    QString trimName() const;
    // Category 0-25; a stored value above 25 is written back as 0.
    qint64 Cat();
    void SetCat(qint64 number);
    // The name the program library gives the category (empty while no library is there).
    QString Category();
    // The program library's label of a category number, as the running session's provider
    // (session().categoryNames) gives it: installed at start-up, empty while none is.
    using CategoryNames = std::function<QString(qint64 category)>;
    static QString categoryName(qint64 category);
    static void setCategoryNameProvider(CategoryNames provider);

    // ---- Properties and summary texts ----
    bool Arp_A_ON() const;
    bool Arp_B_ON() const;
    bool Gate_A_ON() const;
    bool Gate_B_ON() const;
    bool is_Unison(Layer layer) const;
    bool is_BPM_and_ClkDiv_the_same() const;
    int get_BPM(Layer layer) const;
    int get_ClockDiv(Layer layer) const;
    int get_CutOff(Layer layer) const;
    int get_Resonance(Layer layer) const;
    int get_FXMix(Layer layer) const;
    int get_ABmode() const;
    QString BPM() const;
    QString Arp_Tempo() const;
    QString Arp_ClockDiv() const;
    QString Arp_Mode() const;
    QString Prop_Arp() const;
    QString Prop_Gate() const;
    QString Prop_AB() const;
    // MIDI clocks per sequencer step of a layer; restarts that layer's running sequencer
    // when its clock divide changed since the last call.
    qint64 getClockDivider(Layer layer);
    static int clocksPerStep(int clockDivideCode);

    // ---- Dumps ----
    // Program dump (02) of this image for a bank slot, 2346 bytes; sends nothing.
    // Bank and program go out as single bytes: the caller keeps them to 0-7 and 0-127.
    QByteArray Format_Program_ROM(qint64 bank, qint64 program) const;
    // Takes the image from a 2344-byte edit-buffer dump or a 2346-byte program dump;
    // any other length changes nothing.
    void setSysexDat(const QByteArray &dump);
    // Forwards to EditBuffer::sendProgram (the object it is called on takes no part).
    void Send_Edit_Program(const V2_program &source, bool show);
    // Forwards to EditBuffer::send with this program.
    void Send_Edit(const QString &caption);
    // Forwards to EditBuffer::sendUndo with this program.
    void Send_UNDO(const QByteArray &image);
    // Takes the image as it is without counting it as a new image (imageId stays): undo and
    // redo put back a snapshot of the program being edited.
    void restoreImage(const QByteArray &image);

    // ---- Arpeggiator switch (edit buffer) ----
    // Writes 1 (on not 0) or 0 into the layer's arpeggiator byte (136, 1160 for layer B), then
    // hands the value as given to the parameter change, which stores it and shows it.
    void SetArp(Layer layer, qint64 on);

    // ---- Display ----
    // Shows the program (the edit buffer) in the editor: every parameter record's value
    // becomes its byte, the LFO frequencies take their text type from CLK SYNC, and the layer
    // panels, envelope editors, split strip and open sequencer and template windows registered
    // in ProgramDisplayViews show it; then every display handler is called with this program.
    // Declarations::GONOT() is set meanwhile and put back as it was. Sends nothing, records no
    // undo step; writes no byte except a category above 25, which reads as 0.
    void Display_Sound();
    // Display handlers are registered in the running session (ProgramDisplayViews::Handlers),
    // each for as long as its registration lives.
    using DisplayHandler = std::function<void(V2_program &)>;
    [[nodiscard]] static Registration addDisplayHandler(DisplayHandler handler);

    // ---- Developer checks ----
    // Forward to EditBuffer::selfTest / testData with this program; the blocks they return are
    // for the developer's block compare window.
    QList<QByteArray> Tests();
    QByteArray TestData(const QByteArray &block);

    // ---- Parameter change (edit buffer) ----
    // Write one byte of layer A (index 0-1023) / layer B (1024-2047) and refresh every display
    // of it: the parameter's control, its group panel, envelopes, key zone, sequencer views.
    // Nothing is sent. An index outside the layer is ignored.
    void SetParamChange_A(qint64 index, qint64 value);
    void SetParamChange_B(qint64 index, qint64 value);
    // An LFO's clock sync changed: its frequency control switches between step texts (sync
    // on) and plain numbers and is shown again at its unchanged value.
    void Excepion_LFO_sync_A(qint64 frequencyIndex, qint64 sync);
    void Excepion_LFO_sync_B(qint64 frequencyIndex, qint64 sync);

    // ---- Layers ----
    // Puts a new layer object holding all 1024 bytes of the layer into the layer clipboard.
    void CopyLayer(Layer layer);
    // A copy of the layer's 1024 bytes.
    QByteArray Export_Layer(Layer layer) const;
    // Writes a 1024-byte block into the layer, keeping the A-B mode and the
    // split point (layer bytes 231, 232); a block of another size is ignored. With send, the
    // edit buffer goes to the instrument as an edit-buffer dump, is shown, and the undo
    // history is cleared.
    void Import_Layer(Layer layer, const QByteArray &block, bool send);
    // As Import_Layer, with a layer of another program (or of this one) as the block.
    void Import_Layer_from_Program(Layer targetLayer, Layer sourceLayer, const V2_program &source, bool send);
    // Copies the whole image of the source; nothing without a source.
    void Get_Layer_From(const V2_program *source);

    // ---- Groups and layers taken from other programs ----
    // Each writes only the bytes of the image: nothing is sent, shown or recorded.
    void Fun_SetGroup(Layer targetLayer, Layer sourceLayer, qint64 group, const V2_program &source);
    void Fun_SetLayer(Layer targetLayer, Layer sourceLayer, const V2_program &source);
    void Fun_SetGroup_fromVoice(Layer targetLayer, qint64 group, const VoiceClass &source);
    void Fun_SetLayer_fromVoice(Layer targetLayer, const VoiceClass &source);

    // ---- Group copy and paste (edit buffer) ----
    // False for the groups without copy and paste: 12 sequencer, 15 display, 16-18.
    bool Group_FilterCopyOK(qint64 group) const;
    // Forwards to EditBuffer::popGroupMenu with this program.
    void Group_PopParMenu(Layer layer, qint64 group, qint64 xOffset);
    // The pop-up's items as data; an empty tree for a group without copy and paste. The
    // entries carry these tags.
    MenuNode Group_MenuTree(qint64 group) const;
    enum GroupMenuTag : qint64 { GroupCopyTag = 1, GroupPasteTag = 2, GroupSyncTag = 3 };
    // Puts the layer's values of the group into the group clipboard.
    void Group_Copy(Layer layer, qint64 group);
    // Forwards to EditBuffer::pasteGroup with this program.
    void Group_Paste(Layer layer, qint64 group);
    // True when the group has a clipboard slot and it holds a copy.
    static bool Group_HasCopy(qint64 group);
    // Writes the copied values into the layer's members of the group; a shorter copy fills
    // what it holds. Only the bytes: nothing is recorded, sent or shown. Nothing while the
    // group's clipboard slot is empty.
    void Group_WriteCopy(Layer layer, qint64 group);
    // The group's name in the parameter table; empty for a number outside it.
    static QString Group_Name(qint64 group);

    // ---- Gated sequencer steps ----
    // True unless the layer's sequencer type byte (139, 1163) is 1 (poly); shows or hides the
    // layer's gated-only entries (138, 111-114) to match.
    bool isGated(Layer layer);
    // Step byte 140 + 16 track + step of the layer; track and step unchecked.
    int getGatedSequencer(Layer layer, qint64 track, qint64 step) const;
    // A copy of the layer's 64 step bytes.
    QByteArray get_GateSequencer(Layer layer) const;
    // Brings the open gated sequencer window up to date after byte `index` changed.
    void UpdateGatedSeq(Layer layer, qint64 index, qint64 value);

private:
    // Takes a value of its own when copied or renewed, so that V2_program's own copies stay
    // `= default`. Counted per object: a value never comes back in the object that held it,
    // and a copy's, or an assigned object's, differs from the one it was made from.
    struct ImageId
    {
        quint64 value = 1;
        ImageId() = default;
        ImageId(const ImageId &other) : value(other.value + 1) {}
        ImageId &operator=(const ImageId &other)
        {
            value = std::max(value, other.value) + 1;
            return *this;
        }
        void renew() { ++value; }
    };
    QByteArray Data;
    ImageId m_imageId;

    void replaceImage(QByteArray bytes);
    void writeName(int start, const QByteArray &text);
    QByteArray readBytes(int start, int count) const;
    void setParamChange(Layer layer, qint64 index, qint64 value);
    void lfoSyncException(Layer layer, qint64 frequencyIndex, qint64 sync);
    static int layerOffset(Layer layer) { return layerNumber(layer) * ProgramLayout::LayerSize; }
};
