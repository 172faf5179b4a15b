/*
 * Holds one layer's bytes and reads its name and category from them; COPY_LAYER is the shared
 * layer clipboard.
 */
#include "model/VoiceClass.h"

#include "model/V2_program.h"

namespace Declaration_Module {

std::unique_ptr<VoiceClass> COPY_LAYER;

} // namespace Declaration_Module

void VoiceClass::SetData(const QByteArray &block)
{
    // A short block is ignored and the old data kept; a longer one is cut to LayerSize.
    if (block.size() < LayerSize)
        return;
    Data = QByteArray(block.constData(), LayerSize);
}

QByteArray VoiceClass::getData() const
{
    if (Data.isNull())
        return QByteArray();
    return QByteArray(Data.constData(), Data.size());
}

int VoiceClass::byteAt(int index) const
{
    if (index < 0 || index >= Data.size())
        return 0;
    return static_cast<unsigned char>(Data.at(index));
}

QByteArray VoiceClass::Name() const
{
    if (Data.size() < NameStart + NameLength)
        return QByteArray();
    return Data.mid(NameStart, NameLength);
}

qint64 VoiceClass::Cat()
{
    const int value = byteAt(CategoryByte);
    // A stored category above the maximum is reset to 0 in the data as well, so later reads agree.
    if (value > V2_program::MaxCategory) {
        if (CategoryByte < Data.size())
            Data[CategoryByte] = 0;
        return 0;
    }
    return value;
}

QString VoiceClass::Category() { return V2_program::categoryName(Cat()); }
