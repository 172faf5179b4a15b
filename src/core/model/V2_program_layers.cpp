// Whole layers: the layer clipboard, export and import of a 1024-byte layer block.
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include "core/app/Declaration_Module.h"
#include "core/model/EditBuffer.h"
#include "core/model/VoiceClass.h"

namespace {

// A-B mode and split point belong to the program, not to a layer: imports keep them.

} // namespace

void V2_program::CopyLayer(Layer layer)
{
    const QByteArray block = Export_Layer(layer);
    auto copy = std::make_unique<VoiceClass>();
    copy->SetData(block);
    Declaration_Module::COPY_LAYER() = std::move(copy);
}

QByteArray V2_program::Export_Layer(Layer layer) const
{
    const int offset = layerOffset(layer);
    QByteArray block(ProgramLayout::LayerSize, '\0');
    for (int i = 0; i < ProgramLayout::LayerSize; ++i)
        block[i] = static_cast<char>(byteAt(offset + i));
    return block;
}

void V2_program::Import_Layer(Layer layer, const QByteArray &block, bool send)
{
    if (block.size() != ProgramLayout::LayerSize)
        return;
    const int target = layerOffset(layer);
    for (int i = 0; i < ProgramLayout::LayerSize; ++i) {
        if (i == ProgramLayout::ABMode || i == ProgramLayout::SplitPoint)
            continue;
        setByteAt(target + i, static_cast<unsigned char>(block.at(i)));
    }
    if (send)
        // The edit buffer goes out whichever program took the layer: every caller imports into
        // the edit buffer. A failed send has been reported by the sender.
        EditBuffer::sendProgram(Declaration_Module::EVL_EDIT(), true);
}

void V2_program::Import_Layer_from_Program(Layer targetLayer, Layer sourceLayer, const V2_program &source,
                                           bool send)
{
    // The block is taken whole before anything is written: source may be this program.
    Import_Layer(targetLayer, source.Export_Layer(sourceLayer), send);
}

void V2_program::Get_Layer_From(const V2_program *source)
{
    if (!source || source == this)
        return;
    for (int i = 0; i < ProgramLayout::ImageSize; ++i)
        setByteAt(i, source->byteAt(i));
}
