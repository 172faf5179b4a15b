/*
 * Implements the stand-alone layer buffer and reaches the session's layer clipboard. SetData keeps
 * exactly LayerSize bytes of a block long enough, or leaves Data as it was. Every reader checks
 * Data's size before indexing, so an empty object yields an empty name, byte 0 and category 0. Cat
 * also repairs a category byte that is out of range.
 */
#include "core/model/VoiceClass.h"

#include "core/app/Session.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

namespace Declaration_Module {

std::unique_ptr<VoiceClass> &COPY_LAYER() { return session().clipboards.COPY_LAYER; }

} // namespace Declaration_Module

void VoiceClass::SetData(const QByteArray &block)
{
    if (block.size() < ProgramLayout::LayerSize)
        return;
    Data = QByteArray(block.constData(), ProgramLayout::LayerSize);
}

QByteArray VoiceClass::getData() const
{
    if (Data.isNull())
        return QByteArray();
    // Builds a new array from the bytes so the caller gets its own copy.
    return QByteArray(Data.constData(), Data.size());
}

int VoiceClass::byteAt(int index) const
{
    if (index < 0 || index >= Data.size())
        return 0;
    // Read as unsigned so stored bytes 128-255 come back as 128-255, not negative.
    return static_cast<unsigned char>(Data.at(index));
}

QByteArray VoiceClass::Name() const
{
    if (Data.size() < ProgramLayout::NameA + ProgramLayout::NameLength)
        return QByteArray();
    return Data.mid(ProgramLayout::NameA, ProgramLayout::NameLength);
}

qint64 VoiceClass::Cat()
{
    const int value = byteAt(ProgramLayout::CategoryByte);
    if (value > ProgramLayout::MaxCategory) {
        // Written back only when the byte exists; with empty Data the read gave 0 and nothing
        // changes.
        if (ProgramLayout::CategoryByte < Data.size())
            Data[ProgramLayout::CategoryByte] = 0;
        return 0;
    }
    return value;
}

QString VoiceClass::Category() { return V2_program::categoryName(Cat()); }
